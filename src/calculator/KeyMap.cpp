/*
 * Turns key presses into keypad actions and holds the keypad's table of keyword keys.
 * KeyCodeToTarget is a chain of tests on the key code. The first test that matches decides, and an
 * unmatched code gives a None target; the shift state matters only to the tests that check it. The
 * key table is a fixed array built with three helpers, K, KS and KIS, which differ only in which
 * of the indicator and spoken flags they set. FindKeypadKey and KeypadKeywordKeys read that array
 * and hand out pointers and spans into it, which stay valid for the whole run.
 */
#include "calculator/KeyMap.h"

#include <array>

namespace orv {

namespace {

// Indexed by digit value, so the code minus 48 (top row) or minus 96 (numeric pad) picks the
// control: 51 gives index 3, "key_3".
constexpr std::array<std::string_view, 10> kDigitControls = {"key_0", "key_1", "key_2", "key_3", "key_4",
                                                             "key_5", "key_6", "key_7", "key_8", "key_9"};

// The tab field stays -1 for a key target, since only Tab targets use it.
KeyPressTarget Key(std::string_view control) { return {KeyPressTarget::Kind::Key, control, -1}; }

}  // namespace

KeyPressTarget KeyCodeToTarget(int keyCode, int shift) {
    // The shift state must equal the mask exactly. Shift with Ctrl (3) counts as neither shifted
    // nor unshifted, so 189 then maps to nothing, while 54, 56 and 187 take their unshifted keys.
    const bool unshifted = shift == 0;
    const bool shifted = shift == kShiftMask;
    switch (keyCode) {
        // These six top-row codes give a digit only with no modifier held. With any modifier they
        // leave the switch, no later test matches them, and the press does nothing.
        case 48: case 49: case 50: case 53: case 55: case 57:
            if (unshifted) return Key(kDigitControls[static_cast<std::size_t>(keyCode - 48)]);
            break;
        default: break;
    }
    // 51 and 52 give their digit whatever the shift state.
    if (keyCode == 51 || keyCode == 52) return Key(kDigitControls[static_cast<std::size_t>(keyCode - 48)]);
    if (keyCode == 54) return Key(shifted ? "key_exp" : "key_6");  // Shift+6 is the caret
    if (keyCode == 56) return Key(shifted ? "key_multiply" : "key_8");
    if (keyCode >= 96 && keyCode <= 105) return Key(kDigitControls[static_cast<std::size_t>(keyCode - 96)]);
    if (keyCode == 110 || keyCode == 190) return Key("key_dot");
    if (keyCode == 46) return Key("key_AC");
    if (keyCode == 8) return Key("key_Ers");
    if (keyCode == 27) return Key("key_C");
    if (keyCode == 13 || keyCode == 108) return Key("key_equal");
    if (keyCode == 187) return Key(shifted ? "key_plus" : "key_equal");
    if (keyCode == 43 || keyCode == 107) return Key("key_plus");
    if (keyCode == 191 || keyCode == 111) return Key("key_divide");
    if (keyCode == 106) return Key("key_multiply");
    if (keyCode == 109) return Key("key_minus");
    if (keyCode == 189 && unshifted) return Key("key_minus");
    if (keyCode == 119) return Key("key_exp");
    if (keyCode == 120) return Key("key_PI");
    // 112 to 115 select tab pages 0 to 3 instead of pressing a key.
    if (keyCode >= 112 && keyCode <= 115) return {KeyPressTarget::Kind::Tab, {}, keyCode - 112};
    if (keyCode == 38) return Key("key_Xy");
    return {};
}

namespace {

// K sets neither flag, KS sets the spoken flag and KIS sets both. The flag, not an empty text,
// tells whether a field is used, so "key_AC" has its indicator flag set with an empty symbol.
constexpr KeypadKey K(std::string_view control, std::string_view keyword) { return {control, keyword, {}, false, {}, false}; }
constexpr KeypadKey KS(std::string_view control, std::string_view keyword, std::string_view spoken) {
    return {control, keyword, {}, false, spoken, true};
}
constexpr KeypadKey KIS(std::string_view control, std::string_view keyword, std::string_view indicator,
                        std::string_view spoken) {
    return {control, keyword, indicator, true, spoken, true};
}

// key_equal and key_PM speak in their own way (see CalcEngine::ClickKey); they are listed for their
// keyword only.
constexpr std::array kKeys = {
    KS("key_0", "0", "0"), KS("key_1", "1", "1"), KS("key_2", "2", "2"), KS("key_3", "3", "3"),
    KS("key_4", "4", "4"), KS("key_5", "5", "5"), KS("key_6", "6", "6"), KS("key_7", "7", "7"),
    KS("key_8", "8", "8"), KS("key_9", "9", "9"),
    KS("key_dot", "dot", "."),
    KIS("key_plus", "+", "+", "+"),
    KIS("key_minus", "-", "-", "minus"),
    KIS("key_multiply", "*", "x", "times"),
    KIS("key_divide", "/", "\xC3\xB7", "divided by"),
    K("key_equal", "="),
    KS("key_exp", "exp", "exponent"),
    KS("key_PI", "PI", "pi"),
    KIS("key_AC", "AC", "", ""),
    KS("key_C", "C", ""),
    K("key_PM", "pm"),
    K("key_Ers", "ers"),
    KS("key_Mr", "mo", "memory recall"),
    K("key_Asex", "asex"),
    KS("key_Tan", "tan", "tangent"), KS("key_Sin", "sin", "sine"), KS("key_Cos", "cos", "cosine"),
    KS("key_Sqr", "sqr", "squared"),
    KS("key_iTan", "iTan", "inverse tangent"), KS("key_iSin", "iSin", "inverse sine"),
    KS("key_iCos", "iCos", "inverse cosine"),
    KIS("key_Xy", "xy", "^", "to the power"),
    KS("key_Root", "root", "root"),
    K("key_Kout", "ko"),
    K("key_Frc", "frc"),
    K("key_Sexa", "sexa"),
    KS("key_Sqrt", "sqrt", "square root"),
    KS("key_Rcp", "rcp", "reciprocal"),
    KS("key_Cubt", "cubt", "cube root"),
    KS("key_Cube", "cube", "cube"),
    KS("key_Log", "log", "log"),
    KS("key_Ln", "ln", "ln"),
    K("com_Random", "rand"),
    KS("key_aLn", "aln", "anti ln"),
    KS("key_aLog", "alog", "anti log"),
    K("key_XtoY", "x-y"),
    K("key_XtoK", "xk"),
    K("key_Cnst", "cnst"),
    KS("key_Fact", "fact", "factorial"),
    KS("key_Tanh", "tanh", "hyperbolic tangent"), KS("key_Sinh", "sinh", "hyperbolic sine"),
    KS("key_Cosh", "cosh", "hyperbolic cosine"),
    KS("key_ArcTanh", "itanh", "inverse hyperbolic tangent"),
    KS("key_ArcSinh", "isinh", "inverse hyperbolic sine"),
    KS("key_ArcCosh", "icosh", "inverse hyperbolic cosine"),
    K("key_Data", "data"), K("key_Dtn", "dtn"), K("key_Dts", "dts"), K("key_Sqr1", "sqr1"),
    K("key_Sqr2", "sqr2"), K("key_Ave", "ave"), K("key_Strd0", "strd0"), K("key_Strd1", "strd1"),
};

}  // namespace

// A span over the static table, in the order it is listed.
std::span<const KeypadKey> KeypadKeywordKeys() { return kKeys; }

const KeypadKey* FindKeypadKey(std::string_view control) {
    // Linear search: the first entry with that control wins, and an unknown control gives nullptr.
    for (const auto& key : kKeys)
        if (key.control == control) return &key;
    return nullptr;
}

}  // namespace orv
