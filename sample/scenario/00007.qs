; The sample scenario, script 7: the message window, called by script 1
; after the slideshow. Four messages: two lines that show the line-end
; rules, values in full-width digits, a page longer than the window (its
; fifth line is dropped) and a full-screen page of vertical text.
;
; Cells: group 170 the window (1), its text layer (2), a dim black over
; both for the vertical page (3) and the vertical page's text layer (4); 140
; the window's buttons (menu, hide, backlog, skip: pictures 10k + 10, click
; maps 10k + 11, glows 10k + 12; the lit skip button 40 and its click map
; 41); 200 the closing black. The hidden-window screen hides groups 140 and
; 170 whole; the system menu and the load show (170, 1) again. The scene
; under the window is built by scene_build, which the load (script 12)
; calls too.
;
; Each message waits for a click (the first click only finishes the typing)
; and goes on at once with Ctrl held or while skipping. Only the unattended
; copy (@01143 = 1) goes on by itself after two and a half seconds, so that
; it runs to its end alone. The window's music plays from its fade-in to the
; movie scene.

messages:
    GOSUB scene_build
    GOSUB window_build
    GOSUB music
    DIM @01120 = 0
window_in:
    WAIT FRAMES=1
    LAYER GROUP=170, INDEX=1, ALPHA+=16
    LAYER GROUP=8, INDEX=1, ALPHA-=20   ; the slideshow's closing black lifts
    DIM @01120 = @01120 + 1
    IF @01120 < 13
        GO window_in
    ENDIF
    ; @01001(0) = 7: a load resumes in this window (script 12 rebuilds it);
    ; @01001(1) = 1 while the vertical page is up. The day shows on the
    ; save screen's plates.
    LET @01001(0) = 7
    LET @01001(1) = 0
    LET @01005 = 1
    GOSUB window_text

    ; "。" in the last place stays; "「" in the second-to-last place wraps.
    TEXT STR="ようこそ、ここはＱＯ－ＲＩＭの小さなサンプルゲーム。文字は一つずつ現れ、行末の手前に来た開きかっこは「次の行へ」送られます。"
    GOSUB wait_click
    MSGEND

    TEXT STR="スクリプト２の計算では、七の二乗は"
    PRINT VALUE=@01104
    TEXT STR="、浮動小数の値は"
    PRINT VALUE.F=@01107
    TEXT STR="、マイナスは"
    PRINT VALUE=0 - 12
    TEXT STR="でした。"
    GOSUB wait_click
    MSGEND

    LET @01005 = 22
    TEXTLAYER COLOR=16769184
    TEXT STR="一行目。このページは五行ありますが、"
    TEXTLAYER NEWLINE=1
    TEXT STR="二行目。窓に入るのは四行までなので、"
    TEXTLAYER NEWLINE=1
    TEXT STR="三行目。最後の一行ははみ出して、"
    TEXTLAYER NEWLINE=1
    TEXT STR="四行目。表示されずに捨てられます。"
    TEXTLAYER NEWLINE=1
    TEXT STR="五行目。この行は見えません。"
    GOSUB wait_click
    MSGEND

    LET @01005 = 25
    LET @01001(1) = 1
    GOSUB vertical_page
    TEXT STR="縦書きのページは右上から始まり、一列ずつ左へ進みます。読んだメッセージは記録され、二度目の実行ではスキップが使えます。"
    GOSUB wait_click
    MSGEND

    LAYER GROUP=200, INDEX=1, FILE="", ALPHA=0
    DIM @01120 = 0
close_fade:
    WAIT FRAMES=1
    LAYER GROUP=200, ALPHA+=16
    DIM @01120 = @01120 + 1
    IF @01120 < 16
        GO close_fade
    ENDIF
    LET @01001(0) = 0
    LET @01001(1) = 0
    ENDSUB

