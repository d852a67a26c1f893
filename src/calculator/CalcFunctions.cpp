// Degrees-minutes-seconds entry and display, the random key, the hyperbolic functions and their
// inverses, and the inverse trigonometric functions in the selected angle unit.

#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <string>

#include "calculator/CalcEngine.h"
#include "core/shared/NumberText.h"

namespace orv {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Characters, not bytes: "°" is one character of the display.
std::size_t CharacterCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

double OleDateNow() {
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    const auto days = (sys_days{date} - sys_days{year{1899} / December / 30}).count();
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<double>(days) + seconds / 86400.0;
}

void CalcEngine::SexagesimalInput() {
    if (!v_.SexaCount) v_.SexaCount = 3;
    switch (*v_.SexaCount % 3) {
        case 0:
            SexaValue = v_.X;
            sexaNegative_ = v_.X < 0;
            break;
        // Minutes and seconds take the sign of the degrees: -30° 15' 36" is -30.26.
        case 1: SexaValue += (sexaNegative_ ? -std::fabs(v_.X) : v_.X) / 60.0; break;
        default: SexaValue += (sexaNegative_ ? -std::fabs(v_.X) : v_.X) / 3600.0; break;
    }
    *v_.SexaCount += 1;
    ShowNumber(SexaValue);
    v_.Entry.clear();
}

void CalcEngine::ShowSexagesimal() {
    const double x = v_.X;
    // The whole angle in seconds, rounded to the shown four decimals first, so that 59.99995" and
    // binary fractions such as 10.1° (10° 5' 59.99999999999") carry into the minutes and degrees.
    const double totalSeconds = TextValue(FormatNumber(std::fabs(x) * 3600.0, "0.0000")).value_or(0.0);
    const double degrees = std::trunc(totalSeconds / 3600.0);
    const double restSeconds = totalSeconds - degrees * 3600.0;
    const double minutes = std::trunc(restSeconds / 60.0);
    const double seconds = TextValue(FormatNumber(restSeconds - minutes * 60.0, "0.000#")).value_or(0.0);
    const std::string sign = x < 0 && totalSeconds > 0 ? "-" : "";
    const std::string text = sign + NumberText(std::fmod(degrees, 360.0)) + "\xC2\xB0" + NumberText(minutes) + "'" +
                             NumberText(seconds) + "\"";
    // A text longer than the display's 14 characters is not shown.
    if (CharacterCount(text) <= 14) ShowValue(v_.X, text);
    v_.Entry.clear();
}

void CalcEngine::RandomNumber() {
    // The last three digits of the clock's date number: they change every second.
    const std::string date = FormatNumber(OleClock(), "0.0" + std::string(100, '#'));
    const std::string last = date.size() >= 3 ? date.substr(date.size() - 3) : date;
    ReplaceNumber(TextValue(last).value_or(0.0) / 1000.0);
}

// The hyperbolic functions of the standard library: exact near 0 and far from it, where the
// textbook formulas lose digits or overflow.
void CalcEngine::HyperbolicTangent() { FunctionResult(CalcOutcome::Ok(std::tanh(v_.X))); }

void CalcEngine::HyperbolicSine() {
    const double r = std::sinh(v_.X);
    FunctionResult(std::isfinite(r) ? CalcOutcome::Ok(r) : CalcOutcome::Fail(kUndefined));
}

void CalcEngine::HyperbolicCosine() {
    const double r = std::cosh(v_.X);
    FunctionResult(std::isfinite(r) ? CalcOutcome::Ok(r) : CalcOutcome::Fail(kUndefined));
}

void CalcEngine::InverseHyperbolicTangent() {
    if (!(std::fabs(v_.X) < 1.0)) return FunctionResult(CalcOutcome::Fail(kUndefined));
    FunctionResult(CalcOutcome::Ok(std::atanh(v_.X)));
}

void CalcEngine::InverseHyperbolicSine() {
    const double r = std::asinh(v_.X);
    FunctionResult(std::isfinite(r) ? CalcOutcome::Ok(r) : CalcOutcome::Fail(kUndefined));
}

void CalcEngine::InverseHyperbolicCosine() {
    if (!(v_.X >= 1.0)) return FunctionResult(CalcOutcome::Fail(kUndefined));
    const double r = std::acosh(v_.X);
    FunctionResult(std::isfinite(r) ? CalcOutcome::Ok(r) : CalcOutcome::Fail(kUndefined));
}

void CalcEngine::InverseTangent() {
    const AngleUnit unit = CurrentAngleUnit(v_);
    FunctionResult(CalcOutcome::Ok(DegreesToAngleMode(std::atan(v_.X) * kDegreesPerRadian, unit)));
}

void CalcEngine::InverseSine() {
    const double x = v_.X;
    if (std::fabs(x) > 1.0) return FunctionResult(CalcOutcome::Fail(kUndefined));
    const AngleUnit unit = CurrentAngleUnit(v_);
    double degrees = 0.0;
    if (x == 1.0)
        degrees = 90.0;
    else if (x == -1.0)
        degrees = -90.0;
    else
        degrees = std::asin(x) * kDegreesPerRadian;
    FunctionResult(CalcOutcome::Ok(DegreesToAngleMode(degrees, unit)));
}

void CalcEngine::InverseCosine() {
    const double x = v_.X;
    if (std::fabs(x) > 1.0) return FunctionResult(CalcOutcome::Fail(kUndefined));
    if (x == 1.0) return FunctionResult(CalcOutcome::Ok(0.0));  // 0 in every unit
    const AngleUnit unit = CurrentAngleUnit(v_);
    // A result within 1E-12 of a whole number of degrees is that number on either side: iCos 0 is
    // 90, not 90.0000000000001.
    const double degrees = x == -1.0 ? 180.0 : SnapToWhole12(std::acos(x) * kDegreesPerRadian);
    FunctionResult(CalcOutcome::Ok(CleanNines12(DegreesToAngleMode(degrees, unit))));
}

}  // namespace orv
