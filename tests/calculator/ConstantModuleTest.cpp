#include "calculator/ConstantModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using orv::Constants;

TEST(ConstantModule, TableHasEveryRowOnceInOrderWithAllFields) {
    orv::Initialize_Constants();
    for (int i = 0; i < orv::kConstantCount; ++i) {
        const auto& row = Constants[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.No, i + 1);
        EXPECT_FALSE(row.Symbol.empty()) << row.No;
        EXPECT_FALSE(row.Description.empty()) << row.No;
        EXPECT_FALSE(row.Unit.empty()) << row.No;
        EXPECT_TRUE(std::isfinite(row.Value) && row.Value != 0.0) << row.No;
    }
}

TEST(ConstantModule, RowsSplitAtTheSeparatorAndTrim) {
    const auto row = orv::ParseConstantRow("41<+> atm <+> standard atmosphere <+>1.01325E+05<+> Pa ");
    EXPECT_EQ(row.No, 41);
    EXPECT_EQ(row.Symbol, "atm");
    EXPECT_EQ(row.Description, "standard atmosphere");
    EXPECT_DOUBLE_EQ(row.Value, 101325.0);
    EXPECT_EQ(row.Unit, "Pa");
    // A short text leaves the missing fields empty rather than failing.
    const auto shortRow = orv::ParseConstantRow("7<+>kn");
    EXPECT_EQ(shortRow.No, 7);
    EXPECT_EQ(shortRow.Symbol, "kn");
    EXPECT_EQ(shortRow.Value, 0.0);
    // Fields after the fifth are no part of the row; a number too large for its field reads as 0.
    const auto longRow = orv::ParseConstantRow("1E300<+>s<+>d<+>1E400<+>u<+>more<+>still more");
    EXPECT_EQ(longRow.No, 0);
    EXPECT_EQ(longRow.Value, 0.0);
    EXPECT_EQ(longRow.Unit, "u");
    EXPECT_EQ(orv::ParseConstantRow("-2147483648<+>s").No, -2147483647 - 1);
    EXPECT_EQ(orv::ParseConstantRow("2147483648<+>s").No, 0);
}

// Rows that were plainly wrong, checked against exact unit definitions and published values
// rounded to the table's six digits.
TEST(ConstantModule, CorrectedRowsAgreeWithPublishedValues) {
    orv::Initialize_Constants();
    const struct {
        int no;
        double value;  // the published or defined value
        const char* unit;
        const char* symbol;
    } rows[] = {
        {24, 0.3048, "m", "ft"},                         // international foot
        {36, 3 * 4.92892159375e-6, "m³", "tbsp"},        // US tablespoon = 3 US teaspoons
        {72, 5.0 / 9.0, "K", "°F"},                       // a Fahrenheit degree
        {125, 1.66053906660e-27, "kg", "u"},              // atomic mass unit
        {55, 745.69987158227022, "W", "HP"},              // mechanical horsepower is a power
        {95, std::log(10.0) / 20.0, "Np", "dB"},          // one decibel in nepers
        {96, 20.0 / std::log(10.0), "dB", "Np"},          // one neper in decibels
        {15, 8 * 4.54609e-3, "m³", "bushel UK"},          // 8 imperial gallons
        {26, 4.54609e-3, "m³", "galUK"},                  // imperial gallon, exact
        {27, 3.785411784e-3, "m³", "galUS"},              // US gallon, exact
        {34, 4.54609e-3 / 8, "m³", "ptUK"},               // imperial pint
        {18, 2.365882365e-4, "m³", "cu"},                 // US cup
        {8, 299792458.0 * 365.25 * 86400, "m", "l.y."},   // light year (Julian year)
        {74, 1055.05585262, "J", "Btu"},                  // the British thermal unit, not a calorie
        {128, 2.067833848e-15, "Wb", "Φ0"},               // flux quantum (the table's value kept)
    };
    for (const auto& r : rows) {
        const auto& row = Constants[static_cast<std::size_t>(r.no - 1)];
        // Six significant digits; the flux quantum row keeps its older table value.
        const double tolerance = r.no == 128 ? 2e-5 : 5e-6;
        EXPECT_NEAR(row.Value / r.value, 1.0, tolerance) << r.no;
        EXPECT_EQ(row.Unit, r.unit) << r.no;
        EXPECT_EQ(row.Symbol, r.symbol) << r.no;
    }
    EXPECT_EQ(Constants[26].Description, "gallon (US)");
    EXPECT_EQ(Constants[23].Description, "foot");
    // No two rows hold the same value and unit any more (two rows were copies of their neighbours).
    std::set<std::pair<double, std::string>> seen;
    for (const auto& row : Constants) {
        if (row.No == 97 || row.No == 116) continue;  // the elementary charge and the electronvolt agree by definition
        if (row.No == 46 || row.No == 40) continue;   // a metre of water and a technical atmosphere agree too
        if (row.No == 47 || row.No == 49) continue;   // so do a millimetre of mercury and a torr
        if (row.No == 45 || row.No == 5) continue;    // and standard gravity and the kilogram-force
        if (row.No == 20) continue;                   // the fathom (row 24 once repeated it)
        EXPECT_TRUE(seen.insert({row.Value, row.Unit}).second) << row.No;
    }
}

TEST(ConstantModule, SymbolsAreReadableText) {
    orv::Initialize_Constants();
    const std::pair<int, const char*> symbols[] = {{68, "0°C"}, {79, "ε0"}, {80, "µ0"}, {89, "σ"},
                                                   {105, "α"}, {110, "µB"}, {123, "R∞"}};
    for (const auto& [no, symbol] : symbols) EXPECT_EQ(Constants[static_cast<std::size_t>(no - 1)].Symbol, symbol) << no;
}

}  // namespace
