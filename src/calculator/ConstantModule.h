#pragma once
// The calculator's table of physical constants and unit conversion factors, built from fixed row
// texts "No<+>Symbol<+>Description<+>Value<+>Unit" each time the picker opens.
#include <array>
#include <string>
#include <string_view>

namespace orv {

struct ConstantRow {
    int No = 0;
    std::string Symbol;
    std::string Description;
    double Value = 0.0;  // in the row's unit
    std::string Unit;
};

inline constexpr int kConstantCount = 128;

// The row texts, in table order (index = row number - 1).
extern const std::array<std::string_view, kConstantCount> ConstantText;

// The table built by Initialize_Constants.
extern std::array<ConstantRow, kConstantCount> Constants;

// Splits one row text at every "<+>": number, symbol and the other fields trimmed, the value read as
// a decimal number (reading stops at the first character that cannot continue it). A number that is
// too large for its field reads as 0.
ConstantRow ParseConstantRow(std::string_view text);

// Rebuilds Constants from ConstantText.
void Initialize_Constants();

}  // namespace orv
