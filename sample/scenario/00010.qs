; The sample scenario, script 10: the movie scene. Script 1 calls "movie".
; A movie layer over the whole screen (above the black that script 7 leaves)
; shows movie\bars.avi, 60 frames of 160 x 120 stretched to the game, one
; frame per WAIT, under a button picture that moves across it; then both
; are hidden and the black shows again. Then the full-window movie plays
; movie\velorand.mpg (2 s with its sound) while the game presents nothing;
; its end comes as a click, the scene stops it and the game's picture
; returns whole.
; @01130 counts the frames.

movie:
    DIM @01130 = 0
    MOVIELAYER GROUP=210, FILE="movie\bars.avi", FRAME=0
    LAYER GROUP=211, FILE="cg\msgbtn0.bmp", X=20, Y=400
movie_loop:
    WAIT FRAMES=1
    DIM @01130 = @01130 + 1
    MOVIELAYER GROUP=210, FRAME=@01130
    LAYER GROUP=211, X+=8
    IF @01130 < 59
        GO movie_loop
    ENDIF
    WAIT FRAMES=1
    MOVIELAYER GROUP=210, VISIBLE=0
    LAYER GROUP=211, VISIBLE=0
    WAIT FRAMES=1

    DIM @01017 = 0                  ; a skip left on ends here: the end's click is the scene's
    BGM STOP=1                      ; the movie has its own sound
    MOVIEPLAY
    DIM @01130 = 0
movie_wait:                         ; the click at its end, 5 s at most
    IF @88 == 1
        GO movie_end
    ENDIF
    WAIT FRAMES=1
    DIM @01130 = @01130 + 1
    IF @01130 < 300
        GO movie_wait
    ENDIF
movie_end:
    MOVIESTOP
    WAIT FRAMES=1
    ENDSUB
