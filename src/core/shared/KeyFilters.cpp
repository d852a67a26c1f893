#include "core/shared/KeyFilters.h"

#include "core/shared/ImperialProc.h"

namespace orv {

namespace {

bool IsEditingKey(int k) { return k == kKeyBackspace || k == kKeyTab || k == kKeyEnter; }
bool IsDigit(int k) { return k >= '0' && k <= '9'; }
bool Accepts(int k) { return IsEditingKey(k) || IsDigit(k); }

// Characters, not bytes: the toolkit counts the selection in characters.
int CharacterCount(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool HasPoint(const KeyTarget& t) { return t.Text.find('.') != std::string_view::npos; }

}  // namespace

int KeyFilterDigits(int keyCode) { return Accepts(keyCode) ? keyCode : 0; }

int KeyFilterDecimal(int keyCode) { return Accepts(keyCode) || keyCode == '.' ? keyCode : 0; }

int KeyFilterUnsignedNumber(int keyCode, const KeyTarget& target) {
    if (Accepts(keyCode)) return keyCode;
    if (keyCode == '.' && !HasPoint(target)) return keyCode;
    return 0;
}

int KeyFilterSignedNumber(int keyCode, const KeyTarget& target) {
    if (Accepts(keyCode)) return keyCode;
    if (keyCode == '.' && !HasPoint(target)) return keyCode;
    if (keyCode == '-' && !HasMinusSign(target)) return keyCode;
    return 0;
}

int KeyFilterArchitectural(int keyCode, const KeyTarget&) {
    if (Accepts(keyCode)) return keyCode;
    switch (keyCode) {
    case ' ':
    case '/':
    case '"':
    case '\'':
    case '-':
    case '.':
        return keyCode;
    default:
        return 0;
    }
}

bool HasMinusSign(const KeyTarget& target) {
    if (!target.Text.empty()) {
        const bool wholeSelected = !target.HasSelectionLength || target.SelLength == CharacterCount(target.Text);
        if (wholeSelected) return false;
    }
    return target.Text.find('-') != std::string_view::npos;
}

bool IsValidLength(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    try {
        return ParseLength(text, "FT").IsNumber();
    } catch (...) {
        return false;
    }
}

}  // namespace orv
