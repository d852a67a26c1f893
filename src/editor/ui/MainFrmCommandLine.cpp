#include "editor/ui/MainFrm.h"

#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"
#include "editor/CommandGrammar.h"
#include "editor/Selection.h"
#include "platform/Surface.h"

#include <QLineEdit>
#include <QPalette>

#include <exception>

// The command line: typed replies and the live echo of the pointer.

namespace orv::editor {

// --- Replies -------------------------------------------------------------------------------------

void MainFrm::CommandBox_KeyDown(int keyCode, int /*shift*/) {
    if (ActiveMode == Mode::DRAW) {
        if (keyCode == 13) ParseDrawReply();
        return;
    }
    if (ActiveMode != Mode::SELECTION) return;
    if (keyCode == 27) {
        // The window's own Esc has run already (selection cleared, command back to its first
        // step); here the method returns to picking and a Move or Rotate ends.
        SelectionMethod = kSelectPick;
        SetActiveMode(kCodeSelection);
    } else if (keyCode == 13) {
        if (RotateActive) {
            ParseRotateReply();
        } else if (MoveActive) {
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

template <typename F>
void MainFrm::HandTypedPoint(double x, double y, F handler) {
    TypedX = x;
    TypedY = y;
    TypedPoint = true;
    // Whatever happens inside the handler, the pointer counts again afterwards.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{TypedPoint};
    handler();
}

void MainFrm::ParseDrawReply() {
    const std::string text = ReplyText().toStdString();
    CommandBox->clear();
    try {
        const PointReplyContext context{DrawStep, DrawStart, EchoBase, EchoAngleDeg, EchoAngleRad};
        const auto point = editor::ParseDrawReply(text, context, layout_);
        if (!point) return ShowInvalidReply();
        HandTypedPoint(point->X, point->Y, [this] { DrawingBoard_MouseDown(1, 0, 0, 0); });
    } catch (const std::exception&) {
        ShowInvalidReply();
    }
}

void MainFrm::ParseMoveReply() {
    const std::string text = ReplyText().toStdString();
    CommandBox->clear();
    try {
        const PointReplyContext context{MoveStep, MoveBase, EchoBase, EchoAngleDeg, EchoAngleRad};
        const auto point = editor::ParseMoveReply(text, context, layout_);
        if (!point) return ShowInvalidReply();
        // Straight to the Move step: a typed point counts whatever button was pressed on the board
        // last (a right click for a pop-up menu, or none at all in a fresh window).
        HandTypedPoint(point->X, point->Y, [this] { MovePick(); });
    } catch (const std::exception&) {
        ShowInvalidReply();
    }
}

void MainFrm::ParseRotateReply() {
    const std::string text = ReplyText().trimmed().toUpper().toStdString();
    CommandBox->clear();
    try {
        const RotateReply reply = editor::ParseRotateReply(text, RotateStep, layout_);
        switch (reply.kind) {
            case RotateReply::Kind::Invalid: return ShowInvalidReply();
            case RotateReply::Kind::BasePoint:
                HandTypedPoint(reply.point.X, reply.point.Y, [this] { RotatePick(); });
                return;
            case RotateReply::Kind::Angle: break;
        }
        RotateAngle = reply.angleRad;
        // All or nothing: a turn that would leave the drawing's range leaves every line where it was.
        RotateSelectedLines(layout_, RotateBase, layout_.Lines, RotateAngle);
        layout_.LineFound.Found = kFalse;
        HideRotationMarker();
        RotateStep = 0;
        RotateActive = false;
        RedrawAfterChange(true);
        UpdateCommandPrompt();
        // The cross of the command gives way to the selection cursor, as after a Move.
        UpdateSelectionCursor();
    } catch (const std::exception&) {
        ShowInvalidReply();
    }
}

void MainFrm::ParseSelectionReply() {
    const SelectionReply reply = editor::ParseSelectionReply(ReplyText().toStdString());
    switch (reply) {
        case SelectionReply::Nothing: return;
        case SelectionReply::Invalid: return ShowInvalidReply();
        case SelectionReply::Window:
        case SelectionReply::Crossing:
        case SelectionReply::Remove:
            SelectionMethod = static_cast<int>(reply);
            CommandBox->clear();
            UpdateCommandPrompt();
            return;
        case SelectionReply::All:
            SelectionMethod = kSelectAll;
            CommandBox->clear();
            if (SelectAllLines(layout_.Lines)) DrawSelection(13, 5);
            SelectionMethod = kSelectPick;
            UpdateSelectionCursor();
            return;
    }
}

// --- Echo ----------------------------------------------------------------------------------------

void MainFrm::EchoPointInput(const BoardPoint& last, bool active, int step) {
    EchoBase = last;
    try {
        if (active && step == 1) {
            const double cx = ScreenToWorldX(layout_, MouseX), cy = ScreenToWorldY(layout_, MouseY);
            const double lx = ScreenToWorldX(layout_, last.X), ly = ScreenToWorldY(layout_, last.Y);
            const PolarEcho echo = EchoPolar(cx, cy, lx, ly);
            if (echo.empty) {
                CommandBox->clear();
                return;
            }
            EchoAngleDeg = echo.angleDeg;
            EchoAngleRad = echo.angleRad;
            CommandBox->setText(QString::fromStdString(echo.text));
        } else if (active && step == 0) {
            CommandBox->setText(QString::fromStdString(
                EchoPointText(ScreenToWorldX(layout_, MouseX), ScreenToWorldY(layout_, MouseY))));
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
    EchoPointInput(last, ActiveMode == Mode::DRAW, DrawStep);
}

void MainFrm::EchoMoveInput(const BoardPoint& last) {
    if (!CommandBox->isEnabled()) return;
    EchoPointInput(last, MoveActive, MoveStep);
}

void MainFrm::EchoCornerInput() {
    if (SelectionMethod >= kSelectWindow && SelectionMethod <= kSelectRemove) {
        try {
            CommandBox->setText(QString::fromStdString(
                EchoPointText(ScreenToWorldX(layout_, MouseX), ScreenToWorldY(layout_, MouseY))));
        } catch (const NumericError&) {
            CommandBox->clear();
        }
    }
    CommandBox->setFocus();
    CommandBox->deselect();
}

void MainFrm::EchoRotateInput() {
    if (RotateStep != 1) {
        try {
            CommandBox->setText(QString::fromStdString(
                EchoPointText(ScreenToWorldX(layout_, MouseX), ScreenToWorldY(layout_, MouseY))));
        } catch (const NumericError&) {
            CommandBox->clear();
        }
    }
    CommandBox->setFocus();
}

}  // namespace orv::editor