; The scene under the window, in place of the slideshow's layers: the day
; and the boy where the slideshow left them (under its closing black).
scene_build:
    LAYERDEL MODE=0, GROUP=1
    LAYERDEL MODE=0, GROUP=2
    LAYERDEL MODE=0, GROUP=3
    LAYERDEL MODE=0, GROUP=9
    LAYER GROUP=9, INDEX=2, FILE="cg\ch02m.bmp", VISIBLE=0
    LAYER GROUP=1, INDEX=1, FILE="cg\bg01.bmp"
    LAYER GROUP=2, INDEX=2, FILE="cg\ch02.bmp", MASKGROUP=9, MASKINDEX=2, X=172, Y=0
    ENDSUB

; The window's picture and buttons, at opacity 0.
window_build:
    LAYER GROUP=170, INDEX=1, FILE="cg\msgwin.bmp", Y=322, ALPHA=0
    LAYER GROUP=140, INDEX=10, FILE="cg\msgbtn0.bmp", X=392, Y=324, ALPHA=0
    LAYER GROUP=140, INDEX=11, FILE="cg\msgmap.bmp", X=392, Y=324, VISIBLE=0
    LAYER GROUP=140, INDEX=12, FILE="cg\msgglow.bmp", X=392, Y=324, ALPHA=0
    LAYER GROUP=140, INDEX=20, FILE="cg\msgbtn1.bmp", X=452, Y=324, ALPHA=0
    LAYER GROUP=140, INDEX=21, FILE="cg\msgmap.bmp", X=452, Y=324, VISIBLE=0
    LAYER GROUP=140, INDEX=22, FILE="cg\msgglow.bmp", X=452, Y=324, ALPHA=0
    LAYER GROUP=140, INDEX=30, FILE="cg\msgbtn2.bmp", X=512, Y=324, ALPHA=0
    LAYER GROUP=140, INDEX=31, FILE="cg\msgmap.bmp", X=512, Y=324, VISIBLE=0
    LAYER GROUP=140, INDEX=32, FILE="cg\msgglow.bmp", X=512, Y=324, ALPHA=0
    LAYER GROUP=140, INDEX=40, FILE="cg\msgskip.bmp", X=572, Y=324, ALPHA=0
    LAYER GROUP=140, INDEX=41, FILE="cg\msgmap.bmp", X=572, Y=324, VISIBLE=0
    ENDSUB

; The window's music, faded in and looped; also after a load. A fade fades
; in only a stopped track.
music:
    BGM STOP=1
    BGM FILE="bgm\OP.ogg", FADE=1, FADEMS=1000
    BGM PLAY=1, LOOP=1
    ENDSUB

; The window's text layer, active.
window_text:
    ; 600 wide at x 20: the lines start at (20, 352) of the screen.
    TEXTLAYER GROUP=170, INDEX=2, ACTIVE=1, X=20, WIDTH=600, COLOR=16777215, CLEARAFTER=1, TICKENDAFTER=1
    ENDSUB

; The vertical page stands over the dimmed scene and window: the window's
; text steps aside. Its columns start 40 in from the top and right edges and
; end 30 above the window's buttons (y 324).
vertical_page:
    TEXTLAYER GROUP=170, INDEX=2, VISIBLE=0
    LAYER GROUP=170, INDEX=3, FILE="", ALPHA=160
    TEXTLAYER GROUP=170, INDEX=4, ACTIVE=1, VERTICAL=1, X=40, Y=40, WIDTH=560, HEIGHT=254, COLOR=16777215, CLEARAFTER=1, TICKENDAFTER=1
    ENDSUB

; One message's wait: the message window's input once a frame until a click
; is left for the script, Ctrl is held or the skip is on; unattended, also
; until 150 frames pass.
wait_click:
    DIM @01120 = 0
wait_loop:
    MSGINPUT
    IF @88 == 1
        GO wait_done
    ENDIF
    IF @78 == 1
        GO wait_done
    ENDIF
    IF @01017 == 1
        GO wait_done
    ENDIF
    WAIT FRAMES=1
    IF @01143 == 0
        GO wait_loop
    ENDIF
    DIM @01120 = @01120 + 1
    IF @01120 < 150
        GO wait_loop
    ENDIF
wait_done:
    ENDSUB
