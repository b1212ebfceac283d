// The scripted input source.
#include "game/shell/scripted_input.h"

static bool ValidKey(int k) { return k >= 0 && k < cScriptedInput::kKeys; }
static bool ValidJoy(int id) { return id >= 0 && id < cScriptedInput::kJoysticks; }

bool cScriptedInput::KeyHeld(int nVirtKey) {
    if (!ValidKey(nVirtKey)) return false;
    if (m_bKey[nVirtKey]) return true;
    for (const HOLD& h : m_vHold)
        if (h.nVirtKey == nVirtKey && m_nFrame >= h.nFirst && m_nFrame <= h.nLast) return true;
    return false;
}

bool cScriptedInput::ReadJoystick(int nId, JOYSTATE* lpState) {
    m_nJoyReads++;
    if (!ValidJoy(nId) || !m_bJoyPresent[nId]) return false;
    if (lpState) *lpState = m_Joy[nId];
    return true;
}

void cScriptedInput::SetKey(int nVirtKey, bool bHeld) {
    if (ValidKey(nVirtKey)) m_bKey[nVirtKey] = bHeld;
}

void cScriptedInput::AddHold(int nFirst, int nLast, int nVirtKey) {
    if (ValidKey(nVirtKey)) m_vHold.push_back({nFirst, nLast, nVirtKey});
}

void cScriptedInput::SetJoystick(int nId, bool bPresent, const JOYSTATE& state) {
    if (!ValidJoy(nId)) return;
    m_bJoyPresent[nId] = bPresent;
    m_Joy[nId] = state;
}

void cScriptedInput::Clear() {
    *this = cScriptedInput();
}
