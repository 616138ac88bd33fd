; The sample scenario, script 15: what the bonus screens hand the script at
; return point 2 (the start of script 1), by @01000(0):
;   2  a fantasy scene (number @01000(3)) starts: played, then BACKTOMOUSOU
;   3  a recollection scene (number @01000(3)): played, then BACKTOKAISOU
;   4  a side story (1 or 2 in @01000(3)): played, then back to the title
;   5  the fantasy-scene menu the story opened was closed: RETURNTO6 goes on
;      in the story after its OPENMOUSOU (script 14)
; The menus leave black in (10, 1) and, closing back to the story, black
; over everything in (255, 1).
;
; Return point 4, where the menus resume after a scene, is marked at the
; title (script 9): the thread waits there while the extras are up.

bonus_result:
    IF @01000(0) == 5
        LET @01000(0) = 0
        LAYERDEL MODE=0, GROUP=255, INDEX=1
        RETURNTO6
    ENDIF
    DIM @01142 = @01000(0)          ; the road, kept while the scene plays
    LET @01000(0) = 0
    ; The scene's picture stands in group 230, over whatever the menu was
    ; opened from: the title's pictures (group 195) from the extras, the
    ; story's last scene from the story, where the start has freed the
    ; title's. Nothing of either is touched.
    LAYER GROUP=10, INDEX=1, VISIBLE=0
    ; Each road's own music, faded in to the player's level (a fade fades in
    ; only a stopped track); the menus stop it again.
    BGM STOP=1
    IF @01142 == 4
        LAYER GROUP=230, INDEX=1, FILE="cg\bg02.bmp"
        MARKREAD                    ; the side story has no message: its read flag is set here
        BGM FILE="bgm\TanoshiiM.ogg", FADE=1, FADEMS=300
    ELSE
        LAYER GROUP=230, INDEX=1, FILE="cg\bg01.bmp"
        IF @01142 == 3
            BGM FILE="bgm\Kaisou.ogg", FADE=1, FADEMS=300
        ELSE
            BGM FILE="bgm\H01M.ogg", FADE=1, FADEMS=300
        ENDIF
    ENDIF
    BGM PLAY=1, LOOP=1
    DIM @01140 = 0
scene_wait:                         ; one second of the scene, or a click
    IF @88 == 1
        GO scene_end
    ENDIF
    WAIT FRAMES=1
    DIM @01140 = @01140 + 1
    IF @01140 < 60
        GO scene_wait
    ENDIF
scene_end:
    NOP                             ; an instruction that does nothing, passed over
    LAYERDEL MODE=0, GROUP=230, INDEX=1
    LAYER GROUP=10, INDEX=1, VISIBLE=1
    IF @01142 == 2
        BACKTOMOUSOU
    ENDIF
    IF @01142 == 3
        BACKTOKAISOU
    ENDIF
    ; The side story is over: back to the title, the marker cleared.
    LET @01048 = 0
    GO 9:title
