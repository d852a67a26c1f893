// The constants table's row reader ("No<+>Symbol<+>Description<+>Value<+>Unit") on arbitrary text:
// - every row it gives has a finite value and fields without the separator or blanks around them;
// - a row written back in the table's form (its value with 17 significant digits) reads as the same
//   row, the value bit for bit;
// - the reader's memory stays within a small multiple of the text;
// - what the calculator does next stays finite: the picker's list text and value box show a number, and
//   the Cnst key puts a number (or the calculator's own error beyond its range) on the display.
#include "calculator/CalcEngine.h"
#include "calculator/ConstantModule.h"
#include "core/shared/NumberText.h"
#include "support/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The picker answering with a value box text, as the dialog's OK does.
class Picker : public orv::CalcConstantPicker {
public:
    std::string answer;
    void Show(orv::CalcVariables& vars) override { vars.ConstantValue = answer; }
};

bool ShowsANumber(const std::string& text) {
    return !text.empty() && text.find("NaN") == std::string::npos && text.find("Infinity") == std::string::npos;
}

bool Trimmed(const std::string& s) {
    return s.find("<+>") == std::string::npos && (s.empty() || (s.front() != ' ' && s.back() != ' '));
}

std::string RowText(const orv::ConstantRow& row) {
    char value[64];
    std::snprintf(value, sizeof value, "%.17g", row.Value);
    return std::to_string(row.No) + "<+>" + row.Symbol + "<+>" + row.Description + "<+>" + value + "<+>" + row.Unit;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::fuzz::Begin("constant_row");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    orv::fuzz::MemoryProbe probe;
    probe.Start();
    const orv::ConstantRow row = orv::ParseConstantRow(text);
    // The fields are copies of parts of the text.
    orv::fuzz::CheckMemory(probe.Peak(), size, 2.0, 4 * 1024);

    if (!std::isfinite(row.Value) || !Trimmed(row.Symbol) || !Trimmed(row.Description) || !Trimmed(row.Unit))
        std::abort();

    // Written back in the table's form, the same row.
    const orv::ConstantRow again = orv::ParseConstantRow(RowText(row));
    if (again.No != row.No || again.Symbol != row.Symbol || again.Description != row.Description ||
        again.Unit != row.Unit || !orv::fuzz::SameBits(again.Value, row.Value))
        std::abort();

    // The picker's list and value box, then the Cnst key.
    if (!ShowsANumber(orv::FormatNumber(row.Value, "##,##0.00####################"))) std::abort();
    const std::string valueBox = orv::NumberText(row.Value) + "  ";
    if (!ShowsANumber(valueBox)) std::abort();
    orv::CalcVariables vars;
    orv::CalcEngine engine(vars);
    Picker picker;
    picker.answer = valueBox;
    engine.SetConstantPicker(&picker);
    engine.ProcessKey("cnst");
    // A number, or the calculator's own error for a value beyond its display's range.
    const std::string& shown = engine.Display().DisplayBox;
    if (shown.empty() || shown.find("NaN") != std::string::npos || shown == "Infinity" || shown == "-Infinity")
        std::abort();
    return 0;
}
