// The feet-inch length reader on arbitrary text: it must give a finite length or "*ERROR*" in time linear in
// the text, and whatever it accepts must write back as a length text that reads again.
#include "core/shared/ImperialProc.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* unit : {"FT", "IN"}) {
        const orv::Value v = orv::ParseLength(text, unit);
        if (v.IsNumber()) {
            // Finite, and finite in inches too.
            const double inches = unit[0] == 'F' ? v.Number() * 12.0 : v.Number();
            if (!std::isfinite(inches)) std::abort();
        } else if (!v.IsText() || v.Text() != orv::kLengthError) {
            std::abort();
        }
    }
    const orv::Value feet = orv::ParseLength(text, "FT");
    if (!feet.IsNumber()) return 0;
    const int denominator = size > 0 ? 1 << (data[0] % 7) : 16;  // 1 to 64
    for (int style : {0, 1}) {
        for (bool spoken : {false, true}) {
            const std::string shown = orv::FormatLength(feet.Number(), denominator, style, spoken);
            if (shown.empty() || shown == orv::kLengthError || shown.find("Infinity") != std::string::npos ||
                shown.find("inf") != std::string::npos || shown.find("NaN") != std::string::npos ||
                shown.find("nan") != std::string::npos)
                std::abort();
            if (!spoken && !orv::ParseLength(shown, "FT").IsNumber()) std::abort();
        }
    }
    return 0;
}
