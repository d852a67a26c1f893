// The dotted band or box of a pick under way is drawn in invert mode: the window must erase exactly
// what it drew, or a stray band stays on the drawing for good. Random runs of what a user does on the
// board (moves, drags, clicks, Esc, ortho and poly, mode changes, Refresh, zooms, Move and Rotate,
// typed points and angles) must leave, once the drawing mode is chosen again, the board a clean redraw
// of the drawing would give.
#include "support/EditorWindowTest.h"

#include <QLineEdit>

#include <random>
#include <string>

namespace orv::test {
namespace {

class BoardBandTest : public EditorWindowTest {
protected:
    QImage Shown() { return frm->Controls().DrawingBoard->GetSurface().Image().copy(); }

    // One step of a user's work, chosen by the random source; `log` says what it was.
    void Step(std::mt19937& rng, std::string& log) {
        std::uniform_real_distribution<double> xs(0.2, 6.8), ys(0.2, 4.8);
        const auto pointAt = [&] {
            const double x = xs(rng), y = ys(rng);
            frm->DrawingBoard_MouseMove(0, 0, x, y);
            return std::pair{x, y};
        };
        const bool selection = frm->ActiveMode() == editor::Mode::SELECTION;
        switch (std::uniform_int_distribution<int>(0, 12)(rng)) {
            case 0:
            case 1:
                pointAt();
                log += "move ";
                break;
            case 2:
            case 3:
            case 4: {
                // A click, or a drag of a few moves with the left button held.
                auto [x, y] = pointAt();
                frm->DrawingBoard_MouseDown(1, 0, x, y);
                const int drags = std::uniform_int_distribution<int>(0, 3)(rng);
                for (int i = 0; i < drags; ++i) {
                    x = xs(rng);
                    y = ys(rng);
                    frm->DrawingBoard_MouseMove(1, 0, x, y);
                }
                frm->DrawingBoard_MouseUp(1, 0, x, y);
                frm->DrawingBoard_Click();
                log += "drag" + std::to_string(drags) + " ";
                break;
            }
            case 5:
                // A right click gives up a line under way (in selection it would open a menu).
                if (!selection) {
                    const auto [x, y] = pointAt();
                    frm->DrawingBoard_MouseDown(2, 0, x, y);
                    frm->DrawingBoard_MouseUp(2, 0, x, y);
                    log += "right ";
                }
                break;
            case 6:
                frm->Form_KeyDown(27, 0);
                if (selection && std::bernoulli_distribution(0.5)(rng)) frm->CommandBox_KeyDown(27, 0);
                log += "esc ";
                break;
            case 7:
                frm->Form_KeyDown(std::bernoulli_distribution(0.5)(rng) ? 119 : 120, 0);  // F8 ortho, F9 poly
                log += "f8/f9 ";
                break;
            case 8: {
                const int codes[] = {editor::kCodeDraw, editor::kCodeSelection, editor::kCodeZoom, editor::kCodePan};
                const int code = codes[std::uniform_int_distribution<int>(0, 3)(rng)];
                frm->SetActiveMode(code);
                log += "mode" + std::to_string(code) + " ";
                break;
            }
            case 9: {
                const int which = std::uniform_int_distribution<int>(0, 3)(rng);
                if (which == 0) frm->RefreshButton_Click();
                if (which == 1) frm->zUPButton_Click();
                if (which == 2) frm->zDNButton_Click();
                if (which == 3) frm->ClearDimButton_Click();
                log += "view" + std::to_string(which) + " ";
                break;
            }
            case 10:
                if (selection) {
                    frm->mnuAllSelect_Click();
                    if (CountSelectedLines(layout.Lines) > 0) {
                        if (std::bernoulli_distribution(0.5)(rng))
                            frm->MoveButton_Click();
                        else
                            frm->RotateButton_Click();
                    }
                    log += "command ";
                }
                break;
            default: {
                // A reply typed on the command line: a point, or an angle while Rotate waits for one.
                const bool angle = RotateStep(*frm) == 1;
                const std::string text =
                    angle ? std::to_string(std::uniform_int_distribution<int>(-90, 90)(rng))
                          : std::to_string(xs(rng)) + "," + std::to_string(ys(rng));
                frm->Controls().CommandBox->setText(QString::fromStdString(text));
                frm->CommandBox_KeyDown(13, 0);
                log += "typed(" + text + ") ";
                break;
            }
        }
    }
};

TEST_F(BoardBandTest, RandomWorkLeavesNoStrayBandOnTheDrawing) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        layout.Lines = {MakeLine(1, 1, 5, 1), MakeLine(3, 0.5f, 3, 4), MakeLine(1, 4, 6, 2)};
        layout.Dimensions.assign(1, Dimension{});
        frm->SetActiveMode(editor::kCodeDraw);
        frm->RedrawDrawing();
        std::mt19937 rng(seed);
        std::string log;
        for (int i = 0; i < 60; ++i) Step(rng, log);
        frm->SetActiveMode(editor::kCodeDraw);
        const QImage after = Shown();
        frm->RedrawDrawing();
        ASSERT_EQ(after, Shown()) << "seed " << seed << ": " << log;
    }
}

}  // namespace
}  // namespace orv::test
