; The sample scenario, script 5: the system settings, called once by
; script 1 before the slideshow. None of them changes what is drawn or how
; long the show takes: the rate ends where it began, and the game stays in
; its window.

settings:
    FRAMERATE FPS=30                ; half the rate...
    FRAMERATE FPS*=2, SKIP=1        ; ...and back to 60 in the same tick, frames may be skipped
    INPUTMODE KEYBOARD=1, PAD=0, MOUSE=1
    MOUSECURSOR MODE=1, HIDEMS=3000 ; hidden 3 s after a key press, shown on a mouse move
    SCREENMODE TITLE="QO-RIM サンプル", FULLSCREEN=0  ; the title; a window stays a window
    ENDSUB

; The music volume of each of the option screen's five levels, set at the
; start (the title, the extras and their sound mode play at the player's
; level) and again after the sound scene, which plays at full volume.
volume_levels:
    LET @01011(1) = 52
    LET @01011(2) = 103
    LET @01011(3) = 154
    LET @01011(4) = 205
    LET @01011(5) = 256
    ENDSUB
