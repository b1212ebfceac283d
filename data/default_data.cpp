// Creation of data\ as a copy of the template folder default\.
#include "data/default_data.h"
#include "common/log.h"
#include "common/paths.h"
#include "data/file_name.h"
#include "data/shell_file.h"

#include <cstdio>
#include <cstring>

int CreateDefaultData(WndHandle owner) {
    if (IsDirectoryPath(g_FileName[FN_DATA].Str())) return 1;
    if (!IsDirectoryPath(g_FileName[FN_DEFAULT].Str())) return 0;
    int answer = Platform().ShowMessageBox(owner, "データが存在しません！デフォルトデータを作成しますか？\n",
                                           "デフォルトデータ作成の確認", mb::YesNo);
    if (answer == mb::IdNo) return 0;

    // Shell path lists: the text, then a second NUL (the buffers are zeroed). The target is
    // named without its backslash: given as a folder, some shells copy the template into it
    // (data\default\) instead of making data\ the copy.
    char from[kMaxPath + 1] = {}, to[kMaxPath + 1] = {};
    snprintf(from, kMaxPath, "%s", g_FileName[FN_DEFAULT].Str());
    snprintf(to, kMaxPath, "%s", g_FileName[FN_DATA].Str());
    ToAbsolutePath(from);
    ToAbsolutePath(to);
    for (char* p : {from, to}) {
        int len = (int)strlen(p);
        if (len > 1 && FindLastSeparator(p) == len - 1) p[len - 1] = 0;
    }

    // What stands at the target's name now is the user's; only a folder this copy made is removed.
    const bool existed = PlatFileExists(to);
    const unsigned flags = fo::NoConfirmation | fo::Silent | fo::MultiDestFiles;
    int result = ShellFileOperation(owner, fo::Copy, from, to, flags);
    if (result == 0 && IsCopiedTree(from, to)) return 1;
    ReportLog("デフォルトデータのコピーに失敗しました (%d) : %s -> %s", result, from, to);
    if (existed) {
        ReportLog("データフォルダの場所にあったものは残しました : %s", to);
    } else if (PlatFileExists(to)) {
        if (ShellFileOperation(owner, fo::Delete, to, nullptr, flags) != 0 || PlatFileExists(to))
            ReportLog("コピーに失敗したデータフォルダを削除できませんでした : %s", to);
    }
    return 0;
}
