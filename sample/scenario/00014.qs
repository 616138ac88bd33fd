; The sample scenario, script 14: the bonus screens inside the story, near
; its end. The story unlocks a little of every extra as it goes: two music
; tracks, three pictures, two recollection scenes and one fantasy scene;
; script 1 sets the clear flag at its END. Then it shows the shift screen,
; which stays up until a right click, and opens the fantasy-scene menu over
; the story. Closing that menu moves the thread to return point 2 with
; @01000(0) = 5; script 15 takes it and RETURNTO6 comes back here, after
; OPENMOUSOU.

bonus:
    LET @01010(1) = 1               ; music heard: tracks 1 and 2
    LET @01010(2) = 1
    LET @01016(101) = 1             ; pictures seen: torel's first, pimu's first two
    LET @01016(201) = 1
    LET @01016(202) = 1
    LET @01018(1) = 1               ; recollection scenes 1 and 2
    LET @01018(2) = 1
    LET @01019(1) = 1               ; fantasy scene 1
    BGM STOP=1                      ; the schedule's music; the fantasy-scene menu stops it
    BGM FILE="bgm\OP.ogg", FADE=1, FADEMS=500
    BGM PLAY=1, LOOP=1
    OPENSHIFT                       ; the schedule until a right click
    LET @01012 = 1                  ; where the fantasy-scene menu was opened from
    OPENMOUSOU
    LET @01141 = @01141 + 1         ; back in the story
    ; The menu's mark of the story (@01000(10)) goes: the menu opened from
    ; the extras later goes back to them, not into the story again.
    LET @01000(10) = 0
    ENDSUB

; The ending: every clear flag. The first opens the title's omake button;
; all six together open both side stories.
ending:
    LET @01003(1) = 1
    LET @01003(2) = 1
    LET @01003(3) = 1
    LET @01003(4) = 1
    LET @01003(5) = 1
    LET @01003(6) = 1
    ENDSUB

; The ending picture fades in over the story with its music, a caption is
; typed on it, and a click (unattended, three seconds) ends it: the story's
; cells are emptied for the title. A right click ends it too, asking script 1
; to end the game (@01145 = 1). Group 230 stands over everything the story
; shows.
ending_scene:
    BGM STOP=1
    BGM FILE="bgm\MorningD.ogg", FADE=1, FADEMS=1000
    BGM PLAY=1, LOOP=1
    LAYER GROUP=230, INDEX=1, FILE="cg\ending.bmp", ALPHA=0
    DIM @01140 = 0
ending_in:
    WAIT FRAMES=1
    LAYER GROUP=230, INDEX=1, ALPHA+=8
    DIM @01140 = @01140 + 1
    IF @01140 < 32
        GO ending_in
    ENDIF
    ; 520 wide at x 60: the lines start at (60, 352) of the screen, on the
    ; picture's dark band.
    TEXTLAYER GROUP=230, INDEX=2, ACTIVE=1, X=60, WIDTH=520, COLOR=16777215
    TEXT STR="おしまい。遊んでくれて、ありがとう。"
    TEXTLAYER NEWLINE=1
    TEXT STR="クリックでタイトルへ、右クリックで終了。"
    ; The caption's typing takes about a second and a half: a click counts
    ; from then on.
    DIM @01140 = 0
ending_wait:
    IF @01140 >= 90
        IF @88 == 1
            GO ending_out
        ENDIF
        IF @89 == 1
            DIM @01145 = 1
            GO ending_out
        ENDIF
    ENDIF
    WAIT FRAMES=1
    DIM @01140 = @01140 + 1
    IF @01143 == 0
        GO ending_wait
    ENDIF
    IF @01140 < 180
        GO ending_wait
    ENDIF
ending_out:
    MSGEND
    BGM FADE=1, FADEMS=500
    LAYER GROUP=200, INDEX=1, FILE="", ALPHA=0
    DIM @01140 = 0
ending_fade:
    WAIT FRAMES=1
    LAYER GROUP=200, INDEX=1, ALPHA+=16
    DIM @01140 = @01140 + 1
    IF @01140 < 16
        GO ending_fade
    ENDIF
    GOSUB story_clear
    ENDSUB

; Every cell the story has filled, emptied (a delete empties one cell).
story_clear:
    LAYERDEL MODE=0, GROUP=1, INDEX=1
    LAYERDEL MODE=0, GROUP=1, INDEX=2
    LAYERDEL MODE=0, GROUP=1, INDEX=3
    LAYERDEL MODE=0, GROUP=2, INDEX=1
    LAYERDEL MODE=0, GROUP=2, INDEX=2
    LAYERDEL MODE=0, GROUP=3, INDEX=1
    LAYERDEL MODE=0, GROUP=3, INDEX=2
    LAYERDEL MODE=0, GROUP=8, INDEX=1
    DIM @01140 = 1
clear_masks:
    LAYERDEL MODE=0, GROUP=9, INDEX=@01140
    DIM @01140 = @01140 + 1
    IF @01140 <= 4
        GO clear_masks
    ENDIF
    DIM @01140 = 10
clear_buttons:
    LAYERDEL MODE=0, GROUP=140, INDEX=@01140
    LAYERDEL MODE=0, GROUP=140, INDEX=@01140 + 1
    LAYERDEL MODE=0, GROUP=140, INDEX=@01140 + 2
    DIM @01140 = @01140 + 10
    IF @01140 <= 40
        GO clear_buttons
    ENDIF
    DIM @01140 = 1
clear_window:
    LAYERDEL MODE=0, GROUP=170, INDEX=@01140
    DIM @01140 = @01140 + 1
    IF @01140 <= 4
        GO clear_window
    ENDIF
    LAYERDEL MODE=0, GROUP=210, INDEX=1
    LAYERDEL MODE=0, GROUP=211, INDEX=1
    LAYERDEL MODE=0, GROUP=230, INDEX=1
    LAYERDEL MODE=0, GROUP=230, INDEX=2
    ENDSUB
