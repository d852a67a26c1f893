#pragma once
// The calculator's arithmetic that is independent of keys and display: the powers with real odd roots
// of negative numbers, the snaps that turn 0.99999999999999 into whole numbers, the angle units, and
// the two-operand steps of the pending expression with their error messages.

#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct CalcVariables;

// Error texts shown between stars on the display.
inline constexpr std::string_view kDivideByZero = "Divide by Zero";
inline constexpr std::string_view kInvalidPower = "Invalid Power";
inline constexpr std::string_view kInfinity = "Infinity";
inline constexpr std::string_view kUndefined = "Undefined";
inline constexpr std::string_view kOutOfRange = "Out of Range";
inline constexpr std::string_view kEmptyData = "Empty Data";

// A value or the message of a failed step ("" with failed = plain error).
struct CalcOutcome {
    double value = 0.0;
    bool failed = false;
    std::string message;
    static CalcOutcome Ok(double v) { return {v, false, {}}; }
    static CalcOutcome Fail(std::string_view m) { return {0.0, true, std::string(m)}; }
};

// The decimal exponent that the 15-significant-digit standard text of v shows (0 without "E").
int StandardExponent(double v);
// The exponent of a number text ("1.5E+20" gives 20, "12" gives 0).
int TextExponent(std::string_view text);

// v snapped to a whole number when its fraction is within 13 decimals of 0 or 1.
double SnapTo13Decimals(double v);
bool IsWholeAfterTrim(double v);
// x^y with real odd roots and odd powers of negative numbers; failed when no real value exists.
CalcOutcome SafePower(double x, double y);
// x, or the next whole number away from zero when its fraction shows fourteen nines (or rounds to 1).
double CleanNines14(double x);

bool IsZero(double x);
bool IsNegative(double x);
bool HasDecimalPoint(std::string_view s);

// Angle units of the calculator (degrees while no mode is chosen).
enum class AngleUnit { Degree, Radian, Gradian };
AngleUnit CurrentAngleUnit(const CalcVariables& v);
// One whole turn in the unit: 360, 2·π or 400.
double FullTurn(AngleUnit unit);
double DegreesToAngleMode(double deg, AngleUnit unit);
double AngleModeToDegrees(double a, AngleUnit unit);

// Precedence of an operator keyword: 1 "+" "-", 2 "*" "/", 3 "expt" "invexpt", 0 none.
int OperatorLevel(std::string_view op);
bool IsOperatorKeyword(std::string_view token);
// One step a op b of the pending expression.
CalcOutcome ApplyStep(std::string_view op, double a, double b);
// One step of constant mode K: the new number a, the constant b.
CalcOutcome ApplyConstantStep(std::string_view op, double a, double b);
// Folds the top of the stacks while the top operator binds at least as tightly as `level`.
CalcOutcome ReduceStacks(std::vector<double>& values, std::vector<std::string>& ops, int level);
// The value of the whole pending expression; the stacks are not changed.
CalcOutcome EvaluateStacks(const std::vector<double>& values, const std::vector<std::string>& ops);

}  // namespace orv
