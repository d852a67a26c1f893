#include "core/shared/KeyFilters.h"

#include <algorithm>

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

std::optional<std::string> TypeThroughFilter(const KeyFilter& filter, std::string_view text, int selStart,
                                             int selLength, std::string_view pasted, std::size_t room) {
    // Byte offset of a character position of the box's text.
    auto byteOffset = [&](int chars) {
        std::size_t i = 0;
        for (int n = 0; i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                if (n == chars) break;
                ++n;
            }
        }
        return i;
    };
    // Bytes beyond the room are characters beyond it too: a character that takes several bytes is refused
    // below wherever it stands.
    pasted = pasted.substr(0, room);
    if (pasted.empty()) return std::nullopt;
    const std::size_t from = byteOffset(std::max(0, selStart));
    const std::size_t to = std::max(from, byteOffset(std::max(0, selStart) + std::max(0, selLength)));
    // The text each character is judged on, the caret after what has been typed so far; each character is
    // inserted in place, never the whole text rebuilt for it.
    std::string current = std::string(text.substr(0, from)) + std::string(text.substr(to));
    std::size_t caret = from;
    std::string inserted;
    inserted.reserve(pasted.size());
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const int c = static_cast<unsigned char>(pasted[i]);
        if (c < 32 || c >= 127) return std::nullopt;
        const KeyTarget target = i == 0 ? KeyTarget::TextBox(text, selLength) : KeyTarget::TextBox(current, 0);
        const int passed = filter(c, target);
        if (passed < 32 || passed >= 127) return std::nullopt;
        inserted.push_back(static_cast<char>(passed));
        current.insert(caret++, 1, static_cast<char>(passed));
    }
    return inserted;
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
