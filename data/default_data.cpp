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

    // Shell path lists: the text, then a second NUL (the buffers are zeroed).
    char from[kMaxPath + 1] = {}, to[kMaxPath + 1] = {};
    snprintf(from, kMaxPath, "%s", g_FileName[FN_DEFAULT].Str());
    snprintf(to, kMaxPath, "%s", g_FileName[FN_DATA].Str());
    MakeAbsolutePath(from);
    MakeAbsolutePath(to);
    size_t len = strlen(from);
    if (len) from[len - 1] = 0;  // the template folder itself, without its backslash

    // What stands at the target's name now is the user's; only a folder this copy made is removed.
    char target[kMaxPath + 1] = {};
    strcpy(target, to);
    len = strlen(target);
    if (len) target[len - 1] = 0;
    const bool existed = PlatFileExists(target);

    const unsigned flags = fo::NoConfirmation | fo::Silent | fo::MultiDestFiles;
    int result = ShellFileOperation(owner, fo::Copy, from, to, flags);
    if (result == 0) return 1;
    ReportLog("デフォルトデータのコピーに失敗しました (%d) : %s -> %s", result, from, to);
    if (!existed && PlatFileExists(target)) {
        if (ShellFileOperation(owner, fo::Delete, to, nullptr, flags) != 0)
            ReportLog("コピーに失敗したデータフォルダを削除できませんでした : %s", to);
    } else if (existed) {
        ReportLog("データフォルダの場所にあったものは残しました : %s", target);
    }
    return 0;
}
