; The sample scenario, script 2: subroutines that script 1 calls.

square:
    DIM @01104 = @01101 * @01101
    IF @01104 > 40
        GOSUB double                ; a nested call, inside an IF block
    ENDIF
    ENDSUB                          ; every IF block is closed before the return

double:
    DIM @01109(4) = @01104 * 2      ; declared again: four elements of 98
    ENDSUB
