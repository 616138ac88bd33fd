; The sample scenario, script 1 (the first script: the lowest number).
; It computes a few values, takes both branches of IF, calls subroutines in
; script 2, shows a slideshow and ends. At its END the variables hold:
;   @01100 = 42    @01101 = 7     @01102 = 1 (true branch)   @01103 = 2 (ELSE branch)
;   @01104 = 49 (script 2)        @01105 = 5 (scene count)   @01106 = 1 (floating IF)
;   @01107 = 1.5 (FLOAT)          @01108 = 2^40 (64-bit)     @01109(0..3) = 98 (script 2)
; The sound scene of script 6 comes first (three seconds), then its loop
; plays the five scenes of the slideshow in script 3, script 8 shows the
; picture effects, script 7 the message window, script 10 the movie scene and
; script 14 the shift screen, the fantasy-scene menu and the ending picture,
; after which the story goes back to the title. Its messages wait for the
; player; the unattended copy (@01143 = 1) takes about thirty seconds and
; ends at the ending picture. It starts at the title of script 9, whose start
; button and first choice lead back to begin.

    GOSUB 5:volume_levels           ; the option screen's five music volume levels
    MARKRET2                        ; where a load resumes (script 12 rebuilds the scene)
    IF @01000(0) == 1
        GO 12:reload
    ENDIF
    IF @01000(0) >= 2
        GO 15:bonus_result          ; a bonus screen's scene, side story or way back (script 15)
    ENDIF
    GO 9:title                      ; the title and the first choice (script 9)
begin:
    DIM @01105 = 0                  ; the slideshow from its first scene, also on a second play
    GOSUB values                    ; the computed values, which the messages show
    GOSUB 4:variables               ; the variable commands and threads
    SETMSGNO 1
    GOSUB 5:settings                ; frame rate, input, cursor and title (script 5)
    GOSUB 6:sound                   ; music, effects and a voice (script 6)

loop:
    DIM @01105 = @01105 + 1
    GOSUB 3:scene                   ; scene @01105 of the slideshow
    IF @01105 < 5
        GO loop                     ; the label's IF depth is 0: the block closes
    ENDIF
    GOSUB 8:effects                 ; picture effects, layer swap, copy and delete (script 8)
    GOSUB 7:messages                ; the message window (script 7)
    GOSUB 10:movie                  ; the movie scene (script 10)
    IF @01143 == 0                  ; 1: played unattended, nothing waits for a click
        GOSUB 14:bonus              ; unlocks, the shift screen, the fantasy-scene menu (script 14)
    ENDIF
    WAIT MS=500                     ; a moment of black before the ending
    GOSUB 14:ending                 ; the clear flags: the omake button, the side stories

; The ending picture, then the title (whose exit writes the global files).
; A right click on the picture ends the game there, as the unattended copy
; does, END writing them.
ending:
    DIM @01145 = 0
    GOSUB 14:ending_scene
    IF @01143 == 1
        END
    ENDIF
    IF @01145 == 1
        END
    ENDIF
    GO 9:title

; The computed values (@01100 to @01108), also for the story's scene
; choice, whose messages show them.
values:
    DIM @01100 = 6 * 7
    DIM @01101 = (@01100 + 7) / 7
    IF @01100 == 42
        DIM @01102 = 1
    ELSE
        DIM @01102 = -1
    ENDIF
    IF @01101 > 10
        DIM @01103 = 1
    ELSE
        DIM @01103 = 2
    ENDIF

    GOSUB 2:square                  ; @01104 := @01101 squared

    DIMF @01107 = @01107 * 3        ; a FLOAT: 0.5 from the declarations
    IF.F @01107 > 1.25
        DIM @01106 = 1
    ENDIF
    DIM64 @01108 = 1024 * 1024 * 1024 * 1024
    ENDSUB
