// The simple memory M, the 100 registers with their dialog, the constants picker and the paste key.

#include <cmath>
#include <string>

#include "calculator/CalcEngine.h"
#include "core/shared/NumberText.h"

namespace orv {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool CalcEngine::DirectKeyMayAct() {
    if (ClockShown) StopClock();
    return !v_.ErrorLocked;
}

void CalcEngine::ShowMemIndicator() { d_.Mem_Indicator = v_.M != 0.0 ? "MEM" : ""; }

bool CalcEngine::ShowMemoryDialog(int mode) {
    v_.MemDialogMode = mode;
    v_.MemChoice = -1;
    v_.MemChoiceDesc.clear();
    if (memoryDialog_ != nullptr) memoryDialog_->Show(v_);
    return v_.MemChoice >= 0 && v_.MemChoice < static_cast<int>(v_.MemoryRegisters.size());
}

bool CalcEngine::ChooseRegisterForShownNumber(int mode) {
    // The dialog shows in each row what the operation would give, so it opens on the number taken
    // (a fraction being typed evaluated); the state from before the taking is kept for a cancel.
    CalcVariables before = v_;
    const std::string improperBefore = ImproperText;
    if (!TakeShownNumber()) return false;
    if (ShowMemoryDialog(mode)) return true;
    // Cancelled: the dialog's answer stays, everything else is as the key found it.
    before.MemDialogMode = v_.MemDialogMode;
    before.MemChoice = v_.MemChoice;
    before.MemChoiceDesc = v_.MemChoiceDesc;
    v_ = std::move(before);
    ImproperText = improperBefore;
    return false;
}

void CalcEngine::MemoryStore() {
    // While an error is shown no number is shown, so there is none to store: M keeps its value.
    if (!DirectKeyMayAct()) return;
    if (!TakeShownNumber()) return;
    v_.M = v_.X;
    EndEntry();  // an operator right after Min takes the stored value, a digit starts a new number
    ShowMemIndicator();
}

void CalcEngine::MemoryRecall() { ReplaceNumber(v_.M); }

void CalcEngine::RegisterStore() {
    if (ClockShown) {
        StopClock();
        return;
    }
    if (v_.ErrorLocked) return;
    if (!ChooseRegisterForShownNumber(0)) return;  // the register takes the fraction being typed
    MemRegister& reg = v_.MemoryRegisters[static_cast<std::size_t>(v_.MemChoice)];
    reg.Value = v_.X;
    reg.Description = v_.MemChoiceDesc;
    EndEntry();
}

void CalcEngine::RegisterRecall() {
    if (!ShowMemoryDialog(1)) return;
    ReplaceNumber(v_.MemoryRegisters[static_cast<std::size_t>(v_.MemChoice)].Value);
}

void CalcEngine::RegisterSwap() {
    // The display's value goes into the register: a fraction being typed is that value.
    if (!ChooseRegisterForShownNumber(2)) return;
    MemRegister& reg = v_.MemoryRegisters[static_cast<std::size_t>(v_.MemChoice)];
    v_.SwapValue = reg.Value;
    reg.Value = v_.X;  // the description stays with the register
    ReplaceNumber(*v_.SwapValue);
    v_.SwapValue.reset();
}

namespace {

void AddToRegister(CalcVariables& v, double sign) {
    MemRegister& reg = v.MemoryRegisters[static_cast<std::size_t>(v.MemChoice)];
    const double value = reg.Value + sign * v.X;
    // A register holds a finite number: an overflowing sum leaves it as it was.
    if (std::isfinite(value)) reg.Value = value;
}

}  // namespace

// M+ and M- take the number shown: while an error is shown there is none, so no dialog opens and
// every register keeps its value. KAC takes no number and clears registers also then.
void CalcEngine::RegisterAdd() {
    if (!DirectKeyMayAct()) return;
    if (!ChooseRegisterForShownNumber(3)) return;
    AddToRegister(v_, 1.0);
    EndEntry();
}

void CalcEngine::MemoryMinus() {
    if (!DirectKeyMayAct()) return;
    if (!ChooseRegisterForShownNumber(4)) return;
    AddToRegister(v_, -1.0);
    EndEntry();
}

void CalcEngine::RegisterDelete() {
    if (ClockShown) StopClock();
    ShowMemoryDialog(5);
}

void CalcEngine::RecallConstant() {
    v_.ConstantValue.clear();
    if (constantPicker_ != nullptr) constantPicker_->Show(v_);
    if (v_.ConstantValue.empty()) return;
    ReplaceNumberFromText(v_.ConstantValue);
}

void CalcEngine::PasteFromClipboard() {
    if (clipboard_ == nullptr) return;
    const CalcClipboard::Read read = clipboard_->ReadText();
    if (read.failed) {
        clipboard_->ShowNothingToPaste();
        return;
    }
    if (read.hasText && !TrimBlanks(read.text).empty()) {
        // The text's leading number (0 when it begins with none).
        ReplaceNumberFromText(read.text);
        return;
    }
    SpeakText(kNothingToPaste);
    clipboard_->ShowNothingToPaste();
}

void CalcEngine::ExtractKey() { ProcessKey("xtract"); }

}  // namespace orv
