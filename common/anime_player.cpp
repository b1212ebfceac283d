// Animation frame sequencer.
#include "common/anime_player.h"
#include "common/checked.h"

// Both indexes go through CheckedAt, so a sequence or step number out of range is logged and
// element 0 (or a spare entry) is used instead of memory outside the vectors.
ANIMESTEP& cAnimePlayer::Current() { return CheckedAt(CheckedAt(m_vSeq, m_nSeq), m_nStep); }

void cAnimePlayer::SetData(const ANIMESEQS& seqs) {
    m_vSeq.clear();
    m_nSeq = m_nStep = m_nCount = 0;
    Assign(seqs);
}

void cAnimePlayer::Assign(const ANIMESEQS& seqs) {
    m_vSeq.resize(seqs.size());
    for (size_t i = 0; i < seqs.size(); i++) {
        m_vSeq[i].resize(seqs[i].size());
        for (size_t j = 0; j < seqs[i].size(); j++) m_vSeq[i][j] = seqs[i][j];
    }
}

void cAnimePlayer::SetFromTable(const ANIMESTEP* const* table) {
    m_vSeq.clear();
    m_nSeq = m_nStep = m_nCount = 0;
    if (!table) return;
    for (; *table; table++) {
        ANIMESEQ seq;
        for (const ANIMESTEP* e = *table;; e++) {
            // The negative control entry is stored as well, so Step can read the code that follows
            // the last frame.
            seq.push_back({e->frame, e->time, (int32_t)(uint8_t)e->noBreak});
            if (e->frame < 0) break;
        }
        m_vSeq.push_back(seq);
    }
}

BOOL cAnimePlayer::SetSeq(int seq, BOOL force) {
    // A player without sequences has no current entry that could refuse.
    if (!force && !m_vSeq.empty() && Current().noBreak) return 0;
    m_nSeq = seq;
    m_nStep = 0;
    m_nCount = 0;
    return 1;
}

BOOL cAnimePlayer::ChangeSeq(int seq, BOOL force) {
    // Asking for the running sequence succeeds without rewinding it, even while the current entry
    // is marked noBreak.
    if (seq == m_nSeq) return 1;
    return SetSeq(seq, force);
}

int cAnimePlayer::Step() {
    if (m_vSeq.empty()) return 0;
    m_nCount++;
    // The counter runs 1, 2, … up to time, so an entry with time 3 stays current for three Step
    // calls before the next entry is taken.
    if (m_nCount >= Current().time) {
        m_nCount = 0;
        m_nStep++;
        const ANIMESTEP& e = Current();
        switch (e.frame) {
        // For a jump the time field holds the target sequence; force is passed so the jump entry's
        // own noBreak flag cannot refuse it.
        case ANIME_JUMP: SetSeq(e.time, TRUE); break;
        case ANIME_LOOP: m_nStep = 0; break;
        // Stepping back makes the last real frame current again; each time its ticks run out the
        // hold entry is reached once more, so that frame keeps showing.
        case ANIME_HOLD: m_nStep--; break;
        default: break;
        }
    }
    return GetFrame();
}

int cAnimePlayer::GetFrame() {
    if (m_vSeq.empty()) return 0;
    return Current().frame;
}
