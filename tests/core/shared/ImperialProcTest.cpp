/*
 * Tests ParseLength, which reads feet-inch text as feet or inches by a case-blind unit string,
 * gives kLengthError for malformed or overflowing text and an unset Value for any other unit. It
 * also tests ClassifyLengthText's shape codes and FormatLength, which writes feet back as symbols
 * or words, rounding the fraction half to even with carries into inches and feet. The word, fmod
 * and gcd helpers that FormatLength's output relies on are checked at the end.
 */
#include "core/shared/ImperialProc.h"
#include "core/shared/Numeric.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <string>

namespace {

using orv::ParseLength;
using orv::Value;

// A bare number is inches, so "6" is 0.5 ft. The inch result must be twelve times the feet result,
// as in "5'-6 1/2\"" = 5 + 6.5/12 ft = 66.5 in.
TEST(ParseLength, AcceptedShapesInFeetAndInches) {
    const struct { const char* text; double feet; } cases[] = {
        {"6", 0.5},
        {"6 1/2", 6.5 / 12},
        {"1/2", 0.5 / 12},
        {"6 1/2\"", 6.5 / 12},
        {"6\"", 0.5},
        {"5'", 5},
        {"5.5'", 5.5},
        {"5'-6", 5.5},
        {"5'-6 1/2\"", 5 + 6.5 / 12},
        {"5'-1/2\"", 5 + 0.5 / 12},
        {"-5'-6\"", -5.5},
        {"5' - 6", 5.5},
        {"5'  -   6", 5.5},
        {" 6", 0.5},
        {"6 5", 0.5},       // what follows the first blank is ignored when there is no slash
        {"6 5\"", 0.5},
        {"1'-6", 1.5},
        {"-6", -0.5},
        {"0", 0},
        {".5", 0.5 / 12},
        {"5'-6  1/2", 5 + 6.5 / 12},
        {"  5'-6\"  ", 5.5},
        {" - 6", -0.5},
        {"- 5'", -5},
        {"-1/2", -0.5 / 12},
        {"-6 1/2\"", -6.5 / 12},
        {"5'-0", 5},
        {"0'-0\"", 0},
        {"5'-.5", 5 + 0.5 / 12},
        {"5 '-6", 5.5},
        {"6 1/ 2", 6.5 / 12},  // each numeric part may have blanks at its ends
        {"5'-6 1", 5.5},       // blank without slash: the rest is not looked at
        {"12'-11 15/16\"", 12 + (11 + 15.0 / 16) / 12},
    };
    for (const auto& c : cases) {
        const Value ft = ParseLength(c.text, "FT");
        ASSERT_TRUE(ft.IsNumber()) << c.text;
        EXPECT_DOUBLE_EQ(ft.Number(), c.feet) << c.text;
        const Value in = ParseLength(c.text, "in");  // unit compared without regard to case
        ASSERT_TRUE(in.IsNumber()) << c.text;
        EXPECT_DOUBLE_EQ(in.Number(), c.feet * 12) << c.text;
    }
    // These compare whole Values, so both the kind and the exact number must match.
    EXPECT_EQ(ParseLength("5'-6 1/2\"", "IN"), Value(66.5));
    EXPECT_EQ(ParseLength("6", "IN"), Value(6.0));
    EXPECT_EQ(ParseLength(" 6", "IN"), Value(6.0));
    EXPECT_EQ(ParseLength("6 5", "IN"), Value(6.0));
}

// Each text below gives kLengthError in both units. Among them are feet and inches with no dash
// between them, a zero denominator, exponent form, a comma decimal and 400 digits.
TEST(ParseLength, TextsThatAreNotLengths) {
    const std::string tooLong(400, '9');
    const std::string cases[] = {
        "5'6\"", "5-6", "\"6", "'5", "1/2/3", "/2", "1/0", "", "-", "   ",
        "abc", "5'6", "5' 6", "5'x-6", "--6", "--5'-6", "1/-2", "5'--6", "5'-6-1", "6-",
        "5'-", "5'-6\"x", "5'-6\" 1/2", "1/2 3", "6\"5", "5\"-6'", "6 1/2 1/4", "1.2.3", "6 x/2",
        "5e2", "'", "\"", "5'-1/0\"", tooLong, "5''", "5'-6'", "6/", "6 /2", "6 1/2/", "5'-6 1/2 1/4",
        "1/2 \"", ".'", "5'-0/0\"", "1,5", "- -6", "5'-6 1/2\"\"",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(ParseLength(text, "FT"), Value(orv::kLengthError)) << "[" << text << "]";
        EXPECT_EQ(ParseLength(text, "IN"), Value(orv::kLengthError)) << "[" << text << "]";
    }
}

// A length that is finite in feet but not in inches is refused in either unit, so no display ever shows it.
TEST(ParseLength, LengthsBeyondTheLargestNumberOfInches) {
    const std::string huge = "1" + std::string(308, '0');  // 1E+308: finite feet, infinite inches
    // A negative sign or an added inch part does not rescue the overflow.
    for (const std::string& text : {huge + "'", huge + "'-6", "-" + huge + "'", huge + "'-0\""}) {
        EXPECT_EQ(ParseLength(text, "FT"), Value(orv::kLengthError)) << text.substr(0, 5);
        EXPECT_EQ(ParseLength(text, "IN"), Value(orv::kLengthError)) << text.substr(0, 5);
    }
    // 1E+307 feet is 1.2E+308 inches: still a number.
    const std::string large = "1" + std::string(307, '0') + "'";
    ASSERT_TRUE(ParseLength(large, "FT").IsNumber());
    // 1E+307 × 12 = 1.2E+308, which is below the largest double (about 1.8E+308).
    EXPECT_DOUBLE_EQ(ParseLength(large, "IN").Number(), 1.2e308);
}

// Blanks around a dash close up in one pass: long runs of them cost no more than other characters.
TEST(ParseLength, LongRunsOfBlanksAroundADashAreLinear) {
    // Closing them up by repeated replacing took 6.9 s for the first size and a minute for the second.
    for (std::size_t blanks : {std::size_t{32766}, std::size_t{100000}}) {
        const std::string before = "5'" + std::string(blanks, ' ') + "-6";
        const std::string after = "5'-" + std::string(blanks, ' ') + "6";
        // Blanks on both sides of the dash, read in inches: 5'-6" = 66 in.
        const std::string both = "5'" + std::string(blanks, ' ') + "-" + std::string(blanks, ' ') + "6\"";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ParseLength(before, "FT"), Value(5.5));
        EXPECT_EQ(ParseLength(after, "FT"), Value(5.5));
        EXPECT_EQ(ParseLength(both, "IN"), Value(66.0));
        // Many dashes with blanks between: still refused, still quickly.
        std::string dashes;
        // blanks/4 repeats of " - ", for example 8191 dashes when blanks is 32766.
        for (std::size_t i = 0; i < blanks / 4; ++i) dashes += " - ";
        EXPECT_EQ(ParseLength("5'" + dashes + "6", "FT"), Value(orv::kLengthError));
        // The timer spans all four parses for one size, so the limit bounds their total.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << blanks;
    }
}

