#pragma once
// The calculator's arithmetic that is independent of keys and display: the powers with real odd roots
// of negative numbers, the snaps that turn 0.99999999999999 into whole numbers, the angle units, and
// the two-operand steps of the pending expression with their error messages.

#include <cstdint>
#include <initializer_list>
#include <optional>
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

// The leading number of a text the calculator reads (0 when the text begins with none), never
// throwing: nothing when the number lies beyond the 64-bit range. A key that shows such a number
// shows the error "Infinity" instead.
std::optional<double> TextValue(std::string_view text);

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

// Angle units of the calculator (degrees while no mode is chosen). Angles are converted with the
// double-precision π, so "60 tan" is right to the last shown digit; the π key keeps its 15 digits.
enum class AngleUnit { Degree, Radian, Gradian };
AngleUnit CurrentAngleUnit(const CalcVariables& v);
// One whole turn in the unit: 360, 2·π or 400.
double FullTurn(AngleUnit unit);
// An angle in degrees, reduced by whole turns (keeping its sign), in the unit.
double DegreesToAngleMode(double deg, AngleUnit unit);
// An angle in the unit, reduced by whole turns of that unit (keeping its sign), in degrees.
double AngleModeToDegrees(double a, AngleUnit unit);

// The sine and cosine of an angle given in the unit, in extended precision, so that the display's
// digits are all right. Degrees and grads are reduced exactly in their own unit (whole turns by
// fmod, then the nearest quarter turn taken off by an exact subtraction) and only the small rest is
// turned into radians: whole quarter turns give exact 0 and ±1, and no turn adds error. Radians go
// to the library's functions as they are, which reduce them exactly (1E10 radians included).
struct SineCosine {
    long double sine = 0.0L;
    long double cosine = 1.0L;
};
SineCosine SinCosInUnit(double angle, AngleUnit unit);
// The angle of x at one of the given angles (in degrees, both signs tried), compared at `digits`
// decimals after whole turns of its own unit are taken off; in radians the π key's 15 digits count
// too ("PI / 2" is a quarter turn).
bool IsAtAngle(double x, AngleUnit unit, std::initializer_list<double> degrees, int digits);
// What the sin and cos keys (and P>R) take as the sine and cosine of X: exactly 0 where X is a half
// turn (sine) or an odd quarter turn (cosine) at ten decimals, else SinCosInUnit.
SineCosine KeySinCos(double x, AngleUnit unit);
// An angle in radians (as atan2 gives it) in the unit.
double AngleFromRadians(long double radians, AngleUnit unit);

// x, or the next whole number away from zero when its fraction shows twelve nines.
double CleanNines12(double x);
// A value within 1E-12 of a whole number, on either side, is that whole number.
double SnapToWhole12(double x);
// 1 when x equals 1, 0 when it equals 0, both at `digits` decimals; else x.
double SnapZeroOne(double x, int digits);
// n! for a whole n >= 0; nothing when the product leaves the 64-bit range (from 171 on).
std::optional<double> FactorialRecursive(double n);

// The greatest common divisor of two whole numbers by 32-bit integer arithmetic: 0 when b is 0,
// nothing when a value lies beyond the 32-bit range.
std::optional<std::int32_t> GetGCD(double a, double b);
// The repeating group of the decimals of |x| (from the first decimal, within 14 decimals): period
// -1 when there is none.
void FindRepeatingDecimal(double x, int& period, std::string& block);
// positions[0] = 0 and positions[k] = the one-based position of the k-th delimiter; returns their
// count (-1 for the empty text).
int GetDelimiterPositions(std::string_view text, char delimiter, std::vector<int>& positions);

// Element by element: "+" doubles each value, "*" squares it, "&" joins its text with itself.
void ArraySelfOperate(std::vector<double>& list, std::string_view op);
// "+" the sum, "*" the product, "&" the texts joined and read as a number; 0 for another op.
double ArrayAggregate(const std::vector<double>& list, std::string_view op);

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
