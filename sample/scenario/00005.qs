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
