// MCI previews of the editor.
#include "common/win32/mci_sound.h"
#include "common/log.h"
#include "common/paths.h"

#include <cstring>
#include <new>

// Sets enabled so the other calls act, and current to -1, meaning that no slot plays.
void MciInit(MCISOUND* set) {
    set->enabled = 1;
    set->current = -1;
}

// Closes every opened device and frees the slots, then clears enabled. After that each call
// returns at once (the BOOL ones with TRUE) until MciInit runs again.
void MciRelease(MCISOUND* set) {
    MciCloseAll(set);
    set->enabled = 0;
}

BOOL MciOpen(MCISOUND* set, const char* type, const char** files) {
    // While disabled, the call reports success without opening anything. ChangeSound and
    // MciPlayFile do the same.
    if (!set->enabled) return TRUE;
    // An earlier set is closed and freed first, so a second MciOpen replaces the slots instead of
    // adding to them.
    MciCloseAll(set);
    // Counts names up to the null entry. A null list gives n = 0, an empty array and count 0.
    int n = 0;
    while (files && files[n]) n++;
    // Value-initialized, so each slot starts all zero. nothrow turns an allocation failure into
    // the FALSE below.
    set->devices = new (std::nothrow) MCI_OPEN_PARMSA[(size_t)n]();
    if (!set->devices) return FALSE;
    set->count = n;
    for (int i = 0; i < n; i++) {
        MCI_OPEN_PARMSA& d = set->devices[i];
        d.lpstrDeviceType = type;
        d.lpstrElementName = files[i];
        // A device that fails to open is reset to all zero. Its wDeviceID of 0 then marks the slot
        // as unopened for the close loops, and MciOpen still returns TRUE.
        if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&d) != 0) d = MCI_OPEN_PARMSA();
    }
    set->current = -1;
    return TRUE;
}

// True only when slots exist and slot lies in 0..count-1; e.g. count 3 accepts 0, 1 and 2.
static bool GoodSlot(const MCISOUND* set, int slot) { return set->devices && slot >= 0 && slot < set->count; }

BOOL ChangeSound(MCISOUND* set, int slot, const char* type, const char* file) {
    if (!set->enabled) return TRUE;
    // Whatever plays is stopped and rewound before any device is closed.
    Stop(set, FALSE);
    // Checked after the stop, so a bad slot still halts playback.
    if (!GoodSlot(set, slot)) return FALSE;
    if (strcmp(type, "sequencer") != 0) {
        MCI_OPEN_PARMSA& d = set->devices[slot];
        // A failed close is only logged; the slot is cleared all the same.
        if (d.wDeviceID && mciSendCommandA(d.wDeviceID, MCI_CLOSE, 0, 0) != 0) ECLogf("MCI_CLOSE失敗！ %d", slot);
        d = MCI_OPEN_PARMSA();
    } else {
        // Only one sequencer can be open: every device goes. A closed id is forgotten, since
        // MCI hands it out again to the next device opened.
        for (int i = 0; i < set->count; i++) {
            MCI_OPEN_PARMSA& d = set->devices[i];
            if (d.wDeviceID) mciSendCommandA(d.wDeviceID, MCI_CLOSE, 0, 0);
            d.wDeviceID = 0;
        }
    }
    // The slot is cleared in full, so no stale id or names reach MCI_OPEN.
    MCI_OPEN_PARMSA& d = set->devices[slot];
    d = MCI_OPEN_PARMSA();
    d.lpstrDeviceType = type;
    d.lpstrElementName = file;
    // On failure the slot keeps the new type and file but id 0, which the close loops skip.
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&d) != 0) {
        ECLogf("ChangeSound失敗！ %s", file);
        d.wDeviceID = 0;
        return FALSE;
    }
    return TRUE;
}

void MciPlay(HWND notify, MCISOUND* set, int slot, BOOL withNotify, BOOL resume, DWORD from) {
    if (!set->enabled) return;
    // Only one slot plays at a time: the playing one is stopped and rewound first.
    if (set->current != -1) Stop(set, FALSE);
    // With a bad slot nothing plays and current stays -1.
    if (!GoodSlot(set, slot)) return;
    MCI_PLAY_PARMS p = {};
    if (withNotify) p.dwCallback = (DWORD_PTR)notify;
    p.dwFrom = from;
    // Without resume, MCI_FROM makes playback start at from. With resume the flag is left out, so
    // a paused device continues where it stopped. With notify, MCI reports the end of play to the
    // window notify.
    DWORD flags = (resume ? 0 : MCI_FROM) | (withNotify ? MCI_NOTIFY : 0);
    mciSendCommandA(set->devices[slot].wDeviceID, MCI_PLAY, flags, (DWORD_PTR)&p);
    // Recorded even if MCI_PLAY failed, so the next Stop still addresses this slot.
    set->current = slot;
}

// pause TRUE only pauses, keeping the position for MciPlay with resume. FALSE stops and seeks back
// to the start.
void Stop(MCISOUND* set, BOOL pause) {
    if (!set->enabled || set->current == -1) return;
    if (GoodSlot(set, set->current)) {
        MCIDEVICEID id = set->devices[set->current].wDeviceID;
        if (pause) {
            mciSendCommandA(id, MCI_PAUSE, 0, 0);
        } else {
            MCIERROR mr = mciSendCommandA(id, MCI_STOP, 0, 0);
            if (mr) ECLogf("Stop失敗！ mr = %8x stop =%d", (unsigned)mr, set->current);
            else ECLogf("Stop成功！ mr = %8x stop =%d", (unsigned)mr, set->current);
            mciSendCommandA(id, MCI_SEEK, MCI_SEEK_TO_START, 0);
        }
    }
    // Cleared after a pause too, so the next MciPlay does not stop the paused device first.
    set->current = -1;
}

// Unlike the other calls it also runs while disabled, so MciRelease can free everything. Slots
// with id 0 are skipped.
void MciCloseAll(MCISOUND* set) {
    if (set->devices) {
        for (int i = 0; i < set->count; i++)
            if (set->devices[i].wDeviceID) mciSendCommandA(set->devices[i].wDeviceID, MCI_CLOSE, 0, 0);
        delete[] set->devices;
    }
    // With devices null and count 0, GoodSlot rejects every slot until the next MciOpen.
    set->devices = nullptr;
    set->count = 0;
    set->current = -1;
}

BOOL MciPlayFile(HWND notify, MCISOUND* set, int slot, char* file, DWORD from) {
    if (!set->enabled) return TRUE;
    char ext[kMaxPath + 8];
    // A null name, a name too long for ext, or one for which GetExt fails gives FALSE.
    if (!file || strlen(file) >= sizeof ext || !GetExt(ext, file)) return FALSE;
    const char* type;
    BOOL withNotify;
    // Only the exact lower- or upper-case forms match; e.g. "Mid" falls through to FALSE.
    if (!strcmp(ext, "mid") || !strcmp(ext, "MID")) {
        ChangeExt(file, file, "mid");
        type = "sequencer";
        // MIDI reports its end to notify; wave plays without notification.
        withNotify = TRUE;
    } else if (!strcmp(ext, "wav") || !strcmp(ext, "WAV")) {
        type = "waveaudio";
        withNotify = FALSE;
    } else {
        return FALSE;
    }
    // Playback starts at from, since resume is FALSE.
    if (!ChangeSound(set, slot, type, file)) return FALSE;
    MciPlay(notify, set, slot, withNotify, FALSE, from);
    return TRUE;
}
