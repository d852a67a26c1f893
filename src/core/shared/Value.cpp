/*
 * Converts a Value to a number or a text: unset gives 0 or the empty text, numbers and texts go
 * through their conversions, and a list throws NumericError either way.
 */
#include "core/shared/Value.h"

#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

namespace orv {

double Value::ToNumber() const {
    if (IsUnset()) return 0.0;
    if (IsNumber()) return Number();
    if (IsText()) {
        // A text that fails IsNumberText throws instead of being read in part by LeadingNumber.
        if (!IsNumberText(Text())) throw NumericError("Type mismatch: \"" + Text() + "\" is not a number");
        return LeadingNumber(Text());
    }
    throw NumericError("Type mismatch: a list is not a number");
}

std::string Value::ToText() const {
    if (IsUnset()) return std::string();
    if (IsNumber()) return NumberText(Number());
    if (IsText()) return Text();
    throw NumericError("Type mismatch: a list is not a text");
}

}  // namespace orv
