; The sample scenario, script 4: the variable commands and the thread
; table, called once by script 1 before the slideshow. Nothing here waits
; or draws. At its ENDSUB the variables hold:
;   @01401 = 2147483 (32-bit: wraps, a division by 0 or -1 of the most
;            negative value leaves it as it is)
;   @01402 = 4611686018427387903 (64-bit: wraps through 2^64)
;   @01403 = ((0.1 + 0.2) x 10 - 1) / 4 at single precision
;   @01404(2,3): element 5 = 42, element 0 = 7, the others 1
;   @01405(0..15) = the sixteen functions of VARMATH below, in its order
;   @01406 = 1..100 (VARMATH's random)   @01407 = -2147483648 (NaN into 32 bits)
;   @01408(0..3) = a die 1..6, reversed bounds 5..7, a span of zero 10,
;                  the whole 32-bit range
;   @01409 = 0: the registered threads' code never runs
; Threads: worker_c in slot 1 (worker_a's, unregistered), worker_b in slot 2.

variables:
    ; The table lives for the whole run: a story played again (after a load
    ; or from the title) registers nothing twice.
    IF @01410 == 0
        THREAD 0, worker_a
        THREAD 0, worker_b
        THREAD 1, worker_a
        THREAD 0, worker_c          ; takes the lowest free slot: 1
        DIM @01410 = 1
    ENDIF

    DIM @01401 = 65536
    LET @01401 *= 65536             ; 2^32 wraps to 0
    LET @01401 += 2147483647
    LET @01401 += 1                 ; wraps to -2147483648
    LET @01401 /= -1                ; would overflow: unchanged
    LET @01401 -= 1                 ; wraps to 2147483647
    LET @01401 /= 0                 ; unchanged
    LET @01401 /= 1000

    DIM64 @01402 = 1
    LET @01402 *= 4294967296
    LET @01402 *= 4294967296        ; 2^64 wraps to 0
    LET @01402 -= 1
    LET @01402 += 9223372036854775807
    LET @01402 /= 2
    LET @01402 /= 0                 ; unchanged

    DIMF @01403 = 0.1
    LET.F @01403 += 0.2
    LET.F @01403 *= 10
    LET.F @01403 -= 1
    LET.F @01403 /= 4

    DIM @01404(2,3) = 1
    LET @01404(1,2) += 41
    LET @01404 = 7                  ; no subscripts: element 0

    DIMF @01405(16) = 0
    VARMATH TARGET=@01405(0), X.F=0.5, SIN=
    VARMATH TARGET=@01405(1), X.F=0.5, COS=
    VARMATH TARGET=@01405(2), X.F=0.5, TAN=
    VARMATH TARGET=@01405(3), X.F=0.5, ASIN=
    VARMATH TARGET=@01405(4), X.F=0.5, ACOS=
    VARMATH TARGET=@01405(5), X.F=0.5, SINH=
    VARMATH TARGET=@01405(6), X.F=0.5, COSH=
    VARMATH TARGET=@01405(7), X.F=0.5, TANH=
    VARMATH TARGET=@01405(8), X.F=0.5, ATAN=
    VARMATH TARGET=@01405(9), X.F=1, Y.F=-1, ATAN2=
    VARMATH TARGET=@01405(10), X.F=2, SQRT=
    VARMATH TARGET=@01405(11), X.F=-2.5, ABS=
    VARMATH TARGET=@01405(12), X.F=1, EXP=
    VARMATH TARGET=@01405(13), X.F=10, LOG=
    VARMATH TARGET=@01405(14), X.F=1000, LOG10=
    VARMATH TARGET=@01405(15), X.F=2, Y.F=0.5, POW=
    DIM @01406 = 0
    VARMATH TARGET=@01406, X=1, Y=100, RANDOM=
    DIM @01407 = 0
    VARMATH TARGET=@01407, X.F=-1, SQRT=

    DIM @01408(4) = 0
    RAND TARGET=@01408(0), MIN=1, MAX=6
    RAND TARGET=@01408(1), MIN=5, MAX=1
    RAND TARGET=@01408(2), MIN=10, MAX=9
    RAND TARGET=@01408(3), MIN=-2147483648, MAX=2147483647
    ENDSUB

; Registered, never run.
worker_a:
    DIM @01409 = 1
    ENDSUB
worker_b:
    DIM @01409 = 2
    ENDSUB
worker_c:
    DIM @01409 = 3
    ENDSUB
