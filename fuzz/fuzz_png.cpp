// ImgLoadPng on arbitrary bytes, read as a loose file of the game folder.
#include "fuzz/fuzz_picture.h"

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
    FuzzPictureInit(pArgc, pArgv, "png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb) {
    FuzzPictureRun(pData, cb, "cg/f.png", "cg\\f.png", ImgLoadPng);
    return 0;
}
