// Animation frame sequencer: sequences of (frame, ticks, no-break) entries, each ended by a
// control code that holds, loops or jumps to another sequence.
#pragma once
#include "common/types.h"

#include <cstdint>
#include <vector>

// Control codes in the frame field of an entry.
enum { ANIME_HOLD = -1, ANIME_LOOP = -2, ANIME_JUMP = -3 };

struct ANIMESTEP {
    int32_t frame;    // frame number, or a control code
    int32_t time;     // ticks the frame stays; for ANIME_JUMP the sequence to jump to
    int32_t noBreak;  // non-zero: SetSeq without force is refused while this entry is current
};

typedef std::vector<ANIMESTEP> ANIMESEQ;
typedef std::vector<ANIMESEQ> ANIMESEQS;

class cAnimePlayer {
public:
    // Empties the player, rewinds it and copies seqs.
    void SetData(const ANIMESEQS& seqs);
    // Makes the sequences equal to seqs; position unchanged.
    void Assign(const ANIMESEQS& seqs);
    // table: null-terminated list of sequences, each ended by (and including) its first entry
    // with a negative frame; only the low byte of a flag counts.
    void SetFromTable(const ANIMESTEP* const* table);
    BOOL SetSeq(int seq, BOOL force);
    // As SetSeq, but the current sequence keeps running.
    BOOL ChangeSeq(int seq, BOOL force);
    // One tick; the frame to show after it (0 without sequences).
    int Step();
    int GetFrame();

    ANIMESEQS m_vSeq;
    int32_t m_nSeq = 0;
    int32_t m_nStep = 0;
    int32_t m_nCount = 0;

private:
    ANIMESTEP& Current();
};
