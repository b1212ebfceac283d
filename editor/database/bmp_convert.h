// Conversion of 8-bit bitmaps to the project's colour numbering: every pixel onto the nearest
// ordinary colour of the second palette (0 transparent, 10-15 line colours, 16-207 ordinary),
// written with the project's colour table.
#pragma once
#include "common/checked.h"
#include "common/dib_bitmap.h"
#include "data/cstring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The tool's settings; they live as long as the editor runs.
struct BMPCONVERT_SETTINGS {
    int32_t bUseTrans = 0;
    int32_t nTrans = 0;  // this colour number becomes 0
    int32_t bReplaceLine = 0;
    int32_t nLineFrom = 0, nLineTo = 0;
    int32_t bOverwrite = 0;  // write over the input files
    std::string strFolder;   // output folder; empty: bmp\convert
};

enum class eBmpConvert { Ok, Unreadable, NotEightBit, Unsupported, Unwritable };

// Index of the entry nearest to the colour (squared distance of red, green and blue; the first
// of equals).
int NearestPaletteIndex(const PALQUAD pal[256], uint8_t red, uint8_t green, uint8_t blue);
// What a match with entry n of the second palette becomes: colours outside 16-207 are not for
// drawing (0 stays transparent only by the transparent colour).
uint8_t ConvertedIndex(int n);
// The new number of each colour number of a file whose colour table is colours (count entries).
void MakeConvertTable(const PALQUAD* colours, int count, const PALQUAD pal2[256], const BMPCONVERT_SETTINGS& s,
                      uint8_t out[256]);
// The colour table written: the second palette with the line colours 10-15 and the animated
// colours 208-239 of the main palette.
void MakeOutputColours(const PALQUAD pal2[256], const PALQUAD main[256], PALQUAD out[256]);

// Converts the bytes of a bitmap file into out. Only uncompressed bottom-up 8-bit files whose
// colour table (at most 256 entries) and rows lie within the bytes.
eBmpConvert ConvertBMP(const uint8_t* data, size_t size, const PALQUAD pal2[256], const PALQUAD main[256],
                       const BMPCONVERT_SETTINGS& s, std::vector<uint8_t>& out);
// Reads src whole, converts it and writes dst through a temporary file, so that converting in
// place never loses the original.
eBmpConvert ConvertBMPFile(const char* src, const char* dst, const PALQUAD pal2[256], const PALQUAD main[256],
                           const BMPCONVERT_SETTINGS& s);
// The message of a failed file: the source's path, or the destination's when it could not be
// written.
cString ConvertFailureText(eBmpConvert r, const char* src, const char* dst);

// The folder written to when the settings name none.
extern const char* const kBmpConvertFolder;
// Where an input file is written: itself when overwriting, else the output folder (or
// bmp\convert) with the input's file name.
std::string ConvertOutputPath(const std::string& input, const BMPCONVERT_SETTINGS& s);

// Appends text unless an equal string is there; true when it appended.
bool StrVecAddUnique(cVector<cString>& v, const cString& text);
// StrVecAddUnique of every string; true when any was appended.
bool StrVecAddAll(cVector<cString>& v, const cVector<cString>& add);
// The message at the end of a run.
cString ConvertSummary(int converted, int failed);
