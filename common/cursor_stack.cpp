// Menu cursor stack.
#include "common/cursor_stack.h"
#include "common/checked.h"

void cCursorStack::Relink() {
    int n = (int)m_vStack.size();
    // Recomputed after each change because push_back and pop_back may move or destroy the elements
    // the old pointers referred to.
    m_pCur = n > 0 ? &CheckedAt(m_vStack, n - 1) : nullptr;
    m_pPrev = n > 1 ? &CheckedAt(m_vStack, n - 2) : nullptr;
}

void cCursorStack::Push(int mode) {
    m_vStack.push_back(CURSOR{});
    int n = (int)m_vStack.size();
    // The copy is made after push_back, so the level below is read from the vector's new storage.
    if (mode == 1 && n > 1) CheckedAt(m_vStack, n - 1) = CheckedAt(m_vStack, n - 2);
    Relink();
}

void cCursorStack::Pop(int mode) {
    int n = (int)m_vStack.size();
    // The bottom level is never popped, so m_pCur stays non-null once the stack has a level.
    if (n < 2) return;
    // Copied before pop_back destroys the element.
    CURSOR popped = CheckedAt(m_vStack, n - 1);
    m_vStack.pop_back();
    CURSOR& top = CheckedAt(m_vStack, n - 2);
    if (mode == 0) top = CURSOR{};
    else if (mode == 2) top = popped;
    Relink();
}

void cCursorStack::Reset() {
    m_vStack.clear();
    Push(0);
}