// A unit other than feet or inches gives an unset Value before the text is judged. The caller's
// string is left as it was passed.
TEST(ParseLength, OtherUnitGivesTheEmptyValueAndTheTextStays) {
    EXPECT_TRUE(ParseLength("6", "M").IsUnset());
    EXPECT_TRUE(ParseLength("abc", "").IsUnset());
    std::string text = "5' - 6";
    ParseLength(text, "FT");
    EXPECT_EQ(text, "5' - 6");
}

// The codes fit a bit sum: 1 for a foot mark, 2 for a dash and 4 for an inch mark, so "5'-6\"" is
// 1+2+4 = 7 and "5'6\"" is 1+4 = 5. Texts that fit no shape give kNotALength.
TEST(ParseLength, ClassificationCodes) {
    const struct { const char* text; int code; } cases[] = {
        {"6", 0}, {"6 1/2", 0}, {"6\"", 4}, {"5'", 1}, {"5'-6", 3}, {"5'-6\"", 7}, {"-5'-6\"", 7},
        {"5-6", 2}, {"5'6\"", 5}, {"6-\"", 6}, {"'5", orv::kNotALength}, {"5\"-6'", orv::kNotALength},
        {"5'6", orv::kNotALength}, {"abc", orv::kNotALength},
    };
    for (const auto& c : cases) EXPECT_EQ(orv::ClassifyLengthText(c.text), c.code) << c.text;
    // A dash is valid only with a foot mark, so 2, 5 and 6 are refused, as is the out-of-range
    // 100.
    for (int code : {0, 1, 3, 4, 7}) EXPECT_TRUE(orv::IsValidLengthCode(code));
    for (int code : {2, 5, 6, 100}) EXPECT_FALSE(orv::IsValidLengthCode(code));
}

