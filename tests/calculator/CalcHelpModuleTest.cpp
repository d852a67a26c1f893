/*
 * These tests pin down the calculator help module. GetHelpTopic fills the title and text for
 * topics 1 to 7, clears both for 8 to 19, and returns false outside 1 to 19. SpokenForm rewrites
 * symbols and line breaks into words for speech, and ShownForm turns line breaks into newlines for
 * display. UtteranceFor joins the title and text into one spoken string, and
 * ShownRangeOfSpokenWord maps a spoken character range back onto the shown text. The later tests
 * check that mapping word by word and for every character of every topic.
 */
#include "calculator/CalcHelpModule.h"

#include <gtest/gtest.h>

namespace {

using orv::TextRange;

TEST(CalcHelp, TopicsHaveTheirTitlesAndOthersAreEmptyOrUntouched) {
    const char* titles[] = {"Overview", "Calculator Capabilities", "Mode Settings", "Display Modes",
                            "Angle Specification Modes", "Numeric keys", "Arithmetic Operation keys"};
    for (int topic = 1; topic <= 7; ++topic) {
        std::string title, text;
        EXPECT_TRUE(orv::GetHelpTopic(topic, title, text));
        EXPECT_EQ(title, titles[topic - 1]);
        EXPECT_FALSE(text.empty());
        for (unsigned char c : text) EXPECT_LT(c, 128) << topic;  // positions are characters
    }
    // Topics 8 to 19 still report success but empty both outputs; the outputs start as "x" and
    // "y", so a call that left them alone would fail.
    for (int topic = 8; topic <= 19; ++topic) {
        std::string title = "x", text = "y";
        EXPECT_TRUE(orv::GetHelpTopic(topic, title, text));
        EXPECT_EQ(title, "");
        EXPECT_EQ(text, "");
    }
    // Out-of-range topics, including negatives, return false and leave both outputs exactly as
    // passed in.
    for (int topic : {0, 20, 21, -1}) {
        std::string title = "kept", text = "kept too";
        EXPECT_FALSE(orv::GetHelpTopic(topic, title, text));
        EXPECT_EQ(title, "kept");
        EXPECT_EQ(text, "kept too");
    }
    std::string title, text;
    orv::GetHelpTopic(5, title, text);
    // The exact text pins CR LF after each heading, a bare CR CR between items, and the trailing
    // space after the last sentence.
    EXPECT_EQ(text,
              "a.) DEGREE mode:\r\nUse this mode to specify the unit of angular measurement as degrees.\r\r"
              "b.) RADIAN mode:\r\nUse this mode to specify the unit of angular measurement as radians.\r\r"
              "c.) GRADIAN mode:\r\nUse this mode to specify the unit of angular measurement as gradians. ");
    // The help describes the program's own display rules.
    orv::GetHelpTopic(4, title, text);
    EXPECT_NE(text.find("0.0001"), std::string::npos);
    EXPECT_EQ(text.find("10 billion"), std::string::npos);
}

TEST(CalcHelp, SpokenFormReplacesInOrder) {
    const struct {
        const char* text;
        const char* spoken;
    } cases[] = {
        {"a\r\nb", "a:::b"},
        {"x^y", "x TO THE POWER y"},
        {"'/' and 1/y", "SLASH and 1 OVER y"},
        {"Press '.' now", "Press  PERIOD  now"},
        {"'=' '-' 5-3", " EQUAL   DASH  5-3"},
        {"para\r\rnext", "para\r\rnext"},
    };
    // Quoted and bare symbols are replaced differently: "'/'" becomes "SLASH" with no spaces,
    // while the bare "/" in "1/y" becomes " OVER ". "'.'", "'='" and "'-'" gain spaces on both
    // sides, so neighbouring spaces double. A bare "-" as in "5-3" stays, and a lone CR pair is
    // left unchanged.
    for (const auto& c : cases) EXPECT_EQ(orv::SpokenForm(c.text).text, c.spoken) << c.text;
}

// A word event names characters of the spoken text; the highlight must land on the same word as
// shown, also after line breaks (one shown character for CR LF, three spoken) and replaced symbols.
TEST(CalcHelp, SpokenWordsMapBackToTheShownText) {
    const std::string title = "Overview";
    const std::string text = "One two\r\nthree 1/y four\r\rfive '.' six";
    const std::string shown = orv::ShownForm(text).text;
    // CR LF becomes one newline and each lone CR becomes a newline, while quoted symbols stay as
    // written.
    ASSERT_EQ(shown, "One two\nthree 1/y four\n\nfive '.' six");
    const std::string utterance = orv::UtteranceFor(title, text);
    auto wordAt = [&](const std::string& word) {
        // The search starts at the text's part of the utterance (title length plus six), so a word
        // that also appears in the title is not found there.
        const auto at = utterance.find(word, title.size() + 6);
        EXPECT_NE(at, std::string::npos) << word;
        return orv::ShownRangeOfSpokenWord(title, text, at, word.size());
    };
    auto shownWord = [&](const std::optional<TextRange>& r) {
        return r ? shown.substr(r->start, r->length) : std::string("<none>");
    };
    EXPECT_EQ(shownWord(wordAt("One")), "One");
    EXPECT_EQ(shownWord(wordAt("three")), "three");
    // The spoken " OVER " maps back to the single "/" it replaced.
    EXPECT_EQ(shownWord(wordAt("OVER")), "/");
    EXPECT_EQ(shownWord(wordAt("four")), "four");
    EXPECT_EQ(shownWord(wordAt("five")), "five");
    // The whole " PERIOD " replacement maps to one shown character, the opening quote of "'.'".
    EXPECT_EQ(shownWord(wordAt("PERIOD")), "'");
    EXPECT_EQ(shownWord(wordAt("six")), "six");
    // Words of the title and the separator are not in the text.
    EXPECT_FALSE(orv::ShownRangeOfSpokenWord(title, text, 0, 8));
    // Four characters starting two past the title lie in the separator.
    EXPECT_FALSE(orv::ShownRangeOfSpokenWord(title, text, title.size() + 2, 4));
    // Past the end, or empty.
    EXPECT_FALSE(orv::ShownRangeOfSpokenWord(title, text, utterance.size() + 3, 2));
    EXPECT_FALSE(orv::ShownRangeOfSpokenWord(title, text, title.size() + 6, 0));
    // A word whose length runs past the end stops at the last character.
    const auto tail = orv::ShownRangeOfSpokenWord(title, text, utterance.size() - 3, 50);
    ASSERT_TRUE(tail);
    EXPECT_EQ(shown.substr(tail->start, tail->length), "six");
}

TEST(CalcHelp, EveryCharacterOfEveryTopicMapsInsideTheShownText) {
    for (int topic = 1; topic <= 7; ++topic) {
        std::string title, text;
        orv::GetHelpTopic(topic, title, text);
        const std::string utterance = orv::UtteranceFor(title, text);
        const std::string shown = orv::ShownForm(text).text;
        // Each spoken character from the start of the text to the end, including those inside
        // inserted words such as " TO THE POWER ", must map to a range that ends within the shown
        // text.
        for (std::size_t p = title.size() + 6; p < utterance.size(); ++p) {
            const auto r = orv::ShownRangeOfSpokenWord(title, text, p, 1);
            ASSERT_TRUE(r) << topic << " " << p;
            EXPECT_LE(r->start + r->length, shown.size());
        }
    }
}

}  // namespace
