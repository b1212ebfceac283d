// What a record list hands to the modal dialog that edits one of its records.
#pragma once
#include <cstdint>

struct EDIT_CONTEXT {
    void* lpRecord = nullptr;  // the record edited in place (a command, condition or key condition)
    int32_t bNew = 0;          // 1 when the list has just inserted it
    int32_t bDistanceOk = 0;   // conditions: 距離条件 may be chosen
};
