#include "core/shared/KeyFilters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using orv::KeyTarget;

const KeyTarget kEmpty = KeyTarget::TextBox("", 0);

TEST(KeyFilters, EditingKeysAndDigitsPassEveryFilter) {
    // A text box that already holds "." and "-", caret at the end.
    const KeyTarget full = KeyTarget::TextBox("-1.5", 0);
    for (int key : std::initializer_list<int>{8, 9, 13, '0', '5', '9'}) {
        EXPECT_EQ(orv::KeyFilterDigits(key), key);
        EXPECT_EQ(orv::KeyFilterDecimal(key), key);
        EXPECT_EQ(orv::KeyFilterUnsignedNumber(key, full), key);
        EXPECT_EQ(orv::KeyFilterSignedNumber(key, full), key);
        EXPECT_EQ(orv::KeyFilterArchitectural(key, full), key);
    }
}

TEST(KeyFilters, LettersPlusAndCommaAreSwallowedByAll) {
    for (int key : std::initializer_list<int>{'a', 'Z', 'e', 'E', '+', ',', '*', 0x00E9, 127}) {
        EXPECT_EQ(orv::KeyFilterDigits(key), 0) << key;
        EXPECT_EQ(orv::KeyFilterDecimal(key), 0) << key;
        EXPECT_EQ(orv::KeyFilterUnsignedNumber(key, kEmpty), 0) << key;
        EXPECT_EQ(orv::KeyFilterSignedNumber(key, kEmpty), 0) << key;
        EXPECT_EQ(orv::KeyFilterArchitectural(key, kEmpty), 0) << key;
    }
}

TEST(KeyFilters, DecimalPoint) {
    EXPECT_EQ(orv::KeyFilterDigits('.'), 0);
    EXPECT_EQ(orv::KeyFilterDecimal('.'), '.');  // a second "." too: it does not look at the text
    const KeyTarget withPoint = KeyTarget::TextBox("1.5", 0);
    EXPECT_EQ(orv::KeyFilterUnsignedNumber('.', withPoint), 0);
    EXPECT_EQ(orv::KeyFilterUnsignedNumber('.', KeyTarget::TextBox("15", 0)), '.');
    // The whole text 1.5 selected: still refused, the test looks at the whole text.
    EXPECT_EQ(orv::KeyFilterUnsignedNumber('.', KeyTarget::TextBox("1.5", 3)), 0);
    EXPECT_EQ(orv::KeyFilterSignedNumber('.', KeyTarget::TextBox("1.5", 3)), 0);
    EXPECT_EQ(orv::KeyFilterUnsignedNumber('-', kEmpty), 0);
}

TEST(KeyFilters, MinusSign) {
    EXPECT_EQ(orv::KeyFilterSignedNumber('-', kEmpty), '-');
    EXPECT_EQ(orv::KeyFilterSignedNumber('-', KeyTarget::TextBox("-3", 0)), 0);
    EXPECT_EQ(orv::KeyFilterSignedNumber('-', KeyTarget::TextBox("-3", 1)), 0);
    EXPECT_EQ(orv::KeyFilterSignedNumber('-', KeyTarget::TextBox("-3", 2)), '-');  // whole text selected
    EXPECT_EQ(orv::KeyFilterSignedNumber('-', KeyTarget::TextBox("3", 0)), '-');   // caret not checked
    // A grid cell counts as selected as a whole: the minus is always accepted.
    EXPECT_EQ(orv::KeyFilterSignedNumber('-', KeyTarget::GridCell("-3")), '-');
    EXPECT_EQ(orv::KeyFilterSignedNumber('-', KeyTarget::GridCell("")), '-');
    // Selection counted in characters, not bytes.
    EXPECT_FALSE(orv::HasMinusSign(KeyTarget::TextBox("-3\xC2\xB0", 3)));
    EXPECT_TRUE(orv::HasMinusSign(KeyTarget::TextBox("-3\xC2\xB0", 2)));
}

TEST(KeyFilters, ArchitecturalAcceptsAFeetInchTextKeyByKey) {
    for (char c : std::string("5'-6 1/2\"")) EXPECT_EQ(orv::KeyFilterArchitectural(c), c) << c;
    EXPECT_EQ(orv::KeyFilterArchitectural('.'), '.');
}

