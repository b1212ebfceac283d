// MIDI streams of WinMM: two buffers queued in turn, refilled by the stream's own thread when
// the last event of a buffer has been played.
#include "common/log.h"
#include "common/midi_stream.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstring>

namespace {
// Runs the stream's message loop on the new thread, with the stream object as its argument.
DWORD WINAPI StreamThreadEntry(void* arg) { return cMidiStream::ThreadProc(static_cast<cMidiStream*>(arg)); }
// The stream handle is kept as void* and cast back for each call.
HMIDISTRM Strm(void* h) { return (HMIDISTRM)h; }
}  // namespace

cMidiStream::cMidiStream(const char* path) : cMidiFile(path) {
    // Streams are set up only when cMidiFile loaded an image. Otherwise every method returns at
    // once on a null m_pImage.
    if (m_pImage) Open();
}

const char* cMidiStream::ErrorText(unsigned code) {
    // Static buffer: the text lasts until the next call and is shared by all streams.
    static char s_szText[512];
    // Tried first as an MCI error, then as a MIDI output error. If neither knows the code, it
    // prints as its number, e.g. "(7)".
    if (!mciGetErrorStringA(code, s_szText, sizeof s_szText) &&
        midiOutGetErrorTextA(code, s_szText, sizeof s_szText) != MMSYSERR_NOERROR)
        snprintf(s_szText, sizeof s_szText, "(%u)", code);
    return s_szText;
}

void cMidiStream::Open() {
    m_nNext = 0;
    // Each of the m_nBuf headers points at its own m_nBufSize slice of one block, and dwUser holds
    // its index.
    m_pHdr = reinterpret_cast<midihdr_tag*>(new MIDIHDR[m_nBuf]());
    m_pBufMem = new uint8_t[(size_t)m_nBuf * (size_t)m_nBufSize]();
    for (int i = 0; i < m_nBuf; i++) {
        MIDIHDR& h = m_pHdr[i];
        h.lpData = (LPSTR)(m_pBufMem + (size_t)i * (size_t)m_nBufSize);
        h.dwBufferLength = (DWORD)m_nBufSize;
        h.dwUser = (DWORD_PTR)i;
    }

    DWORD id = 0;
    m_hThread = CreateThread(nullptr, 0, StreamThreadEntry, this, 0, &id);
    m_dwThreadId = id;
    if (m_hThread) {
        // The callbacks need the thread's message queue to exist.
        while (!PostThreadMessageA(id, WM_APP, 0, 0)) Sleep(1);
    }

    UINT dev = MIDI_MAPPER;
    HMIDISTRM h = nullptr;
    // Without any MIDI output the open cannot succeed; it is not tried, since a failed open
    // leaves some versions of the multimedia library unable to open streams afterwards.
    MMRESULT r = midiOutGetNumDevs() == 0 ? MIDIERR_NODEVICE
                                          : midiStreamOpen(&h, &dev, 1, (DWORD_PTR)id, 0, CALLBACK_THREAD);
    if (r != MMSYSERR_NOERROR) {
        ReportLogEC("Midi %s Open %s", m_strName.c_str(), ErrorText(r));
        h = nullptr;
    }
    m_hStream = h;

    MIDIPROPTIMEDIV div;
    div.cbStruct = sizeof div;
    // Bytes 12 and 13 of the image form a big-endian 16-bit time division; e.g. 0x01 0xE0 gives
    // 480.
    div.dwTimeDiv = (DWORD)(m_pImage[12] << 8 | m_pImage[13]);
    r = midiStreamProperty(Strm(m_hStream), (LPBYTE)&div, MIDIPROP_SET | MIDIPROP_TIMEDIV);
    if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Property %s", m_strName.c_str(), ErrorText(r));

    // Reading starts after the file head. Out queues the first buffer while the stream is still
    // stopped, so Restart can play at once.
    m_nPos = kMidiHeadSize;
    m_nState = kStopped;
    Out();
}

void cMidiStream::Restart(BOOL loop) {
    if (!m_pImage) return;
    // Stored even when already playing, so the next end of track follows the newest choice.
    m_bLoop = loop;
    if (m_nState == kPlaying) return;
    MMRESULT r = midiStreamRestart(Strm(m_hStream));
    if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Restart %s", m_strName.c_str(), ErrorText(r));
    int was = m_nState;
    m_nState = kPlaying;
    // After a stop, one buffer is already queued. A second is queued here so that the two
    // alternate from the start.
    if (was == kStopped && m_nPos < ImageEnd()) Out();
}

