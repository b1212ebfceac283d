// Bitmap files and the pixel arithmetic behind the editor's drawing surfaces: the BMP reader,
// cell mirroring, transparency masks and the program-wide 256-colour palette.
#pragma once
#include "common/types.h"

#include <cstddef>
#include <cstdint>

// One palette entry, laid out as the system's RGBQUAD.
struct PALQUAD {
    uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

extern PALQUAD g_DIBPalette[256];
extern uint32_t g_TransColor;  // bytes blue, green, red: transparent colour of 8-bit images
extern uint8_t g_TransIndex;   // first palette index holding g_TransColor
extern uint8_t g_MaskIndex;    // written into 8-bit masks for opaque pixels
extern uint32_t g_ColorKey;    // bytes blue, green, red: transparent colour of 24/32-bit images

void SetTransColor(const uint32_t* colour);
void FindPalIndex(const uint8_t* bgr);
void SetColorKey(const uint32_t* colour);

// Reads the colour table of a palette bitmap; entries the file does not hold are zero.
BOOL LoadPaletteFromBMP(PALQUAD* out, const char* path);
BOOL ReadBMPPalette(const uint8_t* data, size_t size, PALQUAD* out);
BOOL LoadGlobalPalette(const char* path);

// The colour table of an 8-bit surface: the global palette with 0 black and 255 white.
void MakeDIBColorTable(PALQUAD out[256]);

enum class eBmpStatus { Ok, Malformed, Unsupported };

// Where the pixels of a bitmap file are, as found by ParseBMP.
struct BMPLAYOUT {
    int32_t width = 0, height = 0;  // height positive; topDown tells the row order
    int32_t bpp = 0;                 // 8, 24 or 32
    bool topDown = false;
    size_t offset = 0;               // first byte of the pixel rows
    size_t stride = 0;               // bytes per stored row (a multiple of four)
};

// Checks the headers and that every row lies inside the file. Unsupported: a depth or a
// compression the surfaces cannot hold.
eBmpStatus ParseBMP(const uint8_t* data, size_t size, BMPLAYOUT* out);

// Bytes per row of a DIB of that width and depth (rounded up to four).
size_t DIBStride(int32_t width, int32_t bpp);

// Top-down rows of one surface (the image or its mask).
struct cPixelView {
    uint8_t* bits = nullptr;
    int32_t width = 0, height = 0, bpp = 0;
    size_t stride = 0;
    uint8_t* Row(int32_t y) const { return bits + (size_t)y * stride; }
};

// Copies the file's rows into the image top-down, mirrors the cells, builds the mask
// (mask.bits may be null) and blanks colour-key pixels of 24/32-bit images.
void FillFromBMP(const uint8_t* data, const BMPLAYOUT& layout, const cPixelView& image,
                 const cPixelView& mask, int32_t mirrorW, int32_t mirrorH);

// Both cell sizes: each cell turned by 180 degrees; one of them: strips mirrored along it.
// Partial cells at the right and bottom stay as they are.
void MirrorCells(const cPixelView& v, int32_t cellW, int32_t cellH);
// 8-bit: 255 where the pixel is g_TransIndex, else g_MaskIndex. 24/32-bit: white where the
// pixel is g_ColorKey, else black.
void BuildMask(const cPixelView& image, const cPixelView& mask);
// 24/32-bit pixels equal to g_ColorKey become black, so a masked copy leaves them out.
void BlackenColorKey(const cPixelView& image);
