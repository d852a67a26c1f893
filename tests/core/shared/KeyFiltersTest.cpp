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
