; The sample scenario, script 12: where a load resumes. The load screen
; restores the saved variables and moves the thread to return point 2 (marked
; at the start of script 1) with @01000(0) = 1; script 1 comes here. The
; scene is rebuilt from the saved variables, then LOADSTATE puts the thread,
; its subroutine frames and the message text back where the game was saved.
;
;   @01001(0) = 7   the message window (script 7); @01001(1) = 1 its vertical page
;   @01001(0) = 9   the story's first choices (script 9)
;
; The load has freed the screens' and the window buttons' groups, the
; choices' groups 145 and 160, and left black in (10, 1) and over everything
; in (255, 1). The scene's groups and the window's group 170 still hold what
; the game showed before the load: they are built again from nothing.

reload:
    LET @01000(0) = 0
    LAYERDEL MODE=0, GROUP=170
    LAYERDEL MODE=0, GROUP=8
    ; The screens' black would stand over the scene's groups 1 to 9.
    LAYER GROUP=10, INDEX=1, VISIBLE=0
    IF @01001(0) == 7
        GOSUB 7:scene_build
        GOSUB 7:window_build
        LAYER GROUP=170, INDEX=1, ALPHA=208   ; as the window's fade-in leaves it: 13 steps of 16
        GOSUB 7:window_text
        IF @01001(1) == 1
            GOSUB 7:vertical_page
        ENDIF
        GOSUB 7:music               ; the window's music from its start
    ENDIF
    IF @01001(0) == 9
        ; The choices stand on black: nothing of a scene.
        LAYERDEL MODE=0, GROUP=1
        LAYERDEL MODE=0, GROUP=2
        LAYERDEL MODE=0, GROUP=3
        LAYERDEL MODE=0, GROUP=9
        TEXTLAYER GROUP=160, INDEX=1, ACTIVE=1, X=30, Y=0, WIDTH=640, HEIGHT=480   ; as script 9 places it
        BGM STOP=1                  ; the choices' music, as script 9 plays it
        BGM FILE="bgm\OP2.ogg", FADE=1, FADEMS=500
        BGM PLAY=1, LOOP=1
    ENDIF
    LAYERDEL MODE=0, GROUP=255, INDEX=1
    ; The message wait counts its frames in @01120, which a slot does not
    ; keep: the saved message waits its whole time again.
    DIM @01120 = 0
    LOADSTATE
