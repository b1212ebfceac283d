// The scripted input source and its scripts.
#include "game/shell/scripted_input.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

// Codes outside 0 to 255 and ids outside 0 to 15 are ignored by the setters and read as not held
// or not plugged in.
static bool ValidKey(int k) { return k >= 0 && k < cScriptedInput::kKeys; }
static bool ValidJoy(int id) { return id >= 0 && id < cScriptedInput::kJoysticks; }

bool cScriptedInput::KeyHeld(int nVirtKey) {
    if (!ValidKey(nVirtKey)) return false;
    // A key set by SetKey counts on every frame; otherwise a hold counts when the frame lies in
    // its range, both ends included.
    if (m_bKey[nVirtKey]) return true;
    for (const HOLD& h : m_vHold)
        if (h.nVirtKey == nVirtKey && m_nFrame >= h.nFirst && m_nFrame <= h.nLast) return true;
    return false;
}

bool cScriptedInput::ReadJoystick(int nId, JOYSTATE* lpState) {
    // Counted before the checks, so reads of a missing or invalid joystick are counted too.
    m_nJoyReads++;
    if (!ValidJoy(nId) || !m_bJoyPresent[nId]) return false;
    // lpState may be null to ask only whether the joystick is there.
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

void cScriptedInput::AddHolds(const std::vector<INPUTHOLD>& holds, int nOffset) {
    for (const INPUTHOLD& h : holds)
        for (int k : h.keys) AddHold(h.first + nOffset, h.last + nOffset, k);
}

namespace {
struct KEYNAME {
    const char* name;
    int code;
};
const KEYNAME kKeys[] = {
    {"left", vk::Left}, {"right", vk::Right}, {"up", vk::Up}, {"down", vk::Down}, {"space", vk::Space},
    {"f1", vk::F1},     {"f2", vk::F2},       {"f3", vk::F3}, {"z", vk::Z},       {"x", vk::X},
    {"c", vk::C},       {"v", vk::V},         {"a", vk::A},   {"s", vk::S},       {"d", vk::D},
    {"f", vk::F},
};

bool ParseFrame(const std::string& s, int& out) {
    // At most nine digits, so atoi always fits in an int; signs and blanks are refused by the
    // digit check.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!isdigit((unsigned char)c)) return false;
    out = atoi(s.c_str());
    return true;
}
}  // namespace

bool ParseInputScript(const std::string& text, std::vector<INPUTHOLD>& holds, std::string& err) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        lineNo++;
        // Text after '#' is dropped and commas, tabs and carriage returns become blanks, so "70-71
        // left, x" splits into three words; a line left empty is skipped.
        size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        for (char& c : raw)
            if (c == ',' || c == '\t' || c == '\r') c = ' ';
        std::istringstream words(raw);
        std::string range;
        if (!(words >> range)) continue;
        auto fail = [&](const std::string& why) {
            err = "input script line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        INPUTHOLD h;
        size_t dash = range.find('-');
        if (dash == std::string::npos) {
            if (!ParseFrame(range, h.first)) return fail("\"" + range + "\" is not a frame or a frame range");
            h.last = h.first;
        } else if (!ParseFrame(range.substr(0, dash), h.first) || !ParseFrame(range.substr(dash + 1), h.last) ||
                   h.last < h.first) {
            return fail("\"" + range + "\" is not a frame range");
        }
        std::string key;
        while (words >> key) {
            // Key names are matched without regard to case.
            for (char& c : key) c = (char)tolower((unsigned char)c);
            const KEYNAME* k = nullptr;
            for (const KEYNAME& n : kKeys)
                if (key == n.name) k = &n;
            // On an error, holds keeps the lines read before the failing one.
            if (!k) return fail("unknown key \"" + key + "\"");
            h.keys.push_back(k->code);
        }
        // A frame or range with no key after it is refused.
        if (h.keys.empty()) return fail("no key named");
        holds.push_back(h);
    }
    return true;
}
