#pragma once
// Runs a readable key sequence through ProcessKey: "2 + 3 x^y 2 * 5 =". Words are separated by blanks;
// a number such as 12.5 is typed digit by digit; a few key captions stand for their keywords
// (x^y, Root, +/-, EXP, Back, ., 1/x, x!, x^2, x^3, cbrt, x); every other word is passed as the keyword.
// Mode controls: [DEG] [RAD] [GRAD] click the angle buttons, [NORM] [FIX] [SCI] the display buttons,
// [P4] picks precision 4. Keys that the window sends to the engine directly: [d/c] [P>R] [R>P] [EngL]
// [EngR] [Min] [Kin] [M+] [M-] [KAC]. Captions of keyword keys: ab/c X>Y MR Kout X>K Cnst Sexa Asex
// Rnd# Data Cnt Sx Sx1 Sx2 Mean Sdx Sdxn Paste.
// The clock: [Time] is the Time key; [Tick] is one tick of the window's clock timer, on a clock that
// always reads kTickDate and kTickTime.

#include <span>
#include <string>
#include <string_view>

#include "calculator/CalcEngine.h"

namespace orv::test {

inline constexpr const char* kTickDate = "SATURDAY DEC 12, 2026";
inline constexpr const char* kTickTime = "07:05:09 PM";

void RunKeys(CalcEngine& engine, std::string_view keys);
// The same, giving Shown() after each word, joined by " | ".
std::string TraceKeys(CalcEngine& engine, std::string_view keys);

// The display as one text: DisplayBox, then "[ExpoBox]" when the exponent box is not blank, then
// " K" when the constant indicator is lit: "1.5[ 20]", "7. K", "*Divide by Zero*".
std::string Shown(const CalcEngine& engine);

// One row of a golden table: a key sequence and what the display shows at its end.
struct Golden {
    const char* keys;
    const char* shown;
};

// Runs every row from AC on a fresh state and compares the display.
void CheckTable(std::span<const Golden> table);

// Every kind of error the display shows, each reached from AC in degree mode.
inline constexpr Golden kEveryKindOfError[] = {
    {"2 \xC3\xB7 0 =", "*Divide by Zero*"},
    {"9 EXP 99 \xC3\x97 9 =", "*Infinity*"},
    {"8 +/- x^y 0.5 =", "*Invalid Power*"},
    {"2 +/- sqrt", "*Undefined*"},
    {"0 log", "*Out of Range*"},
    {"[DEG] 90 tan", "*Out of Range*"},
    {"2.5 x!", "*Error*"},
    {"Mean", "*Empty Data*"},
    {"3 ab/c [Min]", "*Divide by Zero*"},  // the key's own error: the fraction has no value
};

}  // namespace orv::test
