// The player object of Vox.dll, the Ogg Vorbis player that both programs load at run time.
// The programs reach its operations by their position in the table of virtual operations, so
// the order below is fixed, and the class has no virtual destructor: Delete ends an object.
#pragma once
#include <cstdint>

class cVox {
public:
    virtual uint8_t Load(const char* path) = 0;  // 0: non-zero when the file is ready to play
    virtual void Play() = 0;                     // 1: from the start
    virtual void Stop() = 0;                     // 2
    virtual void Close() = 0;                    // 3: releases the file loaded before
    virtual void SetLoop(int32_t count) = 0;     // 4: repeats after the first pass; 2147483647 endless
    virtual uint8_t IsPlaying() = 0;             // 5
    virtual uint32_t GetPosition() = 0;          // 6: milliseconds played since Play, repeats included
    virtual uint32_t GetLength() = 0;            // 7: milliseconds of one pass
    virtual uint32_t GetSampleRate() = 0;        // 8
    virtual void Delete() = 0;                   // 9

protected:
    ~cVox() {}
};

// The library's entry "CreateVox".
typedef cVox* (*VOXCREATE)();
constexpr int32_t kVoxLoopEndless = 2147483647;

// Loads the player library from the program's own folder; null when it or its entry is missing.
void* VoxLoadLibrary(VOXCREATE* create);
// Frees it; 0 when nothing was loaded or freeing failed.
int VoxFreeLibrary(void* lib);

#ifndef _WIN32
// Native builds have no Vox.dll: a silent player that takes files beginning "OggS" stands in.
// Tests turn it off to see the start-up without the library.
void VoxSetNativeAvailable(bool available);
#endif
