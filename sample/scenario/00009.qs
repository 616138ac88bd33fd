; The sample scenario, script 9: the title and the first choice, where
; script 1 starts; the story goes on at script 1's begin.
;
; Cells: group 195 the title's background (1) and its lit title word (2, a
; slow glow the scenario keeps animating while the title waits), 200 the
; cover the screens dim the picture with, 160 a full-screen text layer the
; choice's answers are drawn into (above the choice panel's group 145).
;
; Return point 1 is marked here: the title's start and the system menu's way
; back to the title both resume after the mark, where @01000(15) tells a new
; game (1, from the start button) from a return to the title (0).

title:
    MARKRET1
    IF @01000(15) == 1
        LET @01000(15) = 0
        GO story
    ENDIF
    ; The start frees the background: each visit loads it again.
    LAYER GROUP=195, INDEX=1, FILE="cg\title.bmp"
    LAYER GROUP=195, INDEX=3, FILE="cg\titlelit_m.bmp", VISIBLE=0
    LAYER GROUP=195, INDEX=2, FILE="cg\titlelit.bmp", MASKGROUP=195, MASKINDEX=3, ALPHA=0
    LAYER GROUP=200, INDEX=1, FILE="cg\black.bmp", ALPHA=0
    ; The menus' music, faded in to the player's volume level and looped. A
    ; fade fades in only a stopped track: whatever played before is stopped.
    BGM STOP=1
    BGM FILE="bgm\OP2.ogg", FADE=1, FADEMS=1000
    BGM PLAY=1, LOOP=1
    OPENTITLE
    MARKRET4                        ; where the bonus menus resume after a scene (script 15)
    DIM @01120 = 0
title_wait:
    WAIT FRAMES=1
    DIM @01120 = @01120 + 4
    IF @01120 >= 512
        DIM @01120 = 0
    ENDIF
    IF @01120 < 256
        LAYER GROUP=195, INDEX=2, ALPHA=@01120
    ELSE
        LAYER GROUP=195, INDEX=2, ALPHA=511 - @01120
    ENDIF
    GO title_wait

story:
    ; The start has stopped the title's music: the menus' music again for
    ; the choices, faded out once a scene is chosen.
    BGM STOP=1
    BGM FILE="bgm\OP2.ogg", FADE=1, FADEMS=500
    BGM PLAY=1, LOOP=1
    ; The screens' black (10, 1) would stand over the scenes' groups 1 to 9.
    LAYER GROUP=10, INDEX=1, VISIBLE=0
    ; The first choice: the whole story, or one scene of six. The choice
    ; draws its answers from x 130 of the text layer, while its panel starts
    ; at 136 and its bars at 158: the layer stands 30 to the right, so the
    ; answers start inside their bars.
    TEXTLAYER GROUP=160, INDEX=1, ACTIVE=1, X=30, Y=0, WIDTH=640, HEIGHT=480
    ; Day 0 keeps the answers at @01004(1) and (2); @01001(0) = 9 tells a
    ; load that it resumes in these choices, which ask again while their
    ; answer is 0 (a game saved during a choice comes back to it).
    LET @01005 = 0
    LET @01001(0) = 9
    LET @01004(1) = 0
ask1:
    CHOICE ID=1, COUNT=2, ANSWER1="はじめから見る", ANSWER2="場面をえらぶ"
    IF @01004(1) == 0
        GO ask1
    ENDIF
    IF @01004(1) == 2
        LET @01004(2) = 0
ask2:
        CHOICE ID=2, COUNT=6, ANSWER1="音の場面", ANSWER2="スライドショー", ANSWER3="変数の場面", ANSWER4="設定の場面", ANSWER5="メッセージ", ANSWER6="タイトルへ"
        IF @01004(2) == 0
            GO ask2
        ENDIF
    ENDIF
    LET @01001(0) = 0
    ; Hidden again: the vertical page's layer of the same size shares its text mask.
    TEXTLAYER GROUP=160, INDEX=1, VISIBLE=0
    IF @01004(1) == 1
        BGM FADE=1, FADEMS=800      ; the choices' music fades out
        GO 1:begin
    ENDIF
    IF @01004(2) == 6
        GO title
    ENDIF
    BGM FADE=1, FADEMS=800          ; the choices' music fades out
    IF @01004(2) == 2
        DIM @01105 = 0              ; the slideshow from its first scene, also on a second play
        GO 1:loop                   ; the slideshow, then the rest of the story
    ENDIF
    IF @01004(2) == 1
        GOSUB 6:sound
    ENDIF
    IF @01004(2) == 3
        GOSUB 4:variables
    ENDIF
    IF @01004(2) == 4
        GOSUB 5:settings
    ENDIF
    ; Every other scene ends with the message window, whose second message
    ; shows the story's computed values.
    GOSUB 1:values
    LAYER GROUP=8, INDEX=1, FILE=""  ; the black the window lifts, as after the slideshow
    GOSUB 7:messages
    LET @01003(1) = 1               ; the clear flag: the title shows its omake button
    GO 1:ending
