#pragma once
// The one implementation of the program's number texts: the standard text of a number, reading the
// leading number of a text, and the format patterns ("0", "#", ".", ",", "E+00"). Every window uses
// these, so numbers read and look the same everywhere, always with "." whatever the user's locale.

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// Standard text: at most 15 significant digits, no trailing zeros or point, "-" for negatives, and the
// mantissa-and-exponent form ("1.23456789012346E+15", "1E-05") when the decimal exponent is 15 or more
// or below -4. Zero (either sign) is "0". Non-finite values (which no stored value may hold) give
// "NaN", "Infinity" or "-Infinity" so that a fault shows instead of posing as a number.
std::string NumberText(double v);

// The result of reading the number at the start of a text.
struct LeadingNumberRead {
    double value = 0.0;        // 0 when no number was found or on overflow
    std::size_t length = 0;    // characters consumed, leading blanks included; 0 when no number
    bool overflow = false;     // the number lies beyond the 64-bit range
};

// Reads the leading number: leading blanks (space, tab, CR, LF) skipped, optional sign, digits with at
// most one ".", an optional exponent ("E" or "e", optional sign, digits); stops at the first character
// that cannot continue it. Decimal only: no "inf", "nan" or hexadecimal. Too small numbers read as 0.
LeadingNumberRead ReadLeadingNumber(std::string_view text);

// The leading number of a text ("3/4" reads 3, " 12abc" reads 12, "abc" and "" read 0). A number beyond
// the 64-bit range throws NumericError (see Numeric.h), never an infinity.
double LeadingNumber(std::string_view text);

// True when the whole text, blanks at both ends ignored, is one decimal number of the form read by
// ReadLeadingNumber (exponent allowed) and within range. The empty text is not a number.
bool IsNumberText(std::string_view text);

// Formats v with a format pattern: "0" a digit always shown, "#" a digit shown only when significant,
// "." the decimal point (kept when no decimals follow), "," between integer placeholders groups
// thousands, "E+00"/"E-00" (or "e") an exponent with (always / only a minus) sign and at least as many
// digits as zeros. Other characters, and text in double quotes or after a backslash, are copied as
// they stand. The value is first rounded to 15 significant digits, then to the last shown place,
// halves away from zero; places beyond the 15 digits show 0 for "0" and nothing for "#". A negative
// value keeps its "-" even when it rounds to zero. The empty pattern gives the standard text.
std::string FormatNumber(double v, std::string_view pattern);

}  // namespace orv
