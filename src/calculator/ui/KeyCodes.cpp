#include "calculator/ui/KeyCodes.h"

namespace orv {

VirtualKey ToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    const bool pad = modifiers & Qt::KeypadModifier;

    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return {pad ? 96 + (qtKey - Qt::Key_0) : 48 + (qtKey - Qt::Key_0), shift};
    if (pad) {
        switch (qtKey) {
            case Qt::Key_Period:
            case Qt::Key_Comma:  // the pad's decimal key under some layouts
            case Qt::Key_Delete: return {110, shift};
            case Qt::Key_Asterisk: return {106, shift};
            case Qt::Key_Plus: return {107, shift};
            case Qt::Key_Minus: return {109, shift};
            case Qt::Key_Slash: return {111, shift};
            case Qt::Key_Enter:
            case Qt::Key_Return: return {13, shift};
            // Num Lock off: the pad's digit keys move the cursor; they still mean their digits.
            case Qt::Key_Insert: return {96, shift};
            case Qt::Key_End: return {97, shift};
            case Qt::Key_Down: return {98, shift};
            case Qt::Key_PageDown: return {99, shift};
            case Qt::Key_Left: return {100, shift};
            case Qt::Key_Clear: return {101, shift};
            case Qt::Key_Right: return {102, shift};
            case Qt::Key_Home: return {103, shift};
            case Qt::Key_Up: return {104, shift};
            case Qt::Key_PageUp: return {105, shift};
            default: break;
        }
    }
    switch (qtKey) {
        // The shifted characters of the top row and the equals key arrive as their own keys.
        case Qt::Key_NumberSign: return {51, shift | 1};
        case Qt::Key_Dollar: return {52, shift | 1};
        case Qt::Key_AsciiCircum: return {54, shift | 1};
        case Qt::Key_Asterisk: return {56, shift | 1};
        case Qt::Key_Plus: return {187, shift | 1};
        case Qt::Key_Equal: return {187, shift};
        case Qt::Key_Period: return {190, shift};
        case Qt::Key_Slash: return {191, shift};
        // Shift with the point and the slash keys: the table takes them in any shift state.
        case Qt::Key_Greater: return {190, shift | 1};
        case Qt::Key_Question: return {191, shift | 1};
        case Qt::Key_Minus: return {189, shift};
        case Qt::Key_Return:
        case Qt::Key_Enter: return {13, shift};
        case Qt::Key_Delete: return {46, shift};
        case Qt::Key_Backspace: return {8, shift};
        case Qt::Key_Escape: return {27, shift};
        case Qt::Key_Up: return {38, shift};
        case Qt::Key_F1: return {112, shift};
        case Qt::Key_F2: return {113, shift};
        case Qt::Key_F3: return {114, shift};
        case Qt::Key_F4: return {115, shift};
        case Qt::Key_F8: return {119, shift};
        case Qt::Key_F9: return {120, shift};
        default: return {0, shift};
    }
}

}  // namespace orv