// A paste is typed through the filter character by character: the first on the box's text and selection,
// each next on the text the ones before left. One refused character refuses it all.
TEST(TypeThroughFilter, TakesWhatCouldBeTypedAndNothingElse) {
    const orv::KeyFilter signedNumber = &orv::KeyFilterSignedNumber;
    const orv::KeyFilter unsignedNumber = &orv::KeyFilterUnsignedNumber;
    const orv::KeyFilter digits = [](int k, const KeyTarget&) { return orv::KeyFilterDigits(k); };
    const struct {
        const orv::KeyFilter* filter;
        const char* text;
        int selStart, selLength;
        const char* pasted;
        const char* taken;  // nullptr: refused
    } cases[] = {
        {&signedNumber, "", 0, 0, "-12.5", "-12.5"},
        {&signedNumber, "7", 0, 1, "-3", "-3"},      // replaces the whole text, minus and all
        {&signedNumber, "-7", 2, 0, "-3", nullptr},   // a second minus
        {&signedNumber, "1.5", 3, 0, ".2", nullptr},  // a second point
        {&signedNumber, "", 0, 0, "2..5", nullptr},
        {&signedNumber, "", 0, 0, "abc", nullptr},
        {&signedNumber, "", 0, 0, "inf", nullptr},
        {&signedNumber, "", 0, 0, "1e309", nullptr},
        {&signedNumber, "", 0, 0, "1\t2", nullptr},  // control characters are not typed
        {&signedNumber, "", 0, 0, "1\xC2\xB0", nullptr},
        {&unsignedNumber, "", 0, 0, "-3", nullptr},
        {&unsignedNumber, "12", 1, 0, "5", "5"},
        {&digits, "", 0, 0, "2.6", nullptr},
        {&digits, "", 0, 0, "26", "26"},
    };
    for (const auto& c : cases) {
        const auto taken = orv::TypeThroughFilter(*c.filter, c.text, c.selStart, c.selLength, c.pasted);
        if (c.taken) {
            ASSERT_TRUE(taken.has_value()) << c.text << " + " << c.pasted;
            EXPECT_EQ(*taken, c.taken);
        } else {
            EXPECT_FALSE(taken.has_value()) << c.text << " + " << c.pasted;
        }
    }
    // The selection is counted in characters, not bytes.
    EXPECT_EQ(orv::TypeThroughFilter(signedNumber, "30\xC2\xB0", 0, 3, "-5").value_or("refused"), "-5");
}

// The room the box has left bounds what is typed: a longer paste is cut there first (what is cut is not
// judged), and with no room nothing is taken. Characters that take several bytes are refused wherever they
// stand in the part taken.
TEST(TypeThroughFilter, TakesNoMoreThanTheRoomLeft) {
    const orv::KeyFilter signedNumber = &orv::KeyFilterSignedNumber;
    const struct {
        const char* text;
        int selStart, selLength;
        const char* pasted;
        std::size_t room;
        const char* taken;  // nullptr: refused
    } cases[] = {
        {"", 0, 0, "-12.5", 5, "-12.5"},
        {"", 0, 0, "-12.5", 3, "-12"},
        {"", 0, 0, "12.5.5", 4, "12.5"},
        {"", 0, 0, "12.5.5", 5, nullptr},  // the second point lies in the part taken
        {"1", 1, 0, "23abc", 2, "23"},
        {"1", 1, 0, "2\xC2\xB0", 2, nullptr},  // the degree sign's first byte is in the part taken
        {"1", 1, 0, "2", 0, nullptr},
        {"", 0, 0, "", 4, nullptr},
    };
    for (const auto& c : cases) {
        const auto taken = orv::TypeThroughFilter(signedNumber, c.text, c.selStart, c.selLength, c.pasted, c.room);
        if (c.taken) {
            ASSERT_TRUE(taken.has_value()) << c.pasted << " in " << c.room;
            EXPECT_EQ(*taken, c.taken);
        } else {
            EXPECT_FALSE(taken.has_value()) << c.pasted << " in " << c.room;
        }
    }
    // A million digits in a room of 32,767: the room's worth.
    const auto full = orv::TypeThroughFilter(signedNumber, "-", 1, 0, std::string(1000000, '7'), 32767);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(*full, std::string(32767, '7'));
}

TEST(IsValidLength, ReadsAsFeet) {
    EXPECT_TRUE(orv::IsValidLength("5'-6 1/2\""));
    EXPECT_TRUE(orv::IsValidLength("12"));
    EXPECT_TRUE(orv::IsValidLength("  12  "));
    EXPECT_FALSE(orv::IsValidLength("abc"));
    EXPECT_FALSE(orv::IsValidLength(""));
    EXPECT_FALSE(orv::IsValidLength("5'6"));
    EXPECT_FALSE(orv::IsValidLength("1/0"));
}

}  // namespace