void cMidiStream::Stop(BOOL pause) {
    if (!m_pImage) return;
    if (!pause) {
        MMRESULT r = midiStreamStop(Strm(m_hStream));
        if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Stop %s", m_strName.c_str(), ErrorText(r));
        m_nState = kStopped;
        // Rewinds to the first event and queues the first buffer again, so a later Restart plays
        // from the top.
        m_nPos = kMidiHeadSize;
        Out();
    } else if (m_nState == kPlaying) {
        MMRESULT r = midiStreamPause(Strm(m_hStream));
        if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Pause %s", m_strName.c_str(), ErrorText(r));
        m_nState = kPaused;
    }
}

void cMidiStream::Out() {
    if (!m_pImage || !m_pHdr) return;
    int end = ImageEnd();
    MIDIHDR& h = m_pHdr[m_nNext];
    // Nothing is sent when the image is used up or the next buffer in turn is still with the
    // driver. The position callback calls again once data remains.
    if (m_nPos >= end || (h.dwFlags & MHDR_INQUEUE)) return;
    int pos = m_nPos;
    int bytes = FillStreamBuffer(m_pImage, end, &pos, (uint8_t*)h.lpData, m_nBufSize);
    h.dwBytesRecorded = (DWORD)bytes;
    // Fields the driver wrote on the last use are cleared before the header is prepared again.
    h.dwFlags = 0;
    h.lpNext = nullptr;
    h.dwOffset = 0;
    memset(h.dwReserved, 0, sizeof h.dwReserved);
    h.reserved = 0;
    m_nPos = pos;
    MMRESULT r = midiOutPrepareHeader((HMIDIOUT)m_hStream, &h, sizeof h);
    if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Prepare %s", m_strName.c_str(), ErrorText(r));
    r = midiStreamOut(Strm(m_hStream), &h, sizeof h);
    if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Out %s", m_strName.c_str(), ErrorText(r));
    // Buffers are used in turn; with two, the order is 0, 1, 0, 1.
    m_nNext = (m_nNext + 1) % m_nBuf;
}

void cMidiStream::OnPositionCallback(midihdr_tag* hp) {
    // Only our own headers are read, and only inside what was written into them.
    int i = 0;
    while (i < m_nBuf && hp != &m_pHdr[i]) i++;
    // A pointer that is none of the headers is ignored.
    if (i == m_nBuf) return;
    MIDIHDR& h = m_pHdr[i];
    DWORD event = 0;
    // The event at dwOffset is read as its third DWORD (delta, stream id, event), only when all 12
    // bytes lie inside the recorded data. Otherwise event stays 0.
    if (h.dwOffset + 12 <= h.dwBytesRecorded) memcpy(&event, h.lpData + h.dwOffset + 8, 4);
    if ((event & mevt::ParmMask) == mevt::EndOfTrack) {
        Stop(FALSE);
        if (m_bLoop) Restart(TRUE);
    } else if (m_nPos < ImageEnd()) {
        Out();
    }
}

unsigned cMidiStream::ThreadProc(cMidiStream* s) {
    MSG msg;
    // Creates this thread's message queue, which ends Open's posting loop.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    for (;;) {
        BOOL r = GetMessageA(&msg, nullptr, 0, 0);
        // 0 means WM_QUIT from the destructor and -1 an error; both end the thread.
        if (r == 0 || r == -1) break;
        // m_bClosing stops refills once the destructor has begun.
        if (msg.message == MM_MOM_POSITIONCB && !s->m_bClosing)
            s->OnPositionCallback(reinterpret_cast<midihdr_tag*>(msg.lParam));
    }
    return 0;
}

cMidiStream::~cMidiStream() {
    if (!m_pImage) return;
    // The thread is ended first, so that nothing refills or restarts the stream being freed.
    m_bClosing = 1;
    if (m_hThread) {
        PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    // Resetting returns the queued buffers to the program, so the headers can be unprepared.
    MMRESULT r = midiOutReset((HMIDIOUT)m_hStream);
    if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Reset %s", m_strName.c_str(), ErrorText(r));
    for (int i = 0; i < m_nBuf; i++) {
        r = midiOutUnprepareHeader((HMIDIOUT)m_hStream, &m_pHdr[i], sizeof(MIDIHDR));
        if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Unprepare %s", m_strName.c_str(), ErrorText(r));
    }
    r = midiStreamClose(Strm(m_hStream));
    if (r != MMSYSERR_NOERROR) ReportLogEC("Midi %s Close %s", m_strName.c_str(), ErrorText(r));
    // The buffers are freed only after the stream is closed.
    delete[] m_pBufMem;
    delete[] reinterpret_cast<MIDIHDR*>(m_pHdr);
    m_pBufMem = nullptr;
    m_pHdr = nullptr;
}
