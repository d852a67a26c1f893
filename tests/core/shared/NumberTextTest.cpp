/*
 * Tests the locale-independent number conversions. NumberText writes at most fifteen significant
 * digits and switches to exponent form. FormatNumber applies format patterns. LeadingNumber and
 * ReadLeadingNumber read a number at the start of a text and report how many characters it took
 * and whether it overflowed. IsNumberText needs the whole text to be one number. CommaLocale
 * switches the process to a comma-decimal locale it builds itself, to show these results do not
 * follow the C library's locale.
 */
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

namespace {

// 1234567890123456 rounds to fifteen digits as 1.23456789012346E+15. Fixed form holds from 1E-04
// to just under 1E+15. Exponents have at least two digits, and negative zero is written "0".
TEST(NumberText, FifteenSignificantDigitsAndExponentForm) {
    const struct { double v; const char* text; } cases[] = {
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000123, "0.000123"},
        {0.0, "0"},
        {-0.0, "0"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {3.14159265358979, "3.14159265358979"},
        {3.141592653589793, "3.14159265358979"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {999999999999999.6, "1E+15"},
        {1.5e20, "1.5E+20"},
        {2.5e-7, "2.5E-07"},
        {1e100, "1E+100"},
        {-1e-300, "-1E-300"},
        {12.5, "12.5"},
        {-0.5, "-0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(orv::NumberText(c.v), c.text) << c.v;
}

// A locale of the test's own making, with "," for the decimal point and "." between thousands: its
// definition and an ASCII character map are written here and compiled with localedef (a tool of the C
// library itself), so the test needs no installed locale.
class CommaLocale {
public:
    // If mkdtemp or the system call fails, the constructor returns early and Active stays false.
    // dir_ is set only after mkdtemp succeeds, so the destructor removes only a directory this
    // object created.
    CommaLocale() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "orv-locale-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        std::ofstream charmap(dir_ / "charmap");
        charmap << "<code_set_name> ANSI_X3.4-1968\n<comment_char> %\n<escape_char> /\n"
                   "<mb_cur_min> 1\n<mb_cur_max> 1\nCHARMAP\n";
        char line[32];
        for (int c = 0; c < 128; ++c) {
            // One line per ASCII code, mapping <Uxxxx> to the byte of the same value.
            std::snprintf(line, sizeof line, "<U%04X> /x%02x\n", c, c);
            charmap << line;
        }
        charmap << "END CHARMAP\n";
        charmap.close();
        std::ofstream definition(dir_ / "definition");
        definition << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\n"
                      "END LC_NUMERIC\n";
        definition.close();
        // -c: write the locale although the other categories are left at their defaults (localedef warns).
        const std::string command = "localedef -c -f '" + (dir_ / "charmap").string() + "' -i '" +
                                    (dir_ / "definition").string() + "' '" + (dir_ / "orv_COMMA").string() +
                                    "' >/dev/null 2>&1";
        // system gives -1 only when the command cannot be run at all. A localedef that runs but
        // fails shows up below as setlocale returning null.
        if (std::system(command.c_str()) == -1) return;
        // The current locale name and LOCPATH are saved before either changes, so the destructor
        // can put both back.
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        if (const char* path = std::getenv("LOCPATH")) oldPath_ = path;
        // LOCPATH points the C library's locale lookup at dir_, where localedef wrote orv_COMMA.
        setenv("LOCPATH", dir_.c_str(), 1);
        active_ = std::setlocale(LC_ALL, "orv_COMMA") != nullptr;
    }
    // LOCPATH is unset if it was not set before. remove_all takes an error_code so a failed
    // removal does not throw from the destructor.
    ~CommaLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
        if (oldPath_)
            setenv("LOCPATH", oldPath_->c_str(), 1);
        else
            unsetenv("LOCPATH");
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    bool Active() const { return active_; }

private:
    std::filesystem::path dir_;
    std::string saved_ = "C";
    std::optional<std::string> oldPath_;
    bool active_ = false;
};

TEST(NumberText, IgnoresTheUserLocale) {
    // A Qt application adopts the user's locale; number texts must still use ".".
    CommaLocale comma;
    // The test stops here when the locale could not be built, rather than pass without exercising
    // anything.
    ASSERT_TRUE(comma.Active()) << "localedef could not make the test's locale";
    // The locale is in force: the C library's own conversions now use ",".
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.1f", 2.5);
    ASSERT_STREQ(shown, "2,5");
    ASSERT_EQ(std::strtod("2.5", nullptr), 2.0);

    EXPECT_EQ(orv::NumberText(2.5), "2.5");
    EXPECT_EQ(orv::NumberText(1234567.25), "1234567.25");
    EXPECT_EQ(orv::NumberText(1.5e-7), "1.5E-07");
    // Grouping still uses "," between thousands and "." as the point under the comma locale.
    EXPECT_EQ(orv::FormatNumber(1234.5, "##,##0.000  "), "1,234.500  ");
    EXPECT_EQ(orv::LeadingNumber("2.5"), 2.5);
    // A comma ends the number, so "2,5" reads as 2.
    EXPECT_EQ(orv::LeadingNumber("2,5"), 2.0);
    EXPECT_EQ(orv::LeadingNumber("1.5E-7"), 1.5e-7);
    EXPECT_TRUE(orv::IsNumberText("-3.25"));
    EXPECT_FALSE(orv::IsNumberText("3,25"));
}

// Leading blanks and tabs are skipped and a sign is taken. An incomplete exponent ends the number
// before the E, so "2E+" reads 2. Hex, inf and nan read 0, and underflow such as 1e-400 reads 0.
TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    const struct { const char* text; double v; } cases[] = {
        {"3/4", 3}, {"", 0}, {"abc", 0}, {"  12.5abc", 12.5}, {"\t7", 7}, {"-3", -3}, {"+4", 4},
        {".5", 0.5}, {"-.5", -0.5}, {"5.", 5}, {"1E150", 1e150}, {"1e-3x", 0.001}, {"2E", 2},
        {"2E+", 2}, {"2E+1", 20}, {"1.2.3", 1.2}, {"00012", 12}, {"1,5", 1}, {"6 5", 6}, {"-", 0},
        {".", 0}, {"inf", 0}, {"nan", 0}, {"0x10", 0}, {"1e-400", 0}, {"-0", 0}, {"0e999999", 0},
        {"5'-6", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(orv::LeadingNumber(c.text), c.v) << c.text;
    // "-0" must give positive zero, not just compare equal to 0.
    EXPECT_FALSE(std::signbit(orv::LeadingNumber("-0")));
    // The length includes the skipped blanks: 2 blanks + "12.5" = 6. For "2E+" only the "2"
    // counts.
    EXPECT_EQ(orv::ReadLeadingNumber("  12.5abc").length, 6u);
    EXPECT_EQ(orv::ReadLeadingNumber("2E+").length, 1u);
    EXPECT_EQ(orv::ReadLeadingNumber("abc").length, 0u);
}

// ReadLeadingNumber reports overflow as a flag, while LeadingNumber throws NumericError for it.
TEST(LeadingNumber, OverflowIsAnErrorNotInfinity) {
    EXPECT_TRUE(orv::ReadLeadingNumber("1e400").overflow);
    EXPECT_TRUE(orv::ReadLeadingNumber(std::string(400, '9')).overflow);
    EXPECT_FALSE(orv::ReadLeadingNumber("0.000001e-310").overflow);
    EXPECT_TRUE(orv::ReadLeadingNumber("1e99999999999999999999").overflow);
    EXPECT_EQ(orv::LeadingNumber("1e-99999999999999999999"), 0.0);
    // 0.001e311 is 1e308, within range, so the mantissa and exponent are combined before overflow
    // is judged.
    EXPECT_EQ(orv::LeadingNumber("0.001e311"), 1e308);
    EXPECT_THROW(orv::LeadingNumber("-1e400"), orv::NumericError);
    EXPECT_EQ(orv::LeadingNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

// Blanks around the number are allowed. Empty text, trailing letters, overflow and a lone point
// are refused.
TEST(IsNumberText, WholeTextMustBeOneNumber) {
    EXPECT_TRUE(orv::IsNumberText(" 12.5 "));
    EXPECT_TRUE(orv::IsNumberText("-3e2"));
    EXPECT_FALSE(orv::IsNumberText(""));
    EXPECT_FALSE(orv::IsNumberText("  "));
    EXPECT_FALSE(orv::IsNumberText("12a"));
    EXPECT_FALSE(orv::IsNumberText("1e400"));
    EXPECT_FALSE(orv::IsNumberText("."));
}

// In a pattern, 0 is a required digit, # an optional one, "," turns on grouping and E+ or E- adds
// an exponent (E- writes no plus sign). Quoted text and backslash-escaped characters are copied as
// literals. Rounding is half away from zero on the fifteen-digit value, so 2.675 gives 2.68. An
// empty pattern falls back to the NumberText form.
TEST(FormatNumber, PatternsOfTheProgram) {
    const std::string hash100(100, '#');
    const struct { double v; std::string pattern; const char* text; } cases[] = {
        // fixed decimals with literal blanks
        {5, "0.00000  ", "5.00000  "},
        {0.25, "0.000000000", "0.250000000"},
        {-0.125, "0.000000000", "-0.125000000"},
        {1.5, "0.000     ", "1.500     "},
        // at least two digits, more when needed
        {3, "00", "03"},
        {100, "00", "100"},
        {7, "000", "007"},
        // the point stays when no decimals follow
        {5, "0.", "5."},
        {12.5, "0.", "13."},
        {2, "0.####", "2."},
        {45.25, "0.####", "45.25"},
        {12.5, "0.###", "12.5"},
        {0.0125, "#0.####", "0.0125"},
        {5, "0.0####", "5.0"},
        {12.345678, "0.0####", "12.34568"},
        {4.5, "0.000#", "4.500"},
        {4.56789, "0.000##  ", "4.56789  "},
        {4.5, "0.000##  ", "4.500  "},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {-0.4, "#", ""},
        {-0.001, "#.##", "."},
        {-0.4, "#.##", "-.4"},
        {-0.4, "0", "-0"},
        {0, "0", "0"},
        // rounding: to the nearest, halves away from zero, on the 15-digit value
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {9.995, "0.00", "10.00"},
        {-0.001, "0.00", "-0.00"},
        // places beyond 15 significant digits
        {0.1 + 0.2, "0.00000000000000000", "0.30000000000000000"},
        {1.0 / 3, "0.0" + hash100, "0.333333333333333"},
        {45000.123456, "0.0" + hash100, "45000.123456"},
        {1e20, "0", "100000000000000000000"},
        {-0.000001, "0.00000  ", "-0.00000  "},
        {0.000005, "0.00000", "0.00001"},
        {1.0 / 3, "0.00000", "0.33333"},
        {-5, "00", "-05"},
        {0.5, "00", "01"},
        {59.5, "00", "60"},
        // thousands
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0.5, "#,##0.00", "0.50"},
        {999.995, "#,##0.00", "1,000.00"},
        {123, "#,##0.00", "123.00"},
        {1e20, "#,##0.00", "100,000,000,000,000,000,000.00"},
        {1234567.891, "##,##0.000  ", "1,234,567.891  "},
        {12.3456, "##,##0.000  ", "12.346  "},
        {0, "##,##0.000  ", "0.000  "},
        {-1234.5, "##,##0.00####################", "-1,234.50"},
        {999.9996, "##,##0.000", "1,000.000"},
        {1234.5, "#0.00", "1234.50"},
        // exponent forms
        {123456, "0.000E+00", "1.235E+05"},
        {0, "0.000E+00", "0.000E+00"},
        {-0.000123456, "0.000E+00", "-1.235E-04"},
        {9.9995, "0.000E+00", "1.000E+01"},
        {1.7976931348623157e308, "0.000E+00", "1.798E+308"},
        {1.0 / 3, "0." + hash100 + "E+00", "3.33333333333333E-01"},
        {3, "0." + hash100 + "E+00", "3.E+00"},
        {0, "0." + hash100 + "E+00", "0.E+00"},
        {1e-100, "0." + hash100 + "E+00", "1.E-100"},
        {123, "0.0E+00", "1.2E+02"},
        {-123, "0.00E+00", "-1.23E+02"},
        {9.96e99, "0.0E+00", "1.0E+100"},
        {0.00015, "0.0E-00", "1.5E-04"},
        {1500, "0.0E-00", "1.5E03"},
        {1500, "0.0e+00", "1.5e+03"},
        // literals
        {5, "\"x=\"0", "x=5"},
        {5, "0\\%", "5%"},
        {5, "ab 0", "ab 5"},
        {2.5, "", "2.5"},
    };
    // The value and pattern are printed with any failure, since many cases share a value.
    for (const auto& c : cases) EXPECT_EQ(orv::FormatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

}  // namespace
