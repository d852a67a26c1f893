#include "editor/ui/MainFrm.h"

#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"
#include "editor/CommandGrammar.h"
#include "editor/Selection.h"
#include "editor/commands/DrawLine.h"
#include "editor/commands/MoveSelection.h"
#include "editor/commands/RotateSelection.h"
#include "editor/commands/SelectionBox.h"
#include "platform/Surface.h"

#include <QLineEdit>
#include <QPalette>

#include <exception>

// The command line: typed replies and the live echo of the pointer.

namespace orv::editor {

// --- Replies -------------------------------------------------------------------------------------

void MainFrm::CommandBox_KeyDown(int keyCode, int /*shift*/) {
    if (activeMode_ == Mode::DRAW) {
        if (keyCode == 13) ParseDrawReply();
        return;
    }
    if (activeMode_ != Mode::SELECTION) return;
    if (keyCode == 27) {
        // The window's own Esc has run already (selection cleared, command back to its first
        // step); here the method returns to picking and a Move or Rotate ends.
        SetActiveMode(kCodeSelection);
    } else if (keyCode == 13) {
        if (Active<RotateSelection>()) {
            ParseRotateReply();
        } else if (Active<MoveSelection>()) {
            ParseMoveReply();
        } else {
            ParseSelectionReply();
            UpdateSelectionCursor();
        }
    }
}

void MainFrm::CommandBox_Change() {
    QPalette palette = CommandBox->palette();
    const bool invalid = CommandBox->text() == QLatin1String(kInvalidReply);
    palette.setColor(QPalette::Text, invalid ? QColor(255, 0, 0) : QColor(0, 0, 0));
    CommandBox->setPalette(palette);
}

void MainFrm::ShowInvalidReply() {
    CommandBox->setText(QString::fromLatin1(kInvalidReply));
    CommandBox->end(false);
}

QString MainFrm::ReplyText() const { return CommandBox->text(); }

void MainFrm::PickTypedPoint(double x, double y) {
    typed_ = PointAt(x, y);
    // Whatever happens inside the pick, the pointer counts again afterwards.
    struct Reset {
        std::optional<BoardPoint>& typed;
        ~Reset() { typed.reset(); }
    } reset{typed_};
    if (Active<MoveSelection>()) {
        // Straight to the Move step: a typed point counts whatever button was pressed on the board
        // last (a right click for a pop-up menu, or none at all in a fresh window).
        MovePick();
    } else if (Active<RotateSelection>()) {
        RotatePick();
    } else {
        DrawingBoard_MouseDown(1, 0, 0, 0);
    }
}

void MainFrm::ParseDrawReply() {
    const std::string text = ReplyText().toStdString();
    CommandBox->clear();
    const auto* draw = Active<DrawLine>();
    if (!draw) return;
    try {
        const PointReplyContext context{draw->Step(), draw->Start(), echoBase_, echoAngleDeg_, echoAngleRad_};
        const auto point = editor::ParseDrawReply(text, context, layout_);
        if (!point) return ShowInvalidReply();
        PickTypedPoint(point->X, point->Y);
    } catch (const std::exception&) {
        ShowInvalidReply();
    }
}

void MainFrm::ParseMoveReply() {
    const std::string text = ReplyText().toStdString();
    CommandBox->clear();
    const auto* move = Active<MoveSelection>();
    if (!move) return;
    try {
        const PointReplyContext context{move->Step(), move->Base(), echoBase_, echoAngleDeg_, echoAngleRad_};
        const auto point = editor::ParseMoveReply(text, context, layout_);
        if (!point) return ShowInvalidReply();
        PickTypedPoint(point->X, point->Y);
    } catch (const std::exception&) {
        ShowInvalidReply();
    }
}

void MainFrm::ParseRotateReply() {
    const std::string text = ReplyText().trimmed().toUpper().toStdString();
    CommandBox->clear();
    const auto* rotate = Active<RotateSelection>();
    if (!rotate) return;
    try {
        const RotateReply reply = editor::ParseRotateReply(text, rotate->Step(), layout_);
        switch (reply.kind) {
            case RotateReply::Kind::Invalid: return ShowInvalidReply();
            case RotateReply::Kind::BasePoint:
                PickTypedPoint(reply.point.X, reply.point.Y);
                return;
            case RotateReply::Kind::Angle: break;
        }
        rotateAngle_ = reply.angleRad;
        // All or nothing: a turn that would leave the drawing's range leaves every line where it was.
        RotateSelectedLines(layout_, rotate->Base(), layout_.Lines, rotateAngle_);
        layout_.LineFound.Found = kFalse;
        EndEditCommand();  // the marker goes with the command
        RedrawAfterChange();
        UpdateCommandPrompt();
        // The cross of the command gives way to the selection cursor, as after a Move.
        UpdateSelectionCursor();
    } catch (const std::exception&) {
        ShowInvalidReply();
    }
}

void MainFrm::ParseSelectionReply() {
    auto* box = Active<SelectionBox>();
    if (!box) return;
    const SelectionReply reply = editor::ParseSelectionReply(ReplyText().toStdString());
    switch (reply) {
        case SelectionReply::Nothing: return;
        case SelectionReply::Invalid: return ShowInvalidReply();
        case SelectionReply::Window:
        case SelectionReply::Crossing:
        case SelectionReply::Remove:
            box->SetMethod(static_cast<int>(reply));
            CommandBox->clear();
            UpdateCommandPrompt();
            return;
        case SelectionReply::All:
            box->SetMethod(kSelectAll);
            CommandBox->clear();
            if (SelectAllLines(layout_.Lines)) DrawSelection();
            box->SetMethod(kSelectPick);
            UpdateSelectionCursor();
            return;
    }
}

// --- Echo ----------------------------------------------------------------------------------------

void MainFrm::EchoPointInput(const BoardPoint& last, bool active, int step) {
    echoBase_ = last;
    try {
        if (active && step == 1) {
            // The pointer resting on a typed point is on it (an empty box), straight beside it on its
            // row or column (180.0, 90.0 ...), though the two roads to the board may end a float step
            // apart.
            const double px = SameBoardCoordinate(mouseX_, last.X, layout_.OriginX) ? last.X : mouseX_;
            const double py = SameBoardCoordinate(mouseY_, last.Y, layout_.OriginY) ? last.Y : mouseY_;
            const double cx = ScreenToWorldX(layout_, px), cy = ScreenToWorldY(layout_, py);
            const double lx = ScreenToWorldX(layout_, last.X), ly = ScreenToWorldY(layout_, last.Y);
            const PolarEcho echo = EchoPolar(cx, cy, lx, ly);
            if (echo.empty) {
                CommandBox->clear();
                return;
            }
            echoAngleDeg_ = echo.angleDeg;
            echoAngleRad_ = echo.angleRad;
            CommandBox->setText(QString::fromStdString(echo.text));
        } else if (active && step == 0) {
            CommandBox->setText(QString::fromStdString(
                EchoPointText(ScreenToWorldX(layout_, mouseX_), ScreenToWorldY(layout_, mouseY_))));
        } else {
            CommandBox->clear();
        }
    } catch (const NumericError&) {
        CommandBox->clear();
    }
    CommandBox->setFocus();
    CommandBox->selectAll();
}

void MainFrm::EchoDrawInput(const BoardPoint& last) {
    if (!CommandBox->isEnabled()) return;
    const auto* draw = Active<DrawLine>();
    EchoPointInput(last, activeMode_ == Mode::DRAW, draw ? draw->Step() : 0);
}

void MainFrm::EchoMoveInput(const BoardPoint& last) {
    if (!CommandBox->isEnabled()) return;
    const auto* move = Active<MoveSelection>();
    EchoPointInput(last, move != nullptr, move ? move->Step() : 0);
}

void MainFrm::EchoCornerInput() {
    if (const SelectionBox* box = Picking(); box && box->BoxPending()) {
        try {
            CommandBox->setText(QString::fromStdString(
                EchoPointText(ScreenToWorldX(layout_, mouseX_), ScreenToWorldY(layout_, mouseY_))));
        } catch (const NumericError&) {
            CommandBox->clear();
        }
    }
    CommandBox->setFocus();
    CommandBox->deselect();
}

void MainFrm::EchoRotateInput() {
    const auto* rotate = Active<RotateSelection>();
    if (!rotate || rotate->Step() != 1) {
        try {
            CommandBox->setText(QString::fromStdString(
                EchoPointText(ScreenToWorldX(layout_, mouseX_), ScreenToWorldY(layout_, mouseY_))));
        } catch (const NumericError&) {
            CommandBox->clear();
        }
    }
    CommandBox->setFocus();
}

}  // namespace orv::editor
