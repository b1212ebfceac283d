// Database list sizes for reference checks.
#include "data/database_refs.h"
#include "data/database.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// The pointer is null until SetReferenceDatabase is called, and it is not owned here.
static const cEdDatabase* s_pDatabase = nullptr;

void SetReferenceDatabase(const cEdDatabase* pDatabase) { s_pDatabase = pDatabase; }
const cEdDatabase* ReferenceDatabase() { return s_pDatabase; }

int DatabaseListSize(eDbList list) {
    const cEdDatabase* db = s_pDatabase;
    // With no database set the size is INT_MAX, so InDatabaseList accepts any non-negative index.
    if (!db) return INT_MAX;
    switch (list) {
    case eDbList::AnimeSet: return (int)db->m_vAnimeSet.size();
    case eDbList::Anime: return (int)db->m_vAnime.size();
    case eDbList::BmpCharaExc: return (int)db->m_vBmpCharaExc.size();
    case eDbList::SwordType: return (int)db->m_vSwordType.size();
    case eDbList::Effect: return (int)db->m_vEffect.size();
    case eDbList::CharaEffect: return (int)db->m_vCharaEffect.size();
    case eDbList::ScrEffect: return (int)db->m_vScrEffect.size();
    case eDbList::Picture: return (int)db->m_vPicture.size();
    case eDbList::Sound: return (int)db->m_vSound.size();
    case eDbList::Bgm: return (int)db->m_vBgm.size();
    }
    // This is reached only for a value outside the enumerators, which reads as an empty list.
    return 0;
}

int SwordTypeTime(int index) {
    const cEdDatabase* db = s_pDatabase;
    if (!db || index < 0 || (size_t)index >= db->m_vSwordType.size()) return -1;
    int64_t sum = 0;
    for (const cEdSwordPos& pos : db->m_vSwordType[(size_t)index].m_vPos) {
        // Each time is cut to 16 bits, so 65537 counts as 1 and 40000 as -25536.
        sum += (int16_t)pos.m_nTime;
        // The loop stops as soon as the running sum reaches 9999.
        if (sum >= 9999) return 9999;
    }
    // Negative sums are floored at -32768. Two times of -30000 give -60000, and the result is
    // -32768.
    return (int)std::max<int64_t>(sum, INT16_MIN);
}
