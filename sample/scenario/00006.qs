; The sample scenario, script 6: the sound scene. Script 1 calls "sound".
; Times from the scene's start:
;      0 ms  the music fades in over 1,000 ms and loops
;   1000 ms  effect 3 (8-bit) on slot 3
;   1300 ms  effect 950 (16-bit stereo) on slot 4, looping
;   1600 ms  voice 1005 (IMA ADPCM, tz\23001005) on slot 1
;   1900 ms  effect 10 (MS ADPCM) on slot 3
;   2200 ms  slot 4 stopped, the music fades out over 300 ms
;   2500 ms  the music back at half volume
;   3000 ms  the music stops; the volume levels are the option screen's again
; A fade always starts from the level's volume, so the scene fades first
; and sets the half volume after it.
; @01120 counts the scene's steps.

sound:
    BGM STOP=1                      ; the title's faded music: the scene's own fades in
    LET @01011(0) = 256             ; every music volume level at full
    LET @01011(1) = 256
    LET @01011(2) = 256
    LET @01011(3) = 256
    LET @01011(4) = 256
    LET @01011(5) = 256
    DIM @01120 = 1
    BGM FILE="bgm\sample.ogg", FADE=1, FADEMS=1000
    BGM PLAY=1, LOOP=1              ; already playing: now it repeats
    WAIT MS=1000
    DIM @01120 = 2
    SOUND NUMBER=3, LOOP=0
    WAIT MS=300
    DIM @01120 = 3
    SOUND NUMBER=950, LOOP=1
    WAIT MS=300
    DIM @01120 = 4
    SOUND NUMBER=1005, LOOP=0
    WAIT MS=300
    DIM @01120 = 5
    SOUND NUMBER=10, LOOP=0
    WAIT MS=300
    DIM @01120 = 6
    STOPSOUND SLOT=4
    BGM FADE=1, FADEMS=300
    WAIT MS=300
    DIM @01120 = 7
    BGM VOLUME=128
    WAIT MS=500
    DIM @01120 = 8
    BGM STOP=1
    GOSUB 5:volume_levels
    ENDSUB
