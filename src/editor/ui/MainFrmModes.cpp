#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"
#include "platform/BoardWidget.h"
#include "editor/commands/SelectionBox.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

// Modes, the command prompt, the window keys, and the snap settings with their markers.

namespace orv::editor {

// --- Modes and prompt ----------------------------------------------------------------------------

void MainFrm::SetActiveMode(int code) {
    // A group the board cannot show within the zoom limits makes no calculation sheet (it would be a
    // blank board with the load said to be placed): the user is told, and nothing else changes; from
    // calculation mode itself the drawing goes back to DRAW.
    if (code == kCodeCalculation &&
        FitExtentsOutcome(layout_, kCalculationMargin, DrawingBoard->ScaleWidth(), DrawingBoard->ScaleHeight()) ==
            FitOutcome::OutOfRange) {
        ShowZoomLimitMessage();
        if (activeMode_ != Mode::CALCULATION) {
            // The menu item that was chosen checked itself.
            CheckModeItems(CodeOfMode(activeMode_));
            return;
        }
        code = kCodeDraw;
    }
    // The pick under way ends here, its band and marker erased before anything is redrawn; a line
    // found under the cursor in the old mode is no longer the one the new mode acts on.
    CancelPick();
    EndEditCommand();
    layout_.LineFound.Found = kFalse;
    ForgetHover();
    if (activeMode_ == Mode::CALCULATION) {
        // The plain drawing comes back in place of the calculation display.
        RedrawDrawing();
    }
    if (code != kCodeSelection) AbandonSelection();
    CheckModeItems(code);
    LoadParamBox->setVisible(false);

    QString name;
    if (const auto info = ModeForCode(code)) {
        if (info->mode == Mode::SELECTION) {
            // A selection kept from the line data dialog shows as selected: it is what Delete, Move
            // and Rotate will act on.
            if (activeMode_ != Mode::SELECTION) RedrawDrawing();
        }
        activeMode_ = info->mode;
        // Each mode starts its command afresh (the selection's picking by a pick, not a box).
        command_ = CommandForMode(activeMode_);
        ShowCommand();
        switch (info->cursor) {
            case BoardCursor::Cross: DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCross); break;
            case BoardCursor::Pick:
                DrawingBoard->SetMouseIcon(DumPic1);
                DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCustom);
                break;
            case BoardCursor::Pan:
                DrawingBoard->SetMouseIcon(DumPic2);
                DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCustom);
                break;
        }
        if (info->mode == Mode::CALCULATION) {
            DrawingBoard->GetSurface().Cls();
            ZoomExtentsShowCG(kCalculationMargin);
            if (HasLines(layout_.Lines)) {
                FillLoadInputs();
                RotButton_Click();
                PlaceLoad(0);
            }
            LoadParamBox->setVisible(HasLines(layout_.Lines));
        }
        name = QString::fromLatin1(info->name);
    }
    UpdateCommandPrompt();
    DumLabel->setText(QString::fromLatin1(kActiveModeLabel) + name);
    // Every mode change (toolbar, Mode menu, a key, a command) ends here: typing goes on in the command
    // box, never into a window-wide key that a menu or a question would take.
    FocusCommandBoxIfEnabled();
}

void MainFrm::CheckModeItems(int code) {
    const std::pair<QAction*, int> checks[] = {{mnuDrawMode, kCodeDraw},     {mnuSelectionMode, kCodeSelection},
                                               {mnuFreeMode, kCodeDimension}, {mnuEditMode, kCodeEdit},
                                               {mnuPanMode, kCodePan},         {mnuZoomWindow, kCodeZoom},
                                               {mnuLoadMode, kCodeCalculation}};
    for (const auto& [action, actionCode] : checks) action->setChecked(actionCode == code);
}

void MainFrm::UpdateCommandPrompt() {
    Prompt prompt;
    if (command_) {
        prompt = command_->CommandPrompt();
    } else {
        // Edit and calculation modes have no pick under way.
        PromptInput in;
        in.mode = activeMode_;
        in.loadPlaced = IsTrue(layout_.WeldLoad.Placed);
        prompt = CommandPrompt(in);
    }
    CommandName->setText(QString::fromStdString(prompt.text));
    CommandBox->setEnabled(prompt.commandBoxEnabled);
    CommandBox->setText(prompt.commandBoxEnabled ? QString() : QString::fromLatin1(kCommandBoxDisabledText));
}

