#pragma once
// The desk calculator's help topics, the form in which a topic is read aloud, and the way back from a
// word being spoken to the characters shown on screen.
//
// Topic texts separate paragraphs with two carriage returns and lines with CR LF; they are plain
// ASCII, so a character position is a byte position.
#include <optional>
#include <string>
#include <vector>

namespace orv {

// Topics 1 to 7 have a title and a text, 8 to 19 are empty; any other number leaves both as they
// were and returns false.
bool GetHelpTopic(int topic, std::string& title, std::string& text);

// A text changed for speech, with the source position of every character.
struct SpokenText {
    std::string text;
    std::vector<std::size_t> source;  // source[i]: the position in the topic text that character i stands for
};

// The spoken form: CR LF becomes ":::", "^" " TO THE POWER ", "'/'" "SLASH", "/" " OVER ",
// "'.'" " PERIOD ", "'='" " EQUAL ", "'-'" " DASH ", in that order.
SpokenText SpokenForm(const std::string& text);

// The text as the help window shows it: every line break (CR LF, or a lone CR) is one new line.
struct ShownText {
    std::string text;
    std::vector<std::size_t> position;  // position[i]: where character i of the topic text is shown
};
ShownText ShownForm(const std::string& text);

// What is handed to the voice for a topic: title, " :::: ", spoken form.
std::string UtteranceFor(const std::string& title, const std::string& text);

struct TextRange {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// The shown characters of the word at position (0-based) and length in UtteranceFor(title, text);
// nothing for a word in the title or the separator, or outside the utterance.
std::optional<TextRange> ShownRangeOfSpokenWord(const std::string& title, const std::string& text,
                                                std::size_t position, std::size_t length);

}  // namespace orv
