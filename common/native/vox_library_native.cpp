// Native builds: no player library exists; a silent stand-in lets the music front end run.
#include "common/platform.h"
#include "common/vox.h"

#include <cstdio>
#include <cstring>

namespace {
// When this is false, VoxLoadLibrary fails, as it would with no library present.
bool s_bAvailable = true;
int s_nLib;  // its address is the stand-in's library handle

class cNullVox final : public cVox {
public:
    // Any earlier file is closed first. A file counts as loaded only when its first four bytes are
    // "OggS". Missing, unreadable and shorter files give 0.
    uint8_t Load(const char* path) override {
        Close();
        FILE* fp = path ? PlatFileOpen(path, "rb") : nullptr;
        if (!fp) return 0;
        char head[4] = {};
        bool ogg = fread(head, 1, 4, fp) == 4 && memcmp(head, "OggS", 4) == 0;
        fclose(fp);
        m_bLoaded = ogg;
        return ogg;
    }
    // Nothing sounds. The call only marks a loaded file as playing.
    void Play() override { m_bPlaying = m_bLoaded; }
    void Stop() override { m_bPlaying = false; }
    void Close() override { m_bPlaying = m_bLoaded = false; }
    void SetLoop(int32_t count) override { m_nLoop = count; }
    uint8_t IsPlaying() override { return m_bPlaying; }
    // Position, length and sample rate are always 0.
    uint32_t GetPosition() override { return 0; }
    uint32_t GetLength() override { return 0; }
    uint32_t GetSampleRate() override { return 0; }
    // The object was made with new by CreateNullVox, so it deletes itself.
    void Delete() override { delete this; }

private:
    bool m_bLoaded = false, m_bPlaying = false;
    int32_t m_nLoop = 0;
};

cVox* CreateNullVox() { return new cNullVox; }
}  // namespace

void VoxSetNativeAvailable(bool available) { s_bAvailable = available; }

void* VoxLoadLibrary(VOXCREATE* create) {
    *create = s_bAvailable ? CreateNullVox : nullptr;
    return s_bAvailable ? &s_nLib : nullptr;
}

// Any non-null handle is reported as freed.
int VoxFreeLibrary(void* lib) { return lib ? 1 : 0; }