void MainFrm::ModeBar_ButtonClick(int index) { SetActiveMode(index); }

void MainFrm::Form_KeyDown(int keyCode, int /*shift*/) {
    switch (keyCode) {
        case 27:
            if (activeMode_ == Mode::DRAW || activeMode_ == Mode::DIMENSION) {
                CancelPick();
                UpdateCommandPrompt();
            } else if (activeMode_ == Mode::SELECTION) {
                // A Move or Rotate goes back to its base point; the band goes before the lines are
                // redrawn: erased afterwards, it would leave inverted dots where it crossed them.
                if (command_) command_->StepBack();
                ShowCommand();
                AbandonSelection();
                // The prompt follows the command back to its first step, also when the command line
                // does not have the focus.
                UpdateCommandPrompt();
            }
            break;
        case 46:
            if (activeMode_ == Mode::EDIT) {
                DeletePickedLine();
                StartBox->SetVisible(false);
                MidBox->SetVisible(false);
                EndBox->SetVisible(false);
                if (IsLineListEmpty(layout_.Lines)) layout_.LineCounter = 0;
            } else if (Active<SelectionBox>() && !(CommandBox->hasFocus() && !CommandBox->text().isEmpty())) {
                // While the command line holds text the key edits it; the selection goes only when the
                // key is not taken there (nothing could bring the lines back).
                DeleteButton_Click();
            }
            break;
        case 119: OrthoBox->setChecked(!OrthoBox->isChecked()); break;
        case 120: PolyBox->setChecked(!PolyBox->isChecked()); break;
        default: break;
    }
}

void MainFrm::OrthoBox_Click() {
    orthoMode_ = OrthoBox->isChecked();
    FocusCommandBoxIfEnabled();
}

void MainFrm::PolyBox_Click() {
    polyMode_ = PolyBox->isChecked();
    if (!polyMode_) {
        CancelPick();
        UpdateCommandPrompt();
    }
    FocusCommandBoxIfEnabled();
}

void MainFrm::FocusCommandBoxIfEnabled() {
    if (CommandBox->isEnabled()) {
        CommandBox->setFocus();
        return;
    }
    // With the command line off the focus rests on the board, where no key changes a setting: left to
    // the toolkit it passes to the next control, the Ortho box, and Space would toggle ortho unseen.
    // The load inputs keep it while the user types there.
    QWidget* focus = focusWidget();
    const bool typingLoad = (focus == EcInput || focus == RotInput) && focus->isVisible();
    if (!typingLoad) DrawingBoard->setFocus();
}

// --- Snap settings and markers -------------------------------------------------------------------

void MainFrm::SelectSnapButton(int index) {
    // Selecting the option button runs its click handler, also when it was selected already.
    SnapButton[index]->setChecked(true);
    SnapButton_Click(index);
}

void MainFrm::SnapButton_Click(int index) {
    for (int i = 0; i < 6; ++i) mnuSnapItems[i]->setChecked(i == index);
    if (index >= 0 && index <= 5) snapMode_ = index;
    FocusCommandBoxIfEnabled();
}

QString MainFrm::GetSnapName() const {
    switch (snapMode_) {
        case 1: return "End";
        case 2: return "Mid";
        case 3: return "Near";
        case 4: return "Intersection";
        case 5: return "Perpendicular";
        default: return QString();
    }
}

void MainFrm::ShowRotationMarker(const BoardPoint& p) {
    markerShown_ = p;
    RotLineH->SetLine(0, p.Y, DrawingBoard->ScaleWidth(), p.Y);
    RotLineV->SetLine(p.X, 0, p.X, DrawingBoard->ScaleHeight());
    RotBox->Move(p.X - RotBox->Width() / 2, p.Y - RotBox->Height() / 2);
    RotLineH->SetVisible(true);
    RotLineV->SetVisible(true);
    RotBox->SetVisible(true);
}

void MainFrm::HideRotationMarker() {
    markerShown_.reset();
    RotLineH->SetVisible(false);
    RotLineV->SetVisible(false);
    RotBox->SetVisible(false);
}

void MainFrm::HideMarkers() {
    for (auto* m : {PickBox.get(), StartBox.get(), EndBox.get(), MidBox.get(), RotBox.get(), RotLineH.get(),
                    RotLineV.get()})
        m->SetVisible(false);
}

}  // namespace orv::editor
