// What the frame benchmark needs of its platform: a clock, a window and the back ends to open in
// it, presenting a frame without the game's pacing, and the bare full-screen copy it compares a
// frame with. Natively the null back end draws nothing, so its copy is a plain copy of one
// 640x480 32-bit screen in memory.
#pragma once
#include "common/platform.h"

#include <string>
#include <vector>

struct DDSURFACEDATA;

enum eBenchBackEnd { kBenchNull, kBenchDD, kBenchD3D };

// Seconds from an arbitrary start, at the best resolution the platform has.
double BenchSeconds();
// The back ends a run measures ("dd", "d3d" or "both" on Windows; the null one natively).
std::vector<int> BenchBackEnds(const std::string& choice);
const char* BenchBackEndName(int nBackEnd);
// The starter project of the build tree the program was built in.
std::string BenchDefaultProject(const char* argv0);

bool BenchOpenWindow();
void BenchCloseWindow();
WndHandle BenchWindow();  // null natively
void BenchPump();         // handles the window's messages
// Settles the screen once the back end is open (palette, transparent colour, no pacing).
bool BenchScreenReady();
// Shows the back buffer at once, without waiting for the next frame time.
void BenchPresent();
bool BenchPresents();
void BenchBareCopy(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc);

// Works in a folder for its lifetime.
class cBenchFolder {
public:
    explicit cBenchFolder(const std::string& folder);
    ~cBenchFolder();
    cBenchFolder(const cBenchFolder&) = delete;
    cBenchFolder& operator=(const cBenchFolder&) = delete;
    bool Entered() const { return m_bEntered; }

private:
    std::string m_strOld;
    bool m_bEntered = false;
};
