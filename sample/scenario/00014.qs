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
    OPENSHIFT                       ; the schedule until a right click
    LET @01012 = 1                  ; where the fantasy-scene menu was opened from
    OPENMOUSOU
    LET @01141 = @01141 + 1         ; back in the story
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
