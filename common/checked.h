// Bounds-checked containers. A bad index is logged and the program is asked to close, but the
// caller still gets an element (never memory outside the container), so the current frame or
// message can finish.
#pragma once
#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

// What a bad index does to the main window, besides the log lines.
enum class eCheckedAction { PostClose, DestroyMain };

// The action of cVector/cList in this program: the editor's data records destroy its root
// window; the game and the library's own containers post WM_CLOSE.
extern eCheckedAction g_CheckedAction;

// Writes "err V[%d] ( %d , %d )" (kind 'V') or "err L[...]" (kind 'L') to both logs and acts.
void CheckedAccessFailed(char kind, int index, int count, int elemSize, eCheckedAction action);

// The element handed out after a bad index where no element 0 exists: one per element type
// and container kind ('V' or 'L'), default-constructed on first use and never reset.
template <class T, char Kind = 'V'>
T& CheckedSpare() {
    static T* spare = new T();
    return *spare;
}

// The library's own checked access: logs, posts WM_CLOSE and yields element 0 (or the spare).
template <class T, class A>
T& CheckedAt(std::vector<T, A>& v, int index) {
    if (index >= 0 && (size_t)index < v.size()) return v[(size_t)index];
    CheckedAccessFailed('V', index, (int)v.size(), (int)sizeof(T), eCheckedAction::PostClose);
    return v.empty() ? CheckedSpare<T>() : v[0];
}
template <class T, class A>
const T& CheckedAt(const std::vector<T, A>& v, int index) {
    return CheckedAt(const_cast<std::vector<T, A>&>(v), index);
}

template <class T>
class cVector : public std::vector<T> {
public:
    using std::vector<T>::vector;

    T& CheckedAt(int index) {
        if (index >= 0 && (size_t)index < this->size()) return (*this)[(size_t)index];
        CheckedAccessFailed('V', index, (int)this->size(), (int)sizeof(T), g_CheckedAction);
        return this->empty() ? CheckedSpare<T>() : (*this)[0];
    }
    const T& CheckedAt(int index) const { return const_cast<cVector*>(this)->CheckedAt(index); }

    // Before the element at index; an index past the end (or negative) appends.
    void Insert(unsigned index, const T& value) {
        if (this->empty() || index >= this->size()) this->push_back(value);
        else this->insert(this->begin() + index, value);
    }
    int Erase(unsigned index) {
        if (index >= this->size()) return 0;
        this->erase(this->begin() + index);
        return 1;
    }
    int EraseN(unsigned index, int count) {
        for (int i = 0; i < count; i++) {
            if (index >= this->size()) return 0;
            this->erase(this->begin() + index);
        }
        return 1;
    }
    void Fill(const T& value) {
        for (auto& e : *this) e = value;
    }
    cVector& Assign(const cVector& other) {
        this->resize(other.size(), T());
        for (size_t i = 0; i < other.size(); i++) (*this)[i] = other[i];
        return *this;
    }
    typename std::vector<T>::iterator IterAt(int n) {
        auto it = this->begin();
        for (int i = 0; i < n; i++) ++it;
        return it;
    }
};

template <class T>
class cList : public std::list<T> {
public:
    using std::list<T>::list;

    T& At(int index) {
        if (index >= 0 && (size_t)index < this->size()) {
            auto it = this->begin();
            for (int i = 0; i < index; i++) ++it;
            return *it;
        }
        CheckedAccessFailed('L', index, (int)this->size(), (int)sizeof(T), g_CheckedAction);
        return CheckedSpare<T, 'L'>();
    }
    // Removes the element at index; returns the position after it, or end() for a bad index.
    typename std::list<T>::iterator EraseAt(int index) {
        if (index < 0 || (size_t)index >= this->size()) return this->end();
        auto it = this->begin();
        std::advance(it, index);
        return this->erase(it);
    }
    cList& Assign(const cList& other) {
        this->resize(other.size(), T());
        auto d = this->begin();
        for (auto s = other.begin(); s != other.end(); ++s, ++d) *d = *s;
        return *this;
    }
};

// Deletes an object through its virtual destructor and leaves the pointer null.
template <class T>
T*& SafeDelete(T*& p) {
    if (p) {
        delete p;
        p = nullptr;
    }
    return p;
}
// Releases a plain memory block (no destructor) and leaves the pointer null.
template <class T>
void SafeFree(T*& p) {
    if (p) {
        ::operator delete((void*)p);
        p = nullptr;
    }
}

// Holds a sub-dialog made with new on demand; null while none exists. The owner deletes it
// with SafeDelete(holder.m_pDlg) as soon as it returns.
template <class T>
struct cDlgPtr {
    T* m_pDlg = nullptr;
    T* operator->() const { return m_pDlg; }
    explicit operator bool() const { return m_pDlg != nullptr; }
};

struct cRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    void Set(int32_t l, int32_t t, int32_t r, int32_t b) { left = l; top = t; right = r; bottom = b; }
    int32_t Width() const { return right - left + 1; }   // both bounds inclusive
    int32_t Height() const { return bottom - top + 1; }
};
