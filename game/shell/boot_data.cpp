// The start-up dialog's record.
#include "game/shell/boot_data.h"

void cBootData::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nDrawMode);
    AddInt(&m_bNoDialog);
}

// A separate record is read first, so this one's values change only after LastReadComplete
// confirms the whole record arrived.
int cBootData::LoadFile(const char* path) {
    cBootData read;
    if (!read.Load(path) || !LastReadComplete()) return 0;
    m_nDrawMode = read.m_nDrawMode;
    m_bNoDialog = read.m_bNoDialog;
    return 1;
}
