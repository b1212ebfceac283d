// Record lists on file: an int32 count followed by the records. Database lists are resized
// to the count (records already there keep what the file does not store); the lists inside
// a record are rebuilt from default records. A count is never trusted beyond the bytes left.
#pragma once
#include "common/checked.h"
#include "common/record.h"

// Every record takes at least its two counts (plain runs and strings).
constexpr size_t kMinRecordBytes = 8;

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

// A list inside a record: emptied and refilled with count default records that read themselves.
// A count that cannot be read leaves the list as it was.
template <class T>
void ReadSubRecordList(cFileStream* fp, cVector<T>& list) {
    int32_t count = 0;
    if (!fp->ReadCount(count, kMinRecordBytes, "レコード")) return;
    list.clear();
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
