#pragma once
// Lengths in architectural feet-inch notation: reading what the user types (load eccentricity, line
// data, command line, grids) and writing lengths rounded to a fraction of an inch (labels, dimensions,
// the bolt table summary). No state. The inch mark is '"' and the foot mark '\''.
//
// Accepted texts (unit "FT"; "IN" gives 12 times as much), with an optional leading "-":
//   "6" -> 0.5 (a bare number is inches), "6 1/2", "1/2", "6 1/2\"", "5'", "5.5'", "5'-6", "5'-6 1/2\"",
//   "5'-1/2\"", and "5' - 6" reads as "5'-6". Anything else is "*ERROR*".

#include "core/shared/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

inline constexpr const char* kLengthError = "*ERROR*";
// Classification code of a text that is not a length.
inline constexpr int kNotALength = 100;

// The length in feet ("FT") or inches ("IN"; unit compared without regard to case) as a number, the text
// "*ERROR*" when the text is not a length, or an unset value for any other unit. Never throws.
Value ParseLength(std::string_view text, std::string_view unit);

// --- Reading steps ---------------------------------------------------------------------------------
// The feet value of a prepared text (blanks trimmed, " - " closed up) or "*ERROR*".
Value ParseLengthFeet(std::string_view text);
// 1 for a foot mark + 2 for a dash + 4 for an inch mark, or kNotALength when the parts are not numeric,
// the marks are out of order, or text follows a foot mark that is not a dash and an inch part.
int ClassifyLengthText(std::string_view text);
bool IsValidLengthCode(int code);  // 0, 1, 3, 4, 7
// Set code to kNotALength when the text before the foot mark (1-based position) is not numeric.
void CheckFeetPart(int& code, std::string_view text, std::size_t footMarkPosition);
// Set code to kNotALength unless the text is an inch part: "6", "6 anything", "1/2", "6 1/2", each
// optionally ending in an inch mark.
void CheckInchPart(int& code, std::string_view text);
// True when the text, blanks at its ends ignored, is a plain decimal number: optional sign, digits, at
// most one point (no exponent, no thousands separator).
bool IsNumericPart(std::string_view text);
// The leading number of the trimmed text.
double ValTrim(std::string_view text);
// An inch part read in inches and returned in feet. A zero denominator throws NumericError.
double ParseInchesToFeet(std::string_view text);
// Feet before the foot mark plus the inch part after the first dash, in feet.
double ParseFeetInches(std::string_view text);

// --- Writing ---------------------------------------------------------------------------------------
// A length in feet rounded to 1/denominator inch (halves to even): style 0 feet and inches ("5'-6 3/8\""),
// style 1 inches only ("66 3/8\""); spoken gives English words instead, a negative length in parentheses.
// A denominator below 1 counts as 1; a non-finite length gives "*ERROR*".
std::string FormatLength(double feet, int denominator, int style, bool spoken);
// The symbolic text (no sign) of whole feet, whole inches and numerator / divisor over denominator / divisor.
std::string FormatLengthSymbols(int style, double feet, double inches, double numerator, int divisor, int denominator);
// The spoken text (no sign) of the same parts.
std::string FormatLengthWords(int style, double feet, double inches, double numerator, int divisor, int denominator);
// "Eighth", "Sixteenth", "Thirty Second"...; plural when numerator > 1 ("Eighths", "Halves").
std::string FractionWords(int denominator, int numerator);
// English words of a number, with unit words when given ("One Thousand Two Hundred Thirty Four").
// Zero gives no words. The result is trimmed.
std::string NumberWords(double value, std::string_view unit1, std::string_view unit2);
// The words of one three-digit group with its scale word (index 1 none, 2 "Thousand", 3 "Million", ...).
std::string GroupWords(std::string_view digits, int groupIndex);
std::string HundredsWords(int d);
std::string TensWords(int tens, int ones);
std::string TeensWords(int d);
std::string OnesWords(int d);
// The digits with zeros in front: 3 - (length mod 3) of them (three when the length is a multiple of 3).
std::string PadTo3(std::string_view s);

// a - trunc(a / b) * b, with the sign of a. b = 0 throws NumericError.
double FMod(double a, double b);
// Euclid's algorithm with FMod; 0 when b is 0, and GreatestCommonDivisor(0, d) is d.
std::int32_t GreatestCommonDivisor(double a, double b);

}  // namespace orv
