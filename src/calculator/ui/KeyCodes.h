#pragma once
// The calculator's key table speaks in the classic virtual key codes (48 for the top-row 0, 96 for
// the numeric pad's 0, 187 for the equals key ...) and a shift state (1 Shift, 2 Ctrl, 4 Alt). Qt
// reports the character a key produced instead; this turns one into the other, for a US layout.
#include <Qt>

namespace orv {

struct VirtualKey {
    int code = 0;   // 0: a key the table does not know
    int shift = 0;
};

VirtualKey ToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace orv
