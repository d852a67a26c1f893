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

void CalcEngine::ResetForRecall() {
    v_.ExponentMode = false;
    v_.SignChanged = false;
    v_.SexaCount.reset();
    v_.FractionMode = false;
}

void CalcEngine::MemoryStore() {
    // Min acts also while an error is shown, on the value behind it.
    if (ClockShown) StopClock();
    if (!CommitEntry()) return;
    v_.M = v_.X;
    v_.LastValueText = NumberText(v_.X);  // an operator right after Min takes the stored value
    v_.Entry.clear();                     // and a digit starts a new number
    ShowMemIndicator();
}

void CalcEngine::MemoryRecall() {
    ShowNumber(v_.M);
    v_.Entry.clear();
}

void CalcEngine::RegisterStore() {
    if (ClockShown) {
        StopClock();
        return;
    }
    if (v_.ErrorLocked) return;
    if (!CommitEntry()) return;  // the register takes the fraction being typed
    if (!ShowMemoryDialog(0)) return;
    MemRegister& reg = v_.MemoryRegisters[static_cast<std::size_t>(v_.MemChoice)];
    reg.Value = v_.X;
    reg.Description = v_.MemChoiceDesc;
}

void CalcEngine::RegisterRecall() {
    if (!ShowMemoryDialog(1)) return;
    ResetForRecall();
    ShowNumber(v_.MemoryRegisters[static_cast<std::size_t>(v_.MemChoice)].Value);
    v_.Entry.clear();
}

void CalcEngine::RegisterSwap() {
    // The display's value goes into the register: a fraction being typed is that value.
    if (!CommitEntry()) return;
    if (!ShowMemoryDialog(2)) return;
    ResetForRecall();
    MemRegister& reg = v_.MemoryRegisters[static_cast<std::size_t>(v_.MemChoice)];
    v_.SwapValue = reg.Value;
    reg.Value = v_.X;  // the description stays with the register
    ShowNumber(*v_.SwapValue);
    v_.Entry.clear();
    v_.SwapValue.reset();
}

namespace {

void AddToRegister(CalcVariables& v, double sign) {
    MemRegister& reg = v.MemoryRegisters[static_cast<std::size_t>(v.MemChoice)];
    const double value = reg.Value + sign * v.X;
    // A register holds a finite number: an overflowing sum leaves it as it was.
    if (std::isfinite(value)) reg.Value = value;
    v.LastValueText = !v.Entry.empty() ? v.Entry : NumberText(v.X);
    v.Entry.clear();
}

}  // namespace

void CalcEngine::RegisterAdd() {
    if (!CommitEntry()) return;
    if (!ShowMemoryDialog(3)) return;
    AddToRegister(v_, 1.0);
}

void CalcEngine::MemoryMinus() {
    if (!CommitEntry()) return;
    if (!ShowMemoryDialog(4)) return;
    AddToRegister(v_, -1.0);
}

void CalcEngine::RegisterDelete() { ShowMemoryDialog(5); }

void CalcEngine::RecallConstant() {
    v_.ConstantValue.clear();
    if (constantPicker_ != nullptr) constantPicker_->Show(v_);
    if (v_.ConstantValue.empty()) return;
    ResetForRecall();
    const LeadingNumberRead read = ReadLeadingNumber(v_.ConstantValue);
    if (read.overflow) {
        v_.Token = "Error";
        v_.ErrorMessage = std::string(kInfinity);
    } else {
        ShowNumber(read.value);
    }
    v_.Entry.clear();
}

void CalcEngine::PasteFromClipboard() {
    if (clipboard_ == nullptr) return;
    const CalcClipboard::Read read = clipboard_->ReadText();
    if (read.failed) {
        clipboard_->ShowNothingToPaste();
        return;
    }
    if (read.hasText && !TrimBlanks(read.text).empty()) {
        // The text's leading number (0 when it begins with none); one beyond the 64-bit range is
        // beyond the display's range too.
        const LeadingNumberRead number = ReadLeadingNumber(read.text);
        if (number.overflow) {
            v_.Token = "Error";
            v_.ErrorMessage = std::string(kInfinity);
        } else {
            ShowNumber(number.value);
        }
        v_.Entry.clear();
        return;
    }
    SpeakText(kNothingToPaste);
    clipboard_->ShowNothingToPaste();
}

void CalcEngine::ExtractKey() { ProcessKey("xtract"); }

}  // namespace orv
