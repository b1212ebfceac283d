// Music front end and the Ogg players.
#include "common/bgm.h"
#include "common/checked.h"
#include "common/log.h"
#include "common/message_box.h"
#include "common/paths.h"

#include <cstdio>
#include <cstring>
#include <new>

// ---- cVoxPlayer

BOOL cVoxPlayer::Init() {
    // The library is loaded only once; a later Init keeps the handle already held.
    if (!m_hDll) m_hDll = VoxLoadLibrary(&m_pfnCreateVox);
    if (!m_hDll || !m_pfnCreateVox) {
        ErrorBoxf("oggの初期化に失敗！");
        return FALSE;
    }
    return TRUE;
}

void cVoxPlayer::DeleteObjects() {
    for (int i = 0; i < m_nCount; i++)
        if (m_ppVox[i]) m_ppVox[i]->Delete();
    delete[] m_ppVox;
    m_ppVox = nullptr;
    m_nCount = 0;
    m_nCur = -1;
}

BOOL cVoxPlayer::Create(int n) {
    DeleteObjects();
    if (n < 0) n = 0;
    // The trailing () zeroes every pointer, so after a failure part way through the loop
    // DeleteObjects skips the entries that were never made.
    m_ppVox = new (std::nothrow) cVox*[(size_t)n]();
    if (!m_ppVox) {
        OutOfMemory();
        return FALSE;
    }
    // The count is set before the objects are created, so DeleteObjects can still free the objects
    // made before a failed creation.
    m_nCount = n;
    for (int i = 0; i < n; i++) {
        m_ppVox[i] = m_pfnCreateVox ? m_pfnCreateVox() : nullptr;
        if (!m_ppVox[i]) {
            OutOfMemory();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL cVoxPlayer::Play(int channel, const char* path, BOOL loop) {
    if (!path || !path[0]) return FALSE;
    // The channel that played last is stopped first, so a new Play silences it even if this load
    // then fails.
    Stop();
    cVox* v = Object(channel);
    if (!v) return FALSE;
    // The object is closed before loading, so nothing from the previous file is left in it.
    v->Close();
    if (v->Load(path)) {
        v->SetLoop(loop ? kVoxLoopEndless : 0);
        v->Play();
        m_nCur = channel;
        return TRUE;
    }
    // After a failed load no channel counts as current; the earlier one was already stopped above.
    m_nCur = -1;
    return FALSE;
}

void cVoxPlayer::Stop() {
    if (cVox* v = Object(m_nCur)) v->Stop();
    m_nCur = -1;
}

BOOL cVoxPlayer::Release() {
    DeleteObjects();
    // The pointers are cleared after the library is freed, so a later Init loads it again.
    int r = VoxFreeLibrary(m_hDll);
    m_hDll = nullptr;
    m_pfnCreateVox = nullptr;
    return r;
}

// ---- cBGM

BOOL cBGM::Init(const BGMINIT& init) {
    // Enabled before SetChannels, which does nothing while music is disabled.
    m_bEnable = TRUE;
    m_Midi.Clear();
    // On this failure m_bEnable stays TRUE but no slots exist, which is what the slot checks in
    // SetFile and Play test.
    if (!m_Vox.Init()) {
        ECLog("m_Vox.Init失敗！");
        return FALSE;
    }
    SetChannels(init.channels);
    m_pOggName = init.oggNames;
    m_pMidName = init.midNames;
    // Every slot starts as kNone; a negative slot count gives no slots.
    m_vType.assign(init.slots > 0 ? (size_t)init.slots : 0, kNone);
    return TRUE;
}

BOOL cBGM::SetChannels(int n) {
    // While disabled every call reports success, so callers carry on without music.
    if (!m_bEnable) return TRUE;
    if (n < 0) n = 0;
    m_Midi.SetChannels(n);
    m_Vox.Create(n);
    m_vChannel.assign((size_t)n, kNone);
    return TRUE;
}

BOOL cBGM::SetFile(int slot, const char* path) {
    if (!m_bEnable) return TRUE;
    // Without slots (the player library was missing at start-up) the music stays silent.
    if (m_vType.empty() || !m_pOggName || !m_pMidName) return FALSE;
    if (slot < 0 || slot >= (int)m_vType.size()) {
        CheckedAt(m_vType, slot);  // logs the bad slot and asks the program to close
        return FALSE;
    }
    if (!path) path = "";
    int32_t& type = m_vType[(size_t)slot];
    char ext[kMaxPath + 8];
    // A path too long for the extension buffer or without an extension clears both names of the
    // slot and marks it kNone.
    if (strlen(path) >= sizeof ext || !GetExt(ext, path)) {
        OggName(slot)[0] = 0;
        MidName(slot)[0] = 0;
        type = kNone;
        return FALSE;
    }
    if (!strcmp(ext, "mid") || !strcmp(ext, "MID")) {
        char buf[kMaxPath];
        // The MIDI name is stored with a lower-case "mid" extension, so a path ending in "MID" is
        // kept with "mid".
        ChangeExt(buf, path, "mid");
        snprintf(MidName(slot), kMidNameSize, "%s", buf);
        type = kMidi;
        return TRUE;
    }
    if (!strcmp(ext, "ogg") || !strcmp(ext, "OGG")) {
        snprintf(OggName(slot), kOggNameSize, "%s", path);
        type = kOgg;
        return TRUE;
    }
    // Any other extension stores the path in both tables and leaves the slot kNone, so Play tries
    // it as Ogg first and then as MIDI.
    snprintf(OggName(slot), kOggNameSize, "%s", path);
    snprintf(MidName(slot), kMidNameSize, "%s", path);
    type = kNone;
    return FALSE;
}

BOOL cBGM::Play(int channel, int slot, BOOL loop, BOOL pause, BOOL force) {
    if (!m_bEnable) return TRUE;
    // The slot already playing is not restarted unless forced; m_nCurSlot is set further down
    // before the kind is known.
    if (slot == m_nCurSlot && !force) return TRUE;
    if (m_vType.empty() || m_vChannel.empty() || !m_pOggName || !m_pMidName) return FALSE;
    if (slot < 0 || slot >= (int)m_vType.size()) {
        CheckedAt(m_vType, slot);
        return FALSE;
    }
    if (channel < 0 || channel >= (int)m_vChannel.size()) {
        CheckedAt(m_vChannel, channel);
        return FALSE;
    }
    m_nCurSlot = slot;
    int32_t& kind = m_vChannel[(size_t)channel];
    switch (m_vType[(size_t)slot]) {
    // Unknown kind: Ogg is tried first, then MIDI, each with the same path; whichever succeeds
    // stops the other player.
    case kNone:
        if (m_Vox.Play(channel, OggName(slot), loop)) {
            kind = kOgg;
            m_Midi.Stop(TRUE);
            return TRUE;
        }
        if (m_Midi.Play(channel, MidName(slot), loop)) {
            kind = kMidi;
            m_Vox.Stop();
            return TRUE;
        }
        break;
    case kOgg:
        if (m_Vox.Play(channel, OggName(slot), loop)) {
            kind = kOgg;
            m_Midi.Stop(FALSE);
            return TRUE;
        }
        break;
    case kMidi:
        if (m_Midi.Play(channel, MidName(slot), loop)) {
            kind = kMidi;
            m_Vox.Stop();
            return TRUE;
        }
        break;
    }
    // Every failed case ends here: the channel plays nothing, no slot counts as current (so the
    // same slot may be tried again without force), and both players are stopped.
    kind = kNone;
    m_nCurSlot = -1;
    m_Vox.Stop();
    m_Midi.Stop(FALSE);
    return FALSE;
}

void cBGM::Stop() {
    if (!m_bEnable) return;
    m_Midi.Stop(FALSE);
    m_Vox.Stop();
}

void cBGM::Release() {
    m_Vox.Release();
    m_Midi.Clear();
    // Once released every call but Init returns at once, so the destructor calling Release again
    // only frees empty state.
    m_bEnable = FALSE;
}
