// The picture decoders: a BMP or PNG file into the pixel buffer of a layer
// id (width x height x 3 bytes, blue-green-red, rows bottom-up, no fill
// bytes), with the size in the layer's record. The layer store owns the
// buffer afterwards and frees it with free().
#pragma once
#include <cstdio>

// Larger pictures are refused as broken files.
#define IMG_MAX_SIDE 16384

// Uncompressed BMP of 1, 4, 8 or 24 bits through the pack reader ("pac\cg.qpf").
// Returns 0, or -1 after its message and the quit request.
int ImgLoadBmp(const char* szName, int iLayerId);

// 8-bit RGB or 8-bit palette PNG from a loose file. Returns 1 when the quit
// request is set after the load (a failure of this load or an earlier
// request), else 0.
int ImgLoadPng(const char* szName, int iLayerId);

// Opens the loose file and checks its PNG signature. Returns 0 with the file
// positioned after the signature, or -1 after its message and the quit
// request.
int ImgPngOpen(const char* szName, FILE** ppFile);
