/*
 * Gives the newest pending operator, or one shared empty string, and the program's single
 * calculator state.
 */
#include "calculator/CalcVariables.h"

namespace orv {

const std::string& CalcVariables::Op0() const {
    static const std::string none;
    return OperatorStack.empty() ? none : OperatorStack.back();
}

CalcVariables& ProgramCalcVariables() {
    static CalcVariables vars;
    return vars;
}

}  // namespace orv
