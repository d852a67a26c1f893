#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"
#include "core/shared/ImperialProc.h"
#include "core/shared/NumberText.h"
#include "platform/BoardWidget.h"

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
    CancelPick();
    // A Move that ends here takes its band with it; a line found under the cursor in the old mode
    // is no longer the one the new mode acts on.
    if (MoveActive) EraseMoveRubber();
    layout_.LineFound.Found = kFalse;
    ForgetHover();
    if (ActiveMode == Mode::CALCULATION) {
        // The plain drawing comes back in place of the calculation display.
        DrawAllLines(5, 13, false);
        DrawAllDimensions();
    }
    if (code != kCodeSelection) {
        DrawSelection(5, 5);
        ClearSelection();
    }
    const std::pair<QAction*, int> checks[] = {{mnuDrawMode, kCodeDraw},     {mnuSelectionMode, kCodeSelection},
                                               {mnuFreeMode, kCodeDimension}, {mnuEditMode, kCodeEdit},
                                               {mnuPanMode, kCodePan},         {mnuZoomWindow, kCodeZoom},
                                               {mnuLoadMode, kCodeCalculation}};
    for (const auto& [action, actionCode] : checks) action->setChecked(actionCode == code);
    RotateActive = false;
    MoveActive = false;
    LoadParamBox->setVisible(false);
    HideRotationMarker();

    QString name;
    if (const auto info = ModeForCode(code)) {
        if (info->mode == Mode::SELECTION) {
            if (ActiveMode != Mode::SELECTION) {
                DrawAllLines(5, 13, false);
                DrawAllDimensions();
            }
            SelectionMethod = 0;
        }
        ActiveMode = info->mode;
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
                EcInput->setText(QString::fromStdString(FormatLength(layout_.WeldLoad.Eccentricity, 16, 0, false)));
                RotInput->setText(QString::fromStdString(NumberText(layout_.WeldLoad.Angle)) + QChar(0x00B0));
                RotButton_Click();
                PlaceLoad(0);
            }
            LoadParamBox->setVisible(HasLines(layout_.Lines));
        }
        name = QString::fromLatin1(info->name);
    }
    DrawStep = 0;
    DimStep = 0;
    UpdateCommandPrompt();
    DumLabel->setText(QString::fromLatin1(kActiveModeLabel) + name);
    // Every mode change (toolbar, Mode menu, a key, a command) ends here: typing goes on in the command
    // box, never into a window-wide key that a menu or a question would take.
    FocusCommandBoxIfEnabled();
}

void MainFrm::UpdateCommandPrompt() {
    PromptInput in;
    in.mode = ActiveMode;
    in.drawStep = DrawStep;
    in.dimStep = DimStep;
    in.rotateActive = RotateActive;
    in.rotateStep = RotateStep;
    in.moveActive = MoveActive;
    in.moveStep = MoveStep;
    in.selectionMethod = SelectionMethod;
    in.cornerPicked = CornerPicked;
    in.loadPlaced = IsTrue(layout_.WeldLoad.Placed);
    const Prompt prompt = CommandPrompt(in);
    CommandName->setText(QString::fromStdString(prompt.text));
    CommandBox->setEnabled(prompt.commandBoxEnabled);
    CommandBox->setText(prompt.commandBoxEnabled ? QString() : QString::fromLatin1(kCommandBoxDisabledText));
}

void MainFrm::ModeBar_ButtonClick(int index) { SetActiveMode(index); }

void MainFrm::Form_KeyDown(int keyCode, int /*shift*/) {
    switch (keyCode) {
        case 27:
            if (ActiveMode == Mode::DRAW || ActiveMode == Mode::DIMENSION) {
                CancelPick();
                UpdateCommandPrompt();
            } else if (ActiveMode == Mode::SELECTION) {
                // The band goes before the lines are redrawn: erased afterwards, it would leave
                // inverted dots where it crossed them.
                if (MoveActive) EraseMoveRubber();
                DrawSelection(5, 5);
                ClearSelection();
                if (RotateActive) {
                    RotateStep = 0;
                    HideRotationMarker();
                }
                if (MoveActive) {
                    MoveStep = 0;
                    HideRotationMarker();
                }
                // The prompt follows the command back to its first step, also when the command line
                // does not have the focus.
                UpdateCommandPrompt();
            }
            break;
        case 46:
            if (ActiveMode == Mode::EDIT) {
                DeletePickedLine();
                StartBox->SetVisible(false);
                MidBox->SetVisible(false);
                EndBox->SetVisible(false);
                if (IsLineListEmpty(layout_.Lines)) layout_.LineCounter = 0;
            } else if (ActiveMode == Mode::SELECTION && !MoveActive && !RotateActive) {
                DeleteButton_Click();
            }
            break;
        case 119: OrthoBox->setChecked(!OrthoBox->isChecked()); break;
        case 120: PolyBox->setChecked(!PolyBox->isChecked()); break;
        default: break;
    }
}

void MainFrm::OrthoBox_Click() {
    OrthoMode = OrthoBox->isChecked();
    FocusCommandBoxIfEnabled();
}

void MainFrm::PolyBox_Click() {
    PolyMode = PolyBox->isChecked();
    if (!PolyMode) {
        CancelPick();
        UpdateCommandPrompt();
    }
    FocusCommandBoxIfEnabled();
}

void MainFrm::FocusCommandBoxIfEnabled() {
    if (CommandBox->isEnabled()) CommandBox->setFocus();
}

// --- Snap settings and markers -------------------------------------------------------------------

void MainFrm::SelectSnapButton(int index) {
    // Selecting the option button runs its click handler, also when it was selected already.
    SnapButton[index]->setChecked(true);
    SnapButton_Click(index);
}

void MainFrm::SnapButton_Click(int index) {
    for (int i = 0; i < 6; ++i) mnuSnapItems[i]->setChecked(i == index);
    if (index >= 0 && index <= 5) SnapMode = index;
    FocusCommandBoxIfEnabled();
}

QString MainFrm::GetSnapName() const {
    switch (SnapMode) {
        case 1: return "End";
        case 2: return "Mid";
        case 3: return "Near";
        case 4: return "Intersection";
        case 5: return "Perpendicular";
        default: return QString();
    }
}

void MainFrm::ShowRotationMarker(const BoardPoint& p) {
    RotLineH->SetLine(0, p.Y, DrawingBoard->ScaleWidth(), p.Y);
    RotLineV->SetLine(p.X, 0, p.X, DrawingBoard->ScaleHeight());
    RotBox->Move(p.X - RotBox->Width() / 2, p.Y - RotBox->Height() / 2);
    RotLineH->SetVisible(true);
    RotLineV->SetVisible(true);
    RotBox->SetVisible(true);
}

void MainFrm::HideRotationMarker() {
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
