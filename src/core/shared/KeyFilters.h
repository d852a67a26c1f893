#pragma once
// Key filters for text boxes and grid cell editors: each takes the typed character's code and returns
// it to let it through or 0 to swallow it. Backspace (8), tab (9) and enter (13) pass every filter.
// They are plain functions over the key code and the control's text and selection, so every text box
// and grid editor uses the same rules.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;

// The control being typed into: its text and how much of it is selected (in characters, as the toolkit
// counts them). A grid cell has no selection length; it counts as selected as a whole when not empty.
struct KeyTarget {
    std::string_view Text;
    int SelLength = 0;
    bool HasSelectionLength = true;

    static KeyTarget TextBox(std::string_view text, int selLength) { return {text, selLength, true}; }
    static KeyTarget GridCell(std::string_view text) { return {text, 0, false}; }
};

// Digits only (whole numbers).
int KeyFilterDigits(int keyCode);
// Digits and any number of ".".
int KeyFilterDecimal(int keyCode);
// Digits and "." while the control's whole text holds no ".".
int KeyFilterUnsignedNumber(int keyCode, const KeyTarget& target);
// As KeyFilterUnsignedNumber, plus "-" while HasMinusSign(target) is false.
int KeyFilterSignedNumber(int keyCode, const KeyTarget& target);
// Digits and the characters of a feet-inch length: blank, "/", '"', "'", "-", ".".
int KeyFilterArchitectural(int keyCode, const KeyTarget& target = {});

// False when the text is not empty and selected as a whole (the key will replace it all); otherwise
// whether the text contains "-".
bool HasMinusSign(const KeyTarget& target);

// A box's key filter: the typed character's code and the box as it stands; the code to let through or 0.
using KeyFilter = std::function<int(int keyCode, const KeyTarget& target)>;

// A text pasted into a box with a key filter, typed through that filter as keys one character at a time:
// the first judged on the box's text with its selection (selStart, selLength in characters), each next one
// on the text as the ones before left it, with nothing selected. The characters as the filter let them
// through, to be inserted in place of the selection; nothing when the filter refuses any one of them (a
// control character or one beyond ASCII included), so the paste is refused whole.
// `room` is how many characters the box can still hold (its longest text less what stays of it): a longer
// paste is cut there before it is typed, as the box itself would cut it, so the work is bounded by what the
// box holds however long the paste; nothing is taken when there is no room.
std::optional<std::string> TypeThroughFilter(const KeyFilter& filter, std::string_view text, int selStart,
                                             int selLength, std::string_view pasted,
                                             std::size_t room = std::string_view::npos);

// True when the text, blanks at both ends removed, reads as a length in feet.
bool IsValidLength(std::string_view text);

}  // namespace orv
