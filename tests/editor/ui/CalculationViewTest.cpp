// The calculation display's fit as the user meets it: looking at a fitted drawing again and again moves
// nothing, marks nothing modified and saves the same bytes; Refresh in calculation mode leaves every
// pixel; a group the board cannot show within the zoom limits is told, never shown as a blank board
// with a placed load.
#include "editor/LayoutFile.h"
#include "editor/ui/MainFrm.h"
#include "platform/Surface.h"
#include "support/EditorWindowTest.h"
#include "support/LayoutBits.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using orv::BoardPoint;
using orv::Dimension;
using orv::LayoutState;
using orv::WeldLine;
using orv::editor::Mode;

using namespace orv::test;

namespace {

constexpr double W = 665.0 / 96.0;
constexpr double H = 487.0 / 96.0;
const QString kZoomLimit = "The drawing cannot be shown on the board within the zoom limits.";
const QString kPlacedPrompt = "[Specify 'Load Position', 'Load Rotation Angle' and 'Load Eccentricity']";

// A dimension of the line's length, its position above the line.
Dimension DimensionOver(const WeldLine& l, float above) {
    Dimension d;
    d.P1 = l.StartPt;
    d.P2 = l.EndPt;
    d.MidPt = l.MidPt;
    d.Position = {l.MidPt.X, l.MidPt.Y - above, orv::kFalse};
    d.Orientation = 2;
    d.Ready = orv::kTrue;
    d.Value = 12;
    d.Exists = orv::kTrue;
    return d;
}

class CalculationViewTest : public EditorWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(docs.isValid());
        EditorWindowTest::SetUp();
    }

    QString Doc(const QString& name) const { return docs.filePath(name); }

    // The toolbar's mode buttons, clicked.
    void ClickMode(int code) {
        QTest::mouseClick(frm->Controls().ModeBar->widgetForAction(frm->Controls().ModeBarButtons[code]),
                          Qt::LeftButton);
    }
    // Two random lines on the board, with a dimension above the first. Level lines of one span are a
    // group whose centroid is the middle of its extents: fitted, it lies on the board's centre, 332.5
    // pixels across, where a float step decides the pixel.
    void RandomDrawing(std::mt19937& rng, bool level = false) {
        std::uniform_real_distribution<float> x(0.3f, static_cast<float>(W) - 0.3f);
        std::uniform_real_distribution<float> y(1.0f, static_cast<float>(H) - 0.3f);
        layout.Lines.clear();
        for (int i = 0; i < 2; ++i) {
            const float x1 = x(rng), y1 = y(rng), x2 = x(rng), y2 = y(rng);
            if (!level)
                layout.Lines.push_back(MakeLine(x1, y1, x2, y2));
            else if (i == 0)
                layout.Lines.push_back(MakeLine(x1, y1, x2, y1));
            else
                layout.Lines.push_back(MakeLine(layout.Lines[0].StartPt.X, y1, layout.Lines[0].EndPt.X, y1));
        }
        layout.Dimensions = {DimensionOver(layout.Lines[0], 0.7f)};
        frm->RefreshButton_Click();
    }
    QImage Board() const { return frm->Controls().DrawingBoard->GetSurface().Image().copy(); }
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTemporaryDir docs;
};

}  // namespace

// A drawing with dimensions, fitted and saved in calculation mode, then Draw and Calculation five times
// from the toolbar: not one coordinate or the transform moves by a bit, the drawing does not count as
// modified (closing asks nothing), and saving again writes the same bytes. The load angle was typed
// with more digits than the angle box shows.
TEST_F(CalculationViewTest, LookingAgainAndAgainMovesNothingAndSavesTheSameBytes) {
    std::mt19937 rng(2024);
    for (int drawing = 0; drawing < 6; ++drawing) {
        SCOPED_TRACE("drawing " + std::to_string(drawing));
        RandomDrawing(rng);
        ClickMode(orv::editor::kCodeCalculation);
        ASSERT_EQ(frm->ActiveMode(), Mode::CALCULATION);
        Type(frm->Controls().RotInput, "33.33333333333333333");
        const QString path = Doc(QString("looked%1.wld").arg(drawing));
        fileDialogs.QueuePath(path);
        frm->Controls().mnuSaveAs->trigger();
        ASSERT_EQ(frm->FileName(), path);
        const QByteArray saved = FileBytes(path);
        ASSERT_FALSE(saved.isEmpty());
        const std::vector<std::uint32_t> fitted = LayoutBits(layout);
        const double angle = layout.WeldLoad.Angle;
        EXPECT_NEAR(angle, 100.0 / 3, 1e-12);

        for (int visit = 0; visit < 5; ++visit) {
            ClickMode(orv::editor::kCodeDraw);
            ClickMode(orv::editor::kCodeCalculation);
            ASSERT_EQ(frm->ActiveMode(), Mode::CALCULATION);
            EXPECT_EQ(LayoutBits(layout), fitted) << "visit " << visit;
            EXPECT_EQ(layout.WeldLoad.Angle, angle) << "visit " << visit;
            EXPECT_FALSE(orv::editor::DrawingModified(layout)) << "visit " << visit;
        }
        QTest::keyClick(frm.get(), Qt::Key_S, Qt::ControlModifier);  // Save Data
        EXPECT_EQ(FileBytes(path), saved);
    }
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(messages.Shown().empty());
}