// The arguments are FormatLength(feet, denominator, style, spoken). Style 0 writes feet and inches
// and style 1 writes all inches, so 5.53125 ft = 66.375 in becomes "5'-6 3/8\"" or "66 3/8\"".
TEST(FormatLength, SymbolsFeetAndInches) {
    const struct { double feet; int style; const char* text; } cases[] = {
        {5.53125, 0, "5'-6 3/8\""},
        {0.03125, 0, "3/8\""},
        {2, 0, "2'-0\""},
        {0, 0, "0\""},
        {-0.5, 0, "-6\""},
        {4.999, 0, "5'-0\""},      // the fraction rounds up to an inch, 12 inches to a foot
        {-0.001, 0, "-0\""},       // the sign is taken before rounding
        {1.5, 0, "1'-6\""},
        {0.5, 0, "6\""},
        {5.03125, 0, "5'-3/8\""},  // no zero inches before a fraction
        {5.5 + 0.5 / 12, 0, "5'-6 1/2\""},
        {10.0 / 12 + 1.0 / 192, 0, "10 1/16\""},
        {5.53125, 1, "66 3/8\""},
        {2, 1, "24\""},
        {0.03125, 1, "3/8\""},
        {5.03125, 1, "60 3/8\""},
        {0.5, 1, "6\""},
        {0, 1, "0\""},
        {-5.53125, 1, "-66 3/8\""},
        {1000, 0, "1000'-0\""},
        // huge lengths are written as plain whole numbers, never in exponent form
        {1e15 + 0.5, 0, "1000000000000000'-6\""},
        {1e20, 0, "100000000000000000000'-0\""},
        {-1e20, 1, "-1200000000000000000000\""},
        {123456789.53125, 1, "1481481474 3/8\""},
    };
    for (const auto& c : cases) EXPECT_EQ(orv::FormatLength(c.feet, 16, c.style, false), c.text) << c.feet;
}

