// Dispatch of the shell's file operation, so that tests can stand in for it.
#include "data/shell_file.h"

static ShellFileOperationFn s_fnShellFileOperation = nullptr;

int ShellFileOperation(WndHandle owner, unsigned func, const char* from, const char* to, unsigned flags) {
    ShellFileOperationFn fn = s_fnShellFileOperation ? s_fnShellFileOperation : PlatShellFileOperation;
    return fn(owner, func, from, to, flags);
}

ShellFileOperationFn SetShellFileOperation(ShellFileOperationFn fn) {
    ShellFileOperationFn old = s_fnShellFileOperation ? s_fnShellFileOperation : PlatShellFileOperation;
    s_fnShellFileOperation = fn;
    return old;
}
