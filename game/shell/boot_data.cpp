// The start-up dialog's record.
#include "game/shell/boot_data.h"

void cBootData::DeclareFields(int nVersion) {
    ClearFields();
    AddInt(&m_nDrawMode);
    AddInt(&m_bNoDialog);
}

void cBootData::Read(cFileStream* fp) {
    cBootData read;
    read.cDataRecord::Read(fp);
    if (fp->Bad()) return;
    m_nDrawMode = read.m_nDrawMode;
    m_bNoDialog = read.m_bNoDialog;
}