TEST(FormatLength, FractionRoundsHalfToEven) {
    // 1/32 inch is half a sixteenth: 0 is even, so it drops; 3/32 goes to 2/16 = 1/8.
    EXPECT_EQ(orv::FormatLength(1.0 / 32 / 12, 16, 0, false), "0\"");
    EXPECT_EQ(orv::FormatLength(3.0 / 32 / 12, 16, 0, false), "1/8\"");
    EXPECT_EQ(orv::FormatLength(5.0 / 32 / 12, 16, 0, false), "1/8\"");
    // 11 31/32 inches: the fraction reaches 16/16, adds an inch, and 12 inches become a foot.
    EXPECT_EQ(orv::FormatLength((11 + 31.0 / 32) / 12, 16, 0, false), "1'-0\"");
    // 1.99 in: 0.99 × 16 = 15.84 rounds to 16/16, which adds an inch and gives 2".
    EXPECT_EQ(orv::FormatLength(1.0 / 12 + 0.99 / 12, 16, 0, false), "2\"");
    // 11.99 inches: the fraction rounds to 16/16, the inch makes 12, and 12 inches make a foot.
    EXPECT_EQ(orv::FormatLength(11.99 / 12, 16, 0, false), "1'-0\"");
    EXPECT_EQ(orv::FormatLength(-11.99 / 12, 16, 0, false), "-1'-0\"");
    EXPECT_EQ(orv::FormatLength(23.99 / 12, 16, 0, false), "2'-0\"");
    // In style 1 there is no foot carry, so 23.99 in becomes 24".
    EXPECT_EQ(orv::FormatLength(23.99 / 12, 16, 1, false), "24\"");
    EXPECT_EQ(orv::FormatLength(0.999 / 12, 16, 0, false), "1\"");
    // Half steps above a foot are not exact in feet; they still go to the even sixteenth.
    EXPECT_EQ(orv::FormatLength((12 + 1.0 / 32) / 12, 16, 0, false), "1'-0\"");
    EXPECT_EQ(orv::FormatLength((12 + 3.0 / 32) / 12, 16, 0, false), "1'-1/8\"");
    EXPECT_EQ(orv::FormatLength((12 + 5.0 / 32) / 12, 16, 0, false), "1'-1/8\"");
    EXPECT_EQ(orv::FormatLength(-(13 + 11.0 / 32) / 12, 16, 0, false), "-1'-1 3/8\"");
    // Other denominators and a denominator below 1.
    EXPECT_EQ(orv::FormatLength(6.5 / 12, 2, 0, false), "6 1/2\"");
    EXPECT_EQ(orv::FormatLength(6.4 / 12, 0, 0, false), "6\"");
}

