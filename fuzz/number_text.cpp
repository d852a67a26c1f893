// The number text on arbitrary text: reading the leading number, testing a whole text, the standard text and
// the format patterns. Nothing may crash or hang; a number read is finite, its standard text reads back to the
// same value at 15 significant digits, and formatting never shows an infinity or NaN.
// The input is "text" or "text\npattern".
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool ShowsNonFinite(const std::string& s) {
    return s.find("Infinity") != std::string::npos || s.find("NaN") != std::string::npos ||
           s.find("inf") != std::string::npos || s.find("nan") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string_view text = input.substr(0, cut);
    const std::string_view pattern = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    const orv::LeadingNumberRead read = orv::ReadLeadingNumber(text);
    if (!std::isfinite(read.value) || read.length > text.size()) std::abort();
    if (read.overflow && read.value != 0.0) std::abort();
    double value = 0.0;
    try {
        value = orv::LeadingNumber(text);
        if (read.overflow) std::abort();  // an overflow throws
    } catch (const orv::NumericError&) {
        if (!read.overflow) std::abort();
    }
    if (value != read.value) std::abort();
    if (orv::IsNumberText(text) && read.length == 0) std::abort();

    // The standard text reads back as the same number to 15 significant digits.
    const std::string standard = orv::NumberText(value);
    if (ShowsNonFinite(standard) || !orv::IsNumberText(standard)) std::abort();
    const double again = orv::LeadingNumber(standard);
    if (std::fabs(again - value) > 1e-14 * std::fabs(value)) std::abort();
    if (orv::NumberText(again) != standard) std::abort();

    // Patterns are copied character by character, so only a crash or a hang counts here.
    if (pattern.size() <= 64) (void)orv::FormatNumber(value, pattern);
    return 0;
}
