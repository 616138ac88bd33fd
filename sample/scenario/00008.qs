; The sample scenario, script 8: the picture effects and the layer swap,
; copy and delete. Script 1 calls "effects" once, after the slideshow, over
; its closing black. Each effect is shown on a fresh load of the colour
; picture, so that none builds on the one before; the mosaic grows frame by
; frame. A load starts from the layer defaults, so each one gives the
; position again. Then two sprites trade places, one is copied and the copy moves
; away, and one is deleted.
;
; Cells: group 20 a black ground, group 21 the picture and the red square,
; group 22 the blue disc, group 23 the copy.

effects:
    LAYER GROUP=20, INDEX=1, FILE=""
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, SATURATION=0      ; grey
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, SATURATION=256    ; full saturation
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, COLORBALANCE=16744512  ; warm: 0xFF8040
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, COLORBALANCE=4227327   ; cold: 0x4080FF
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, BRIGHTNESS=200    ; brighter
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, BRIGHTNESS=60     ; darker
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, THRESHOLD=128     ; black and white
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, VFLIP=1           ; upside down
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, MIRROR=1          ; mirrored
    WAIT FRAMES=15
    DIM @01110 = 2
mosaic:
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, MOSAIC=@01110     ; blocks of 2 to 32
    WAIT FRAMES=1
    DIM @01110 = @01110 + 2
    IF @01110 <= 32
        GO mosaic
    ENDIF
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, SCATTER=8         ; pixels scattered
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, FILE="cg\fx01.bmp", X=160, Y=120, NEGATIVE=1        ; the negative
    WAIT FRAMES=15
    LAYER GROUP=21, INDEX=1, NEGATIVE=1, MIRROR=1, VFLIP=1         ; back, turned half round
    WAIT FRAMES=15

    ; The red square behind the blue disc, then in front of it.
    LAYER GROUP=21, INDEX=2, FILE="cg\fx02.bmp", X=220, Y=180
    LAYER GROUP=22, INDEX=1, FILE="cg\fx03.bmp", X=270, Y=210
    WAIT FRAMES=15
    LAYERSWAP GROUPA=21, INDEXA=2, GROUPB=22
    WAIT FRAMES=15
    ; A copy of the square (now in group 12) moves to the right.
    LAYERCOPY SRCGROUP=22, DSTGROUP=23
    DIM @01110 = 0
copy_away:
    WAIT FRAMES=1
    LAYER GROUP=23, INDEX=1, X+=6
    DIM @01110 = @01110 + 1
    IF @01110 < 20
        GO copy_away
    ENDIF
    WAIT FRAMES=15
    LAYERDEL MODE=0, GROUP=21, INDEX=2                            ; the disc goes
    BGM FADE=1, FADEMS=250                                        ; the day's music fades out
    WAIT FRAMES=15

    ; Back to the slideshow's black.
    LAYERDEL MODE=0, GROUP=23
    LAYERDEL MODE=0, GROUP=22
    LAYERDEL MODE=0, GROUP=21
    LAYERDEL MODE=0, GROUP=20
    WAIT FRAMES=1
    ENDSUB