// Refresh in calculation mode draws the same sheet again: every pixel and every coordinate stays.
TEST_F(CalculationViewTest, RefreshInCalculationModeMovesNothing) {
    std::mt19937 rng(77);
    for (int drawing = 0; drawing < 30; ++drawing) {
        SCOPED_TRACE("drawing " + std::to_string(drawing));
        RandomDrawing(rng, drawing % 2 == 1);
        ClickMode(orv::editor::kCodeCalculation);
        ASSERT_EQ(frm->ActiveMode(), Mode::CALCULATION);
        const QImage sheet = Board();
        const std::vector<std::uint32_t> fitted = LayoutBits(layout);
        for (int press = 0; press < 4; ++press) {
            QTest::mouseClick(frm->Controls().RefreshButton, Qt::LeftButton);
            EXPECT_EQ(frm->ActiveMode(), Mode::CALCULATION);
            EXPECT_EQ(LayoutBits(layout), fitted) << "press " << press;
            EXPECT_TRUE(Board() == sheet) << "press " << press;
        }
        ClickMode(orv::editor::kCodeDraw);
    }
}

// A line from 1,1 to 1E29,1 typed on the command line: the board cannot show it within the zoom limits.
// Calculation mode, from the toolbar or the Mode menu, says so and leaves the drawing in DRAW as it
// was, with no load inputs and no prompt of a placed load; Zoom Extent says so and changes nothing.
TEST_F(CalculationViewTest, AGroupBeyondTheZoomLimitsIsToldAndNotShown) {
    QLineEdit* box = frm->Controls().CommandBox;
    QTest::keyClicks(box, "1,1");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "100000000000000000000000000000,1");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    ASSERT_FLOAT_EQ(layout.Lines[0].EndPt.X, 1e29f);
    const std::vector<std::uint32_t> drawn = LayoutBits(layout);
    const QString prompt = frm->Controls().CommandName->text();

    struct Way {
        const char* what;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"toolbar", [&] { ClickMode(orv::editor::kCodeCalculation); }},
        {"menu", [&] { frm->Controls().mnuLoadMode->trigger(); }},
        {"Zoom Extent", [&] { QTest::mouseClick(frm->Controls().ZoomExtentButton, Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
        messages.ClearShown();
        way.act();
        ASSERT_EQ(messages.Shown().size(), 1u) << way.what;
        EXPECT_EQ(messages.Shown()[0].text, kZoomLimit) << way.what;
        EXPECT_EQ(messages.Shown()[0].title, "Warning:") << way.what;
        EXPECT_EQ(messages.Shown()[0].icon, orv::platform::MsgIcon::Exclamation) << way.what;
        EXPECT_EQ(frm->ActiveMode(), Mode::DRAW) << way.what;
        EXPECT_TRUE(frm->Controls().mnuDrawMode->isChecked()) << way.what;
        EXPECT_FALSE(frm->Controls().mnuLoadMode->isChecked()) << way.what;
        EXPECT_FALSE(frm->Controls().LoadParamBox->isVisible()) << way.what;
        EXPECT_NE(frm->Controls().CommandName->text(), kPlacedPrompt) << way.what;
        EXPECT_EQ(frm->Controls().CommandName->text(), prompt) << way.what;
        EXPECT_EQ(LayoutBits(layout), drawn) << way.what;
        // The line is still on the board where it was drawn.
        EXPECT_EQ(frm->Controls().DrawingBoard->GetSurface().Pixel(3, H - 1), kLineColor) << way.what;
    }
}

// Opened from a document holding a coordinate of 1E29 in, in SELECTION mode with the line selected: the
// message, and the selection mode and its selection stay.
TEST_F(CalculationViewTest, ADocumentBeyondTheZoomLimitsKeepsTheModeItIsIn) {
    LayoutState doc;
    doc.OriginY = static_cast<float>(-H);
    doc.Lines = {MakeLine(1, 2, 4, 2)};
    doc.Dimensions = {DimensionOver(doc.Lines[0], 0.5f)};
    doc.Dimensions[0].Position.X = 1e29f;
    doc.LineCounter = 1;
    ASSERT_TRUE(orv::editor::SaveWeldFile(doc, Doc("far.wld").toStdString()).ok());
    fileDialogs.QueuePath(Doc("far.wld"));
    frm->Controls().mnuOpenData->trigger();
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);

    ClickMode(orv::editor::kCodeSelection);
    QTest::mouseMove(frm->Controls().DrawingBoard, Px(2.5, 2));
    QTest::mouseClick(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(2.5, 2));
    ASSERT_TRUE(orv::IsTrue(layout.Lines[0].Selected));
    const std::vector<std::uint32_t> opened = LayoutBits(layout);

    messages.ClearShown();
    ClickMode(orv::editor::kCodeCalculation);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, kZoomLimit);
    EXPECT_EQ(frm->ActiveMode(), Mode::SELECTION);
    EXPECT_TRUE(orv::IsTrue(layout.Lines[0].Selected));
    EXPECT_FALSE(frm->Controls().LoadParamBox->isVisible());
    EXPECT_EQ(LayoutBits(layout), opened);
}
