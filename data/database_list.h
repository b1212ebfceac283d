// The database's list files: the version, an int32 count and the records. A list is resized
// to the count, so records already there keep what the file's version does not store. A count
// is never trusted beyond the bytes left.
#pragma once
#include "common/checked.h"
#include "common/record.h"
#include "data/record_lists.h"

// Database list: resized to the stored count, then each entry reads itself.
template <class T>
void ReadRecordList(cFileStream* fp, cVector<T>& list) {
    int32_t count = 0;
    if (!fp->ReadCount(count, kMinRecordBytes, "レコード")) return;
    list.resize((size_t)count);
    for (auto& r : list) {
        if (fp->Bad()) break;
        r.Read(fp);
    }
}

template <class T>
void WriteRecordList(cFileStream* fp, cVector<T>& list) {
    fp->WriteInt((int32_t)list.size());
    for (auto& r : list) r.Write(fp);
}

// 0 when the file cannot be opened.
template <class T>
int LoadRecordListFile(cVector<T>& list, const char* path) {
    cFileStream* fp = cDataRecord::FileOpenRead(path);
    if (!fp) return 0;
    ReadRecordList(fp, list);
    if (g_bRemoveCR) {
        for (auto& r : list) r.RemoveCR();
    }
    cDataRecord::FileClose(fp);
    return 1;
}

// 0 when the file cannot be written; the previous file then stays as it was.
template <class T>
int SaveRecordListFile(cVector<T>& list, const char* path) {
    cFileStream* fp = cDataRecord::FileOpenWrite(path);
    if (!fp) return 0;
    WriteRecordList(fp, list);
    return cDataRecord::FileClose(fp) ? 1 : 0;
}