// Every length on a grid of half steps (1/32" for sixteenths), as a text reads it and as a 32-bit
// board value gives it, against whole-number arithmetic: a half step goes to the even step.
TEST(FormatLength, HalfStepsGoToTheEvenStepAtAnyLength) {
    // Reference in whole numbers. n is the count of 1/den steps, bumped up when an odd half step
    // lands on an odd n. For den 16 and halfSteps 3: n = 1, which is odd, so n becomes 2, and 2/16
    // reduces by gcd 2 to 1/8.
    auto expected = [](long halfSteps, long den) {
        long n = halfSteps / 2;
        if (halfSteps % 2 != 0 && n % 2 != 0) ++n;
        const long f = n / (den * 12), i = n / den % 12, k = n % den;
        const long g = std::gcd(k, den);
        const std::string fr = k != 0 ? std::to_string(k / g) + "/" + std::to_string(den / g) : "";
        // With no feet, zero inches shows the fraction alone, or 0 when there is none.
        if (f == 0) {
            if (i == 0) return (k == 0 ? "0" : fr) + "\"";
            return std::to_string(i) + (k != 0 ? " " + fr : "") + "\"";
        }
        // With feet, zero inches before a fraction writes just the fraction after the dash, as in
        // 5'-3/8".
        const std::string inch = i != 0 ? std::to_string(i) + (k != 0 ? " " + fr : "") : (k != 0 ? fr : "0");
        return std::to_string(f) + "'-" + inch + "\"";
    };
    int failures = 0;
    for (long den : {2L, 4L, 8L, 16L, 32L}) {
        for (long feet : {0L, 1L, 7L, 99L, 1234L, 99999L}) {
            // h walks every half step in one foot, 2 × den × 12 of them. The text writes whole
            // inches and then h mod 2den over 2den, so den 16 and h 3 give "0'-0 3/32\"".
            for (long h = 0; h < 2 * den * 12; ++h) {
                const long halfSteps = feet * 12 * 2 * den + h;
                const std::string text = std::to_string(feet) + "'-" + std::to_string(h / (2 * den)) + " " +
                                         std::to_string(h % (2 * den)) + "/" + std::to_string(2 * den) + "\"";
                const double parsed = ParseLength(text, "FT").Number();
                const double inches = static_cast<double>(halfSteps) / static_cast<double>(2 * den);
                // The three inputs are the parsed value, its negation and a directly computed
                // value the parser did not produce. At zero, -parsed is -0.0, which is not below
                // 0, so no minus is expected.
                for (double v : {parsed, -parsed, inches / 12}) {
                    const std::string want = (v < 0 ? "-" : "") + expected(halfSteps, den);
                    const std::string got = orv::FormatLength(v, static_cast<int>(den), 0, false);
                    // Only the first ten mismatches are reported, while the count at the end
                    // covers all of them.
                    if (got != want && ++failures <= 10) ADD_FAILURE() << text << " den " << den << ": " << got << ", not " << want;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// Inches read singular after a fraction ("Six and Three-Eighths Inch") and plural for whole counts
// above one. Zero is written as "0 Inch" and a negative length goes in parentheses.
TEST(FormatLength, SpokenForm) {
    const struct { double feet; int style; const char* text; } cases[] = {
        {5.53125, 0, "Five Feet and Six and Three-Eighths Inches"},
        {5.53125, 1, "Sixty Six and Three-Eighths Inches"},
        {6.375 / 12, 0, "Six and Three-Eighths Inch"},
        {0.5, 0, "Six Inches"},
        {1.0 / 12, 0, "One Inch"},
        {1.5, 0, "One Foot and Six Inches"},
        {1.5, 1, "Eighteen Inches"},
        {5.03125, 0, "Five Feet and Three-Eighths Inch"},
        {5.03125, 1, "Sixty and Three-Eighths Inch"},
        {0.03125, 0, "Three-Eighths Inch"},
        {0.5 / 12, 0, "One-Half Inch"},
        {1.0 / 192, 0, "One-Sixteenth Inch"},
        {0, 0, "0 Inch"},
        {2, 1, "Twenty Four Inches"},
        {2, 0, "Two Feet"},
        {1, 0, "One Foot"},
        {-0.5, 0, "(Six Inches)"},
        {1234, 0, "One Thousand Two Hundred Thirty Four Feet"},
    };
    for (const auto& c : cases) EXPECT_EQ(orv::FormatLength(c.feet, 16, c.style, true), c.text) << c.feet;
}

TEST(FormatLength, NonFiniteLengthIsNotShownAsANumber) {
    // A NaN length gives the error text instead of digits.
    EXPECT_EQ(orv::FormatLength(std::nan(""), 16, 0, false), orv::kLengthError);
}

// The word is plural when the numerator exceeds 1 (3/8 reads Eighths, 1/2 reads Half). Compound
// denominators name their last part as an ordinal, as in 21 → "Twenty First".
TEST(LengthWords, FractionWords) {
    const struct { int den, num; const char* text; } cases[] = {
        {8, 3, "Eighths"}, {2, 3, "Halves"}, {2, 1, "Half"}, {64, 1, "Sixty Fourth"}, {16, 1, "Sixteenth"},
        {20, 1, "Twentieth"}, {32, 1, "Thirty Second"}, {28, 1, "Twenty Eighth"}, {12, 1, "Twelfth"},
        {21, 1, "Twenty First"}, {25, 1, "Twenty Fifth"}, {29, 1, "Twenty Ninth"}, {33, 1, "Thirty Third"},
        {80, 1, "Eightieth"}, {15, 2, "Fifteenths"}, {4, 3, "Fourths"}, {100, 1, "One Hundredth"},
    };
    for (const auto& c : cases) EXPECT_EQ(orv::FractionWords(c.den, c.num), c.text) << c.den << "/" << c.num;
}

TEST(LengthWords, NumberWords) {
    EXPECT_EQ(orv::NumberWords(1234, "", ""), "One Thousand Two Hundred Thirty Four");
    // Zero gives an empty text, not "Zero".
    EXPECT_EQ(orv::NumberWords(0, "", ""), "");
    EXPECT_EQ(orv::NumberWords(1000005, "", ""), "One Million Five");
    EXPECT_EQ(orv::NumberWords(100000, "", ""), "One Hundred Thousand");
    EXPECT_EQ(orv::NumberWords(5.05, "", ""), "Five Point Five");
    // The unit gets an "s" unless the amount is exactly one.
    EXPECT_EQ(orv::NumberWords(2, "Dollar", ""), "Two Dollars");
    EXPECT_EQ(orv::NumberWords(1, "Dollar", ""), "One Dollar");
    EXPECT_EQ(orv::NumberWords(1.25, "", "Cent"), "One Hundred Twenty Five Cents");
    // The whole and cent parts are joined with " And ", each with its own unit.
    EXPECT_EQ(orv::NumberWords(2.01, "Dollar", "Cent"), "Two Dollars And One Cent");
    EXPECT_EQ(orv::NumberWords(1e24, "", ""), "One Infinitillion");
}

// PadTo3 prefixes "00" to "1234" and "000" to "123", as the cases show. GroupWords adds the scale
// for its position (1 none, 2 Thousand, 3 Million), and an all-zero group gives nothing. TensWords
// keeps a trailing blank when the ones digit is 0.
TEST(LengthWords, GroupHelpers) {
    EXPECT_EQ(orv::PadTo3("5"), "005");
    EXPECT_EQ(orv::PadTo3("1234"), "001234");
    EXPECT_EQ(orv::PadTo3("123"), "000123");
    EXPECT_EQ(orv::GroupWords("234", 1), "Two Hundred Thirty Four");
    EXPECT_EQ(orv::GroupWords("001", 2), "One Thousand");
    EXPECT_EQ(orv::GroupWords("000", 3), "");
    EXPECT_EQ(orv::GroupWords("019", 3), "Nineteen Million");
    EXPECT_EQ(orv::TensWords(2, 0), "Twenty ");
    EXPECT_EQ(orv::TensWords(9, 9), "Ninety Nine");
    EXPECT_EQ(orv::TensWords(1, 3), "Thirteen");
    EXPECT_EQ(orv::TensWords(0, 7), "Seven");
    EXPECT_EQ(orv::HundredsWords(0), "");
    EXPECT_EQ(orv::HundredsWords(3), "Three Hundred");
    EXPECT_EQ(orv::TeensWords(0), "Ten");
    EXPECT_EQ(orv::OnesWords(0), "");
}

// FMod's result takes the dividend's sign (-7 mod 3 = -1, 7 mod -3 = 1), and a zero divisor throws
// NumericError. GreatestCommonDivisor(0, 16) is 16 while (5, 0) is 0.
TEST(LengthHelpers, FModAndGreatestCommonDivisor) {
    EXPECT_EQ(orv::FMod(-7, 3), -1.0);
    EXPECT_EQ(orv::FMod(7, -3), 1.0);
    EXPECT_EQ(orv::FMod(7.5, 2), 1.5);
    EXPECT_THROW(orv::FMod(1, 0), orv::NumericError);
    EXPECT_EQ(orv::GreatestCommonDivisor(6, 16), 2);
    EXPECT_EQ(orv::GreatestCommonDivisor(0, 16), 16);
    EXPECT_EQ(orv::GreatestCommonDivisor(5, 0), 0);
    EXPECT_EQ(orv::GreatestCommonDivisor(12, 16), 4);
    EXPECT_EQ(orv::GreatestCommonDivisor(7, 16), 1);
}

}  // namespace
