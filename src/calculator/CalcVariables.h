#pragma once
// The desk calculator's whole state in one block. The program keeps one instance for its whole run
// (ProgramCalcVariables), so closing and reopening the calculator window keeps the calculation; tests
// build their own. Where the state is "a number or nothing" it is an optional rather than a variant.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct MemRegister {
    double Value = 0.0;
    std::string Description;
};

struct CalcVariables {
    // ---- Entry and routing ----
    std::string Token;            // what RouteInput acts on next; empty = nothing to route
    std::string Entry;            // the number being typed ("12.5", "-3", "12E+05"); empty = nothing typed
    bool DigitTyped = false;      // a number has been routed since the last AC
    std::string LastEntry;        // the mantissa as last typed (exponent entry and erase use it)
    std::string LastValueText;    // operand for the next operator when nothing is typed; empty = none
    bool ValueInjected = false;   // Token holds a computed number handed over by ShowNumber
    double InjectedValue = 0.0;
    std::string FullText;         // that number in the full-precision pattern
    bool ExponentMode = false;
    std::string ExponentDigits;   // sign and two digits, "+05"
    bool ExponentNegative = false;
    bool SignChanged = false;
    bool FractionMode = false;
    std::string FractionText;
    std::optional<int> SexaCount;
    bool RandomShown = false;

    // ---- Pending calculation ----
    // The pending expression is a value stack and an operator stack: OperatorStack holds pending
    // operator keywords ("+", "-", "*", "/", "expt", "invexpt") with strictly rising precedence from
    // bottom to top, OperandList the operands (one more than operators). Its newest operator is Op0.
    std::vector<double> OperandList;
    std::vector<std::string> OperatorStack;
    std::optional<double> Result;  // value of the whole pending expression; empty after AC
    bool ResultIsError = false;    // the last step failed (stays until AC)
    // Operator keyword pressed repeatedly with nothing typed between: no list, or a list whose parity
    // switches constant mode K.
    std::optional<std::vector<std::string>> OperatorList;
    std::optional<double> KValue;  // constant of constant mode K; empty = K off
    std::string KOperator;         // operator of constant mode K; empty = K off
    std::string ErrorMessage;      // message of the pending error; empty = plain error
    bool ErrorLocked = false;      // an error is shown: every key but AC is ignored

    // ---- Display, modes and registers ----
    double X = 0.0;                // the value of the display
    std::string ShownText;         // the text last shown (a value's standard text when no text was given)
    std::optional<int> FixDigits, SciDigits, LastFixDigits, LastSciDigits;
    bool DegreeMode = false, RadianMode = false, GradianMode = false;  // none set: degrees
    std::optional<double> SecondValue;  // Y register of X<>Y, P>R, R>P
    std::optional<double> PolarR, RectX;
    bool PtoRPending = false, RtoPPending = false, ConversionKeyUsed = false;
    // The statistics data, oldest first. Empty is "no data"; StatDataEmptied tells the two kinds of
    // it apart as the data file stores them: never any data, or every value deleted in the data window.
    std::vector<double> StatData;
    bool StatDataEmptied = false;
    double M = 0.0;
    std::array<MemRegister, 100> MemoryRegisters{};
    int MemDialogMode = 0;
    int MemChoice = -1;
    std::string MemChoiceDesc;
    std::optional<double> SwapValue;
    std::string ConstantValue;     // empty = picker cancelled
    bool ReadOutLoud = false;

    // The newest pending operator keyword, empty when none is pending.
    const std::string& Op0() const;
};

// The one instance the program uses.
CalcVariables& ProgramCalcVariables();

}  // namespace orv
