#pragma once
// The calculator's keyboard: which keypad key a key press stands for, and the keypad's keyword keys
// with the operator symbol lit before them and the word spoken after them.

#include <span>
#include <string_view>

namespace orv {

// What a key press does: press a keypad key (by its control name, "key_0", "key_plus", ...), show a
// page of the key tabs, or nothing.
struct KeyPressTarget {
    enum class Kind { None, Key, Tab };
    Kind kind = Kind::None;
    std::string_view control;  // Kind::Key
    int tab = -1;              // Kind::Tab: 0..3
    bool operator==(const KeyPressTarget&) const = default;
};

// Shift states as the keyboard reports them: 1 Shift, 2 Ctrl, 4 Alt (0 none).
inline constexpr int kShiftMask = 1;

// Maps a Windows-style virtual key code and shift state onto a keypad key (pure, first match wins).
KeyPressTarget KeyCodeToTarget(int keyCode, int shift);

// A keypad key that sends a keyword to ProcessKey.
struct KeypadKey {
    std::string_view control;    // "key_plus"
    std::string_view keyword;    // "+"
    std::string_view indicator;  // symbol for ShowOperator before the key; used when hasIndicator
    bool hasIndicator = false;
    std::string_view spoken;     // word for SpeakText after the key; used when hasSpoken
    bool hasSpoken = false;
};

std::span<const KeypadKey> KeypadKeywordKeys();
const KeypadKey* FindKeypadKey(std::string_view control);

}  // namespace orv
