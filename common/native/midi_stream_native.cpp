// MIDI streams in the native builds: there is no MIDI output, so a stream only keeps its
// state (the file is still read and merged, so callers see the same success and failure).
#include "common/midi_stream.h"

#include <cstdio>

cMidiStream::cMidiStream(const char* path) : cMidiFile(path) {
    if (m_pImage) Open();
}

cMidiStream::~cMidiStream() {}

const char* cMidiStream::ErrorText(unsigned code) {
    static char s_szText[512];
    snprintf(s_szText, sizeof s_szText, "(%u)", code);
    return s_szText;
}

void cMidiStream::Open() {
    m_nNext = 0;
    m_nPos = kMidiHeadSize;
    m_nState = kStopped;
}

void cMidiStream::Restart(BOOL loop) {
    if (!m_pImage) return;
    m_bLoop = loop;
    m_nState = kPlaying;
}

void cMidiStream::Stop(BOOL pause) {
    if (!m_pImage) return;
    if (!pause) {
        m_nState = kStopped;
        m_nPos = kMidiHeadSize;
    } else if (m_nState == kPlaying) {
        m_nState = kPaused;
    }
}

void cMidiStream::Out() {}
void cMidiStream::OnPositionCallback(midihdr_tag*) {}
unsigned cMidiStream::ThreadProc(cMidiStream*) { return 0; }
