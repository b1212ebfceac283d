// The per-channel MIDI streams of the music front end.
#include "common/midi_stream.h"
#include "common/paths.h"

#include <cstring>

// Streams at index n and above are deleted before the resize drops their slots, and growing fills
// the new slots with null. A negative n is taken as 0, which deletes every stream.
void cMidiPlayer::SetChannels(int n) {
    if (n < 0) n = 0;
    for (size_t i = (size_t)n; i < m_vStream.size(); i++) SafeDelete(m_vStream[i]);
    m_vStream.resize((size_t)n, nullptr);
}

void cMidiPlayer::DeleteAll() {
    for (auto& s : m_vStream) SafeDelete(s);
}

void cMidiPlayer::Clear() {
    DeleteAll();
    m_vStream.clear();
}

void cMidiPlayer::Stop(BOOL pause) {
    for (auto* s : m_vStream)
        if (s) s->Stop(pause);
}

BOOL cMidiPlayer::Play(int channel, const char* path, BOOL loop) {
    // Every channel is paused and every stream deleted before the path is checked, so even a
    // failed call leaves all channels silent and at most one stream exists afterwards.
    Stop(TRUE);
    DeleteAll();
    char ext[kMaxPath + 8];
    // The extension test is case-sensitive: "x.MID" is refused.
    if (!path || strlen(path) >= sizeof ext || !GetExt(ext, path) || strcmp(ext, "mid") != 0) return FALSE;
    if (m_vStream.empty()) return FALSE;  // no channel was set up
    cMidiStream*& slot = CheckedAt(m_vStream, channel);
    SafeDelete(slot);
    slot = new cMidiStream(path);
    // A stream whose file gave no image stays in its slot, but the call reports FALSE and nothing
    // is started.
    if (!slot->Image()) return FALSE;
    slot->Restart(loop);
    return TRUE;
}
