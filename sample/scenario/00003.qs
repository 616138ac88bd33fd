; The sample scenario, script 3: the slideshow. Script 1 calls "scene" with
; the scene number in @01105; each scene is one subroutine whose steps run
; one frame apart (WAIT FRAMES=1), counted in @01110.
;
; Cells: group 1 the backgrounds, group 2 the characters, group 3 the blend
; pictures, group 8 the closing black, group 9 the hidden masks and rules.

scene:
    IF @01105 == 1
        GOSUB day
    ENDIF
    IF @01105 == 2
        GOSUB characters
    ENDIF
    IF @01105 == 3
        GOSUB evening
    ENDIF
    IF @01105 == 4
        GOSUB light
    ENDIF
    IF @01105 == 5
        GOSUB closing
    ENDIF
    ENDSUB

; 1: the day fades in from black with the day's music, which plays on
; through the picture effects; the masks and rules are loaded hidden.
day:
    BGM STOP=1                      ; a fade fades in only a stopped track
    BGM FILE="bgm\MorningD.ogg", FADE=1, FADEMS=1000
    BGM PLAY=1, LOOP=1
    LAYER GROUP=1, INDEX=1, FILE="cg\bg01.bmp", ALPHA=0
    LAYER GROUP=9, INDEX=1, FILE="cg\ch01m.bmp", VISIBLE=0
    LAYER GROUP=9, INDEX=2, FILE="cg\ch02m.bmp", VISIBLE=0
    LAYER GROUP=9, INDEX=3, FILE="cg\rule01.bmp", VISIBLE=0
    LAYER GROUP=9, INDEX=4, FILE="cg\rule02.bmp", VISIBLE=0
    DIM @01110 = 0
day_fade:
    WAIT FRAMES=1
    LAYER GROUP=1, ALPHA+=8
    DIM @01110 = @01110 + 1
    IF @01110 < 32
        GO day_fade
    ENDIF
    WAIT FRAMES=20
    ENDSUB

; 2: the girl slides in from the left edge while she fades in; the boy
; rises from below the bottom edge, fading in. Both are masked.
characters:
    LAYER GROUP=2, INDEX=1, FILE="cg\ch01.bmp", MASKGROUP=9, X=-200, ALPHA=0
    DIM @01110 = 0
girl_in:
    WAIT FRAMES=1
    LAYER GROUP=2, INDEX=1, X+=8, ALPHA+=10
    DIM @01110 = @01110 + 1
    IF @01110 < 30
        GO girl_in
    ENDIF
    LAYER GROUP=2, INDEX=2, FILE="cg\ch02.bmp", MASKGROUP=9, MASKINDEX=2, X=300, Y=48, ALPHA=0
    DIM @01110 = 0
boy_in:
    WAIT FRAMES=1
    LAYER GROUP=2, INDEX=2, Y-=2, ALPHA+=12
    DIM @01110 = @01110 + 1
    IF @01110 < 24
        GO boy_in
    ENDIF
    WAIT FRAMES=20
    ENDSUB

; 3: the evening wipes in from the right through a rule image, its edge
; spread over 32 rule levels (softness 16); then the girl fades out.
evening:
    LAYER GROUP=1, INDEX=2, FILE="cg\bg02.bmp", RULEGROUP=9, RULEINDEX=3, RULESOFT=16, RULE=0
    DIM @01110 = 0
evening_wipe:
    WAIT FRAMES=1
    LAYER GROUP=1, INDEX=2, RULE+=4
    DIM @01110 = @01110 + 1
    IF @01110 < 64
        GO evening_wipe
    ENDIF
    DIM @01110 = 0
girl_out:
    WAIT FRAMES=1
    LAYER GROUP=2, INDEX=1, ALPHA-=16
    DIM @01110 = @01110 + 1
    IF @01110 < 16
        GO girl_out
    ENDIF
    WAIT FRAMES=10
    ENDSUB

; 4: a warm tint multiplied over the scene, then a light screened over it,
; brought up and taken down again.
light:
    LAYER GROUP=3, INDEX=1, FILE="cg\tint.bmp", BLEND=1, ALPHA=0
    DIM @01110 = 0
tint_in:
    WAIT FRAMES=1
    LAYER GROUP=3, INDEX=1, ALPHA+=13
    DIM @01110 = @01110 + 1
    IF @01110 < 20
        GO tint_in
    ENDIF
    LAYER GROUP=3, INDEX=2, FILE="cg\glow.bmp", BLEND=2, ALPHA=0
    DIM @01110 = 0
glow_in:
    WAIT FRAMES=1
    LAYER GROUP=3, INDEX=2, ALPHA+=8
    DIM @01110 = @01110 + 1
    IF @01110 < 32
        GO glow_in
    ENDIF
    DIM @01110 = 0
glow_out:
    WAIT FRAMES=1
    LAYER GROUP=3, INDEX=2, ALPHA-=16
    DIM @01110 = @01110 + 1
    IF @01110 < 16
        GO glow_out
    ENDIF
    WAIT FRAMES=10
    ENDSUB

; 5: the tint goes, the day opens from the centre with a sharp edge
; (softness 256) while the boy walks to the left, and everything fades to
; black.
closing:
    DIM @01110 = 0
tint_out:
    WAIT FRAMES=1
    LAYER GROUP=3, INDEX=1, ALPHA-=16
    DIM @01110 = @01110 + 1
    IF @01110 < 16
        GO tint_out
    ENDIF
    LAYER GROUP=1, INDEX=3, FILE="cg\bg01.bmp", RULEGROUP=9, RULEINDEX=4, RULESOFT=256, RULE=0
    DIM @01110 = 0
day_open:
    WAIT FRAMES=1
    LAYER GROUP=1, INDEX=3, RULE+=8
    LAYER GROUP=2, INDEX=2, X-=4
    DIM @01110 = @01110 + 1
    IF @01110 < 32
        GO day_open
    ENDIF
    WAIT FRAMES=20
    LAYER GROUP=8, INDEX=1, FILE="", ALPHA=0
    DIM @01110 = 0
to_black:
    WAIT FRAMES=1
    LAYER GROUP=8, INDEX=1, ALPHA+=8
    DIM @01110 = @01110 + 1
    IF @01110 < 32
        GO to_black
    ENDIF
    ENDSUB
