// The calculation road driven through the real main window: the calculation display, the load arrow and
// its labels, the load inputs, Calculate and the capacity window, and the view buttons and drags.
#include "editor/ui/MainFrm.h"

#include "core/layout/Coordinates.h"
#include "core/shared/NumberText.h"
#include "core/weld/WeldSolver.h"
#include "editor/ui/CalculateFrm.h"
#include "platform/Surface.h"
#include "support/EditorWindowTest.h"
#include "support/InputRoads.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

using orv::BoardPoint;
using orv::LayoutState;
using orv::WeldLine;
using orv::editor::MainFrm;
using orv::editor::Mode;
using orv::platform::DrawOp;
using orv::platform::PaletteColor;
using orv::platform::Surface;

using namespace orv::test;

namespace {

constexpr double W = 665.0 / 96.0;
constexpr double H = 487.0 / 96.0;
constexpr double kPi = 3.14159265358979;
const QString kDeg = QString(QChar(0x00B0));
const QString kPlacedPrompt = "[Specify 'Load Position', 'Load Rotation Angle' and 'Load Eccentricity']";

// A line given in world inches, stored as the board stores it after a reset.
WeldLine WorldLine(double x1, double y1, double x2, double y2) {
    WeldLine l;
    l.StartPt = {static_cast<float>(x1), static_cast<float>(H - y1), orv::kFalse};
    l.EndPt = {static_cast<float>(x2), static_cast<float>(H - y2), orv::kFalse};
    l.MidPt = {static_cast<float>((x1 + x2) / 2), static_cast<float>(H - (y1 + y2) / 2), orv::kFalse};
    l.Exists = orv::kTrue;
    return l;
}

// For its lifetime, family (when not empty) stands in for the board's font, as a system without
// Tahoma puts a wider font in its place.
class TahomaStandIn {
public:
    explicit TahomaStandIn(const QString& family) {
        if (!family.isEmpty()) QFont::insertSubstitution("Tahoma", family);
    }
    ~TahomaStandIn() { QFont::removeSubstitutions("Tahoma"); }
    TahomaStandIn(const TahomaStandIn&) = delete;
    TahomaStandIn& operator=(const TahomaStandIn&) = delete;
};

class CalculationModeTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        if (HasFatalFailure()) return;
        Board().SetRecorder(&ops);
    }
    void TearDown() override {
        Board().SetRecorder(nullptr);
        EditorWindowTest::TearDown();
    }

    Surface& Board() { return frm->Controls().DrawingBoard->GetSurface(); }

    // The board as a user points at it.
    void MoveTo(double x, double y) { QTest::mouseMove(frm->Controls().DrawingBoard, Px(x, y)); }
    void ClickAt(double x, double y) {
        MoveTo(x, y);
        QTest::mouseClick(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(x, y));
    }
    void EnterCalculationMode() {
        ops.clear();
        frm->Controls().ModeBarButtons[14]->trigger();
    }
    // Types into a box and ends with a key.
    void Type(QLineEdit* box, const QString& text, Qt::Key end = Qt::Key_Return) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, end);
    }

    std::vector<const DrawOp*> Texts() const {
        std::vector<const DrawOp*> r;
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::Text) r.push_back(&op);
        return r;
    }
    const DrawOp* Text(const QString& text) const {
        const DrawOp* found = nullptr;
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::Text && op.text == text) found = &op;
        return found;
    }
    // The recorder since the last clear of the board: what the board now shows.
    std::vector<DrawOp> Shown() const {
        std::vector<DrawOp> r;
        for (const DrawOp& op : ops) {
            if (op.kind == DrawOp::Kind::Clear) r.clear();
            else r.push_back(op);
        }
        return r;
    }
    // Every white pixel on the board lies in one of the texts' recorded boxes (one pixel of slack for a
    // glyph's overhang): the boxes are the ink, so boxes apart mean texts apart.
    void ExpectWhiteOnlyInTextBoxes(const std::vector<const DrawOp*>& texts, const std::string& what) {
        const QImage& image = Board().Image();
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                if (image.pixel(px, py) != 0xFFFFFFFFu) continue;
                bool inBox = false;
                for (const DrawOp* t : texts)
                    inBox = inBox || (px >= Surface::ToPixel(t->x1) - 1 && px <= Surface::ToPixel(t->x2) &&
                                      py >= Surface::ToPixel(t->y1) - 1 && py <= Surface::ToPixel(t->y2));
                ASSERT_TRUE(inBox) << what << ": white pixel outside every text box at " << px << ", " << py;
            }
    }

    std::vector<DrawOp> ops;
};

}  // namespace

// A 5-ft line in calculation mode: fitted to 0.65 of the board and centred, the red cross-hair through its
// middle with "C.G.", its label, the summary, and the load drawn at once on the side the cursor was.
TEST_F(CalculationModeTest, FiveFootLineShowsItsCalculationSheet) {
    layout.Lines = {WorldLine(0, 2, 60, 2)};
    MoveTo(0.3, 4.5);  // left of where the centroid will be
    EnterCalculationMode();
    ASSERT_EQ(frm->ActiveMode(), Mode::CALCULATION);
    const WeldLine& l = layout.Lines[0];
    EXPECT_NEAR(l.EndPt.X - l.StartPt.X, 0.65 * W, 1e-5);
    EXPECT_NEAR(l.MidPt.X, W / 2, 1e-5);
    EXPECT_NEAR(l.MidPt.Y, H / 2, 1e-5);
    EXPECT_NEAR(frm->CentroidX(), W / 2, 1e-5);
    EXPECT_NEAR(frm->CentroidY(), H / 2, 1e-5);
    // Cross-hair in palette 4 away from the line and the texts.
    EXPECT_EQ(Board().Pixel(W / 2, 1.2), PaletteColor(4).rgb());
    EXPECT_EQ(Board().Pixel(0.3, frm->CentroidY()), PaletteColor(4).rgb());
    EXPECT_EQ(Board().Pixel(W / 2 - 1.0, H / 2), PaletteColor(5).rgb());

    const std::vector<DrawOp> shown = Shown();
    // x is the text's left edge, or with centred its middle.
    auto has = [&](const QString& text, double x, double y, bool centred = false) {
        for (const DrawOp& op : shown)
            if (op.kind == DrawOp::Kind::Text && op.text == text) {
                EXPECT_NEAR(centred ? (op.x1 + op.x2) / 2 : op.x1, x, 1e-4) << text.toStdString();
                EXPECT_NEAR(op.y1, y, 1e-4) << text.toStdString();
                EXPECT_EQ(op.color, QColor(255, 255, 255)) << text.toStdString();
                EXPECT_EQ(op.fontName, "Tahoma");
                return true;
            }
        return false;
    };
    // Texts centred on a point are centred by the measured width of the font actually used; the
    // summary's "=" column stands at 1.35 or just past the longer label (the column's own checks are
    // in SummaryTextsNeverRunIntoEachOther).
    const QString lengthLabel = "L=5'-0\"";
    const DrawOp* label = Text(lengthLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(has(lengthLabel, W / 2, H / 2 - 0.14, true));
    EXPECT_TRUE(has(QString::fromUtf8("\u00D8=0") + kDeg, label->x1, H / 2));
    // "C.G." would stand on the labels at the middle of the line: it moves down the cross-hair, whole
    // pixels from its own place, to a pixel below the angle label.
    const DrawOp* angleLabel = Text(QString::fromUtf8("\u00D8=0") + kDeg);
    ASSERT_NE(angleLabel, nullptr);
    const double below = std::ceil((angleLabel->y2 - (H / 2 - 0.065)) * 96 + 1);
    EXPECT_TRUE(has("C.G.", W / 2, H / 2 - 0.065 + below / 96, true));
    const DrawOp* column = Text(" =   1");
    ASSERT_NE(column, nullptr);
    EXPECT_GE(column->x1, 1.35);
    EXPECT_TRUE(has("WELD LAYOUT DATA:", 0.2, H - 0.55));
    EXPECT_TRUE(has("Total Weld Segments", 0.2, H - 0.3875));
    EXPECT_TRUE(has(" =   1", column->x1, H - 0.3875));
    EXPECT_TRUE(has("Total Weld Length", 0.2, H - 0.25));
    EXPECT_TRUE(has(" =   5'-0\"", column->x1, H - 0.25));
    // The load on the left at R from the edge, on the centroid's height; the chain's texts.
    const double m = (W - 0.65 * W) / 2;  // the free strip beside the group
    const double r = 0.5 * m * 0.95;
    EXPECT_EQ(layout.WeldLoad.Side, 0);
    EXPECT_NEAR(layout.WeldLoad.Position.X, r, 1e-5);
    EXPECT_NEAR(layout.WeldLoad.Position.Y, H / 2, 1e-5);
    EXPECT_TRUE(orv::IsTrue(layout.WeldLoad.Placed));
    EXPECT_EQ(frm->Controls().CommandName->text(), kPlacedPrompt);
    EXPECT_TRUE(has("ex = 0\"", (r + W / 2) / 2, 0.145, true));
    EXPECT_TRUE(has("[Load Eccentricity]", (r + W / 2) / 2, 0.305, true));
    EXPECT_TRUE(has("2'-6\"", (W / 2 + W / 2 + 0.65 * W / 2) / 2, 0.145, true));  // C.G. to the far end
    // A single horizontal line has its centroid on its top: no height dimension.
    EXPECT_FALSE(has("0\"", 0, 0));
    EXPECT_EQ(frm->Controls().EcInput->text(), "0\"");
    EXPECT_EQ(frm->Controls().RotInput->text(), "0" + kDeg);
    EXPECT_TRUE(frm->Controls().LoadParamBox->isVisible());
}

// Segment labels give the line's inclination to the horizontal, whatever its direction.
TEST_F(CalculationModeTest, SegmentLabelsGiveLengthAndInclination) {
    struct Case {
        WeldLine line;
        QString length, angle;
    };
    const Case cases[] = {
        {WorldLine(0, 0, 30, 30), "L=3'-6 7/16\"", "45"},
        {WorldLine(0, 0, 30, 10), "L=2'-7 5/8\"", "18.4349"},
        {WorldLine(0, 0, 0, 30), "L=2'-6\"", "90"},
        {WorldLine(0, 30, 0, 0), "L=2'-6\"", "90"},
        {WorldLine(30, 10, 0, 0), "L=2'-7 5/8\"", "18.4349"},  // drawn right to left
    };
    for (const Case& c : cases) {
        frm->SetActiveMode(2);
        frm->ResetView();
        layout.Lines = {c.line};
        EnterCalculationMode();
        EXPECT_NE(Text(c.length), nullptr) << c.length.toStdString();
        EXPECT_NE(Text(QString::fromUtf8("\u00D8=") + c.angle + kDeg), nullptr) << c.angle.toStdString();
    }
}

// The board texts where the drawing's font is missing: with the font the system puts in its place and
// with a wide one forced there. Every white pixel of the sheet lies in the box recorded for a text, so
// the boxes are the ink; no two boxes of the summary overlap, so the "=" never runs into its label,
// which it follows at 1.35 or just past the longer label.
TEST_F(CalculationModeTest, SummaryTextsNeverRunIntoEachOther) {
    const bool named = QFontInfo(QFont("Tahoma")).family().compare("Tahoma", Qt::CaseInsensitive) == 0;
    for (const QString& standIn : {QString(), QString("DejaVu Sans Mono")}) {
        const std::string what = standIn.isEmpty() ? "the system's choice" : standIn.toStdString();
        // A system that has the font cannot be made to stand another in for it.
        if (!standIn.isEmpty() && named) continue;
        const TahomaStandIn substitute(standIn);
        if (!standIn.isEmpty()) {
            ASSERT_EQ(QFontInfo(QFont("Tahoma")).family(), standIn);
        }

        frm->SetActiveMode(2);
        frm->ResetView();
        layout.Lines = {WorldLine(0, 0, 0, 30), WorldLine(0, 0, 40, 0)};
        MoveTo(0.3, 4.5);
        EnterCalculationMode();
        if (const char* dir = std::getenv("ORVENDAL_SHOT_DIR"))
            Board().Image().save(QString(dir) + "/summary-" + (standIn.isEmpty() ? "default" : "forced") + ".png");

        const std::vector<DrawOp> shown = Shown();
        std::vector<const DrawOp*> texts;
        for (const DrawOp& op : shown)
            if (op.kind == DrawOp::Kind::Text) texts.push_back(&op);
        ExpectWhiteOnlyInTextBoxes(texts, what);
        if (HasFatalFailure()) return;

        const auto find = [&](const QString& text) -> const DrawOp* {
            for (const DrawOp* t : texts)
                if (t->text == text) return t;
            return nullptr;
        };
        const DrawOp* summary[] = {find("WELD LAYOUT DATA:"), find("Total Weld Segments"), find(" =   2"),
                                   find("Total Weld Length"), find(" =   5'-10\"")};
        for (const DrawOp* t : summary) ASSERT_NE(t, nullptr) << what;
        for (std::size_t i = 0; i < std::size(summary); ++i)
            for (std::size_t j = i + 1; j < std::size(summary); ++j) {
                const DrawOp& a = *summary[i];
                const DrawOp& b = *summary[j];
                const bool overlap = a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
                EXPECT_FALSE(overlap) << what << ": \"" << a.text.toStdString() << "\" and \""
                                      << b.text.toStdString() << "\"";
            }
        const double longer = std::max(summary[1]->x2, summary[3]->x2);
        EXPECT_DOUBLE_EQ(summary[2]->x1, std::max(1.35, longer)) << what;
        EXPECT_DOUBLE_EQ(summary[4]->x1, summary[2]->x1) << what;
        if (!standIn.isEmpty()) {
            EXPECT_GT(summary[2]->x1, 1.35) << what;  // the wide font moved the column
        }
        // The rows where the layout puts them: one text line fits between them.
        EXPECT_DOUBLE_EQ(summary[0]->y1, H - 0.55) << what;
        EXPECT_DOUBLE_EQ(summary[1]->y1, H - 0.3875) << what;
        EXPECT_DOUBLE_EQ(summary[3]->y1, H - 0.25) << what;
    }
}

// "C.G." meets no other text on the board (no overlap, not even touching edges), for groups whose labels
// lie near their centroid and for one whose labels are far from it, with the font the system puts in
// Tahoma's place and with wider ones forced there, the load on either side. It stands at its own place
// (centred on the cross-hair, just above the horizontal line) when that is clear, else close beside it
// with one of the cross-hair's lines through it; the cross-hair itself is where the centroid is, its
// pixels untouched but where a later figure covers them. Every white pixel lies in a recorded text
// box, so the boxes compared are the ink.
TEST_F(CalculationModeTest, CentroidLabelMeetsNoOtherText) {
    const bool named = QFontInfo(QFont("Tahoma")).family().compare("Tahoma", Qt::CaseInsensitive) == 0;
    struct Group {
        const char* name;
        std::vector<WeldLine> lines;
    };
    const Group groups[] = {
        {"C", {WorldLine(0, 0, 0, 10), WorldLine(0, 10, 4, 10), WorldLine(0, 0, 4, 0)}},
        {"L", {WorldLine(0, 0, 0, 30), WorldLine(0, 0, 40, 0)}},
        {"box", {WorldLine(0, 0, 6, 0), WorldLine(6, 0, 6, 8), WorldLine(6, 8, 0, 8), WorldLine(0, 8, 0, 0)}},
        {"horizontal line", {WorldLine(0, 2, 60, 2)}},
        {"vertical line", {WorldLine(0, 0, 0, 30)}},
        {"inclined line", {WorldLine(0, 0, 30, 10)}},
    };
    struct Load {
        int side;
        QString angle;
    };
    const Load loads[] = {{0, "0"}, {1, "45"}};
    const QColor red = PaletteColor(4);
    for (const QString& standIn :
         {QString(), QString("DejaVu Sans"), QString("DejaVu Serif"), QString("DejaVu Sans Mono")}) {
        if (!standIn.isEmpty() && named) continue;  // a system that has the font stands nothing in for it
        const TahomaStandIn substitute(standIn);
        if (!standIn.isEmpty()) {
            ASSERT_EQ(QFontInfo(QFont("Tahoma")).family(), standIn);
        }
        for (const Group& g : groups)
            for (const Load& load : loads) {
                const std::string what = g.name + std::string(", ") +
                                         (standIn.isEmpty() ? "the system's choice" : standIn.toStdString()) +
                                         ", load on side " + std::to_string(load.side);
                frm->SetActiveMode(2);
                frm->ResetView();
                layout.Lines = g.lines;
                MoveTo(0.3, 4.5);
                EnterCalculationMode();
                ClickAt(load.side == 0 ? 0.3 : W - 0.3, 4.5);
                Type(frm->Controls().RotInput, load.angle);
                ASSERT_EQ(layout.WeldLoad.Side, load.side) << what;
                if (const char* dir = std::getenv("ORVENDAL_SHOT_DIR"))
                    Board().Image().save(QString(dir) + "/cg-" + g.name + "-" +
                                         (standIn.isEmpty() ? "default" : standIn) + "-" +
                                         QString::number(load.side) + ".png");

                const std::vector<DrawOp> shown = Shown();
                std::vector<const DrawOp*> texts;
                const DrawOp* cg = nullptr;
                for (const DrawOp& op : shown)
                    if (op.kind == DrawOp::Kind::Text) {
                        if (op.text == "C.G.") {
                            ASSERT_EQ(cg, nullptr) << what;
                            cg = &op;
                        } else {
                            texts.push_back(&op);
                        }
                    }
                ASSERT_NE(cg, nullptr) << what;
                texts.push_back(cg);
                ExpectWhiteOnlyInTextBoxes(texts, what);
                if (HasFatalFailure()) return;
                const QImage& image = Board().Image();
                texts.pop_back();

                // Clear of every other text: a gap between the boxes on one axis at least.
                const auto apart = [](const DrawOp& a, const DrawOp& b, double gap = 0) {
                    return a.x2 + gap < b.x1 || b.x2 + gap < a.x1 || a.y2 + gap < b.y1 || b.y2 + gap < a.y1;
                };
                for (const DrawOp* t : texts)
                    EXPECT_TRUE(apart(*cg, *t)) << what << ": \"C.G.\" meets \"" << t->text.toStdString() << "\"";

                // The cross-hair through the centroid of the fitted group, drawn as before.
                double sum = 0, sx = 0, sy = 0;
                for (const WeldLine& l : layout.Lines) {
                    const double len = std::hypot(l.EndPt.X - l.StartPt.X, l.EndPt.Y - l.StartPt.Y);
                    sum += len;
                    sx += len * (l.StartPt.X + l.EndPt.X) / 2;
                    sy += len * (l.StartPt.Y + l.EndPt.Y) / 2;
                }
                const double cgX = frm->CentroidX(), cgY = frm->CentroidY();
                EXPECT_NEAR(cgX, sx / sum, 1e-4) << what;
                EXPECT_NEAR(cgY, sy / sum, 1e-4) << what;
                std::size_t hairs = 0;
                for (std::size_t i = 0; i < shown.size(); ++i)
                    if (shown[i].kind == DrawOp::Kind::Line && shown[i].color == red) hairs = i;
                ASSERT_GE(hairs, 1u) << what;
                const DrawOp& vertical = shown[hairs - 1];
                const DrawOp& horizontal = shown[hairs];
                EXPECT_TRUE(vertical.x1 == cgX && vertical.y1 == 0 && vertical.x2 == cgX && vertical.y2 == H) << what;
                EXPECT_TRUE(horizontal.x1 == 0 && horizontal.y1 == cgY && horizontal.x2 == W && horizontal.y2 == cgY)
                    << what;
                // Its pixels stay red wherever nothing drawn after it (texts, the load) covers them.
                const auto covered = [&](int px, int py) {
                    for (std::size_t i = hairs + 1; i < shown.size(); ++i) {
                        const DrawOp& op = shown[i];
                        double x1 = op.x1, y1 = op.y1, x2 = op.x2, y2 = op.y2;
                        if (op.kind == DrawOp::Kind::Arc) {
                            x1 = op.x1 - op.radius, y1 = op.y1 - op.radius;
                            x2 = op.x1 + op.radius, y2 = op.y1 + op.radius;
                        }
                        const int reach = op.kind == DrawOp::Kind::Text ? 1 : 2;  // ticks are 3 pixels wide
                        if (px >= std::min(Surface::ToPixel(x1), Surface::ToPixel(x2)) - reach &&
                            px <= std::max(Surface::ToPixel(x1), Surface::ToPixel(x2)) + reach &&
                            py >= std::min(Surface::ToPixel(y1), Surface::ToPixel(y2)) - reach &&
                            py <= std::max(Surface::ToPixel(y1), Surface::ToPixel(y2)) + reach)
                            return true;
                    }
                    return false;
                };
                int redPixels = 0;
                for (int py = 0; py < image.height(); ++py)
                    if (!covered(Surface::ToPixel(cgX), py)) {
                        EXPECT_EQ(image.pixel(Surface::ToPixel(cgX), py), red.rgb()) << what << " at row " << py;
                        ++redPixels;
                    }
                for (int px = 0; px < image.width(); ++px)
                    if (!covered(px, Surface::ToPixel(cgY))) {
                        EXPECT_EQ(image.pixel(px, Surface::ToPixel(cgY)), red.rgb()) << what << " at column " << px;
                        ++redPixels;
                    }
                EXPECT_GT(redPixels, 400) << what;

                // Its own place when that is clear by a pixel; else beside the mark, one of the cross-hair's
                // lines through the text.
                DrawOp own = *cg;
                own.x1 = cgX - (cg->x2 - cg->x1) / 2;
                own.x2 = own.x1 + (cg->x2 - cg->x1);
                own.y1 = cgY - 0.065;
                own.y2 = own.y1 + (cg->y2 - cg->y1);
                const bool ownClear = std::all_of(texts.begin(), texts.end(),
                                                  [&](const DrawOp* t) { return apart(own, *t, 1 / 96.0); });
                if (ownClear) {
                    EXPECT_NEAR(cg->x1, own.x1, 1e-9) << what;
                    EXPECT_NEAR(cg->y1, own.y1, 1e-9) << what;
                } else {
                    EXPECT_TRUE((cg->x1 <= cgX && cgX <= cg->x2) || (cg->y1 <= cgY && cgY <= cg->y2)) << what;
                    EXPECT_LE(std::hypot(cg->x1 - own.x1, cg->y1 - own.y1), 1.0) << what;
                }
                EXPECT_TRUE(cg->x1 >= 0 && cg->y1 >= 0 && cg->x2 <= W && cg->y2 <= H) << what;
                if (std::string(g.name) == "box") {
                    EXPECT_TRUE(ownClear) << what;  // its labels are far away
                }
            }
    }
}

// The arrow for angles 0, 90, 180 and 330 on both sides, from the drawing calls and the pixels: the
// tail lies the load angle from straight up, counter-clockwise on the left and clockwise on the right;
// no arc or angle label at the quarter angles.
TEST_F(CalculationModeTest, LoadArrowPointsAtTheGroupAtEveryAngle) {
    layout.Lines = {WorldLine(0, 2, 60, 2)};
    MoveTo(0.3, 4.5);
    EnterCalculationMode();
    const QColor cyan(0, 255, 255);
    struct Case {
        double angle;
        bool arc;
        QString label;
    };
    const Case cases[] = {{0, false, ""}, {90, false, ""}, {180, false, ""}, {330, true, "330"}, {45, true, "45"},
                          {22.5, true, "22.5"}};
    for (int side : {0, 1}) {
        ClickAt(side == 0 ? 0.3 : W - 0.3, 4.5);
        ASSERT_EQ(layout.WeldLoad.Side, side);
        for (const Case& c : cases) {
            const std::string what = std::to_string(side) + " at " + std::to_string(c.angle);
            ops.clear();
            frm->Controls().RotInput->setText(QString::number(c.angle));
            frm->RotButton_Click();
            EXPECT_EQ(layout.WeldLoad.Side, side) << what;  // applying keeps the side
            const BoardPoint p = layout.WeldLoad.Position;
            // The shaft: the cyan line that does not start at the tip.
            const DrawOp* shaft = nullptr;
            int arcs = 0;
            const std::vector<DrawOp> shown = Shown();  // the shaft points into it
            for (const DrawOp& op : shown) {
                if (op.kind == DrawOp::Kind::Line && op.color == cyan && std::hypot(op.x1 - p.X, op.y1 - p.Y) > 0.1 &&
                    !shaft)
                    shaft = &op;
                if (op.kind == DrawOp::Kind::Arc) ++arcs;
            }
            ASSERT_NE(shaft, nullptr) << what;
            const double len = std::hypot(shaft->x2 - p.X, shaft->y2 - p.Y);
            const double ux = (shaft->x2 - p.X) / len, uy = (shaft->y2 - p.Y) / len;
            const double a = c.angle * kPi / 180;
            // Straight up on the screen is -Y on the board.
            const double wantX = side == 0 ? -std::sin(a) : std::sin(a);
            const double wantY = -std::cos(a);
            EXPECT_NEAR(ux, wantX, 1e-6) << what;
            EXPECT_NEAR(uy, wantY, 1e-6) << what;
            // The shaft shows on the board in cyan halfway along.
            const double hx = (shaft->x1 + shaft->x2) / 2, hy = (shaft->y1 + shaft->y2) / 2;
            bool cyanNear = false;  // the line's pixels lie within one of its exact course
            for (double ox : {-1.0, 0.0, 1.0})
                for (double oy : {-1.0, 0.0, 1.0}) cyanNear |= Board().Pixel(hx + ox / 96, hy + oy / 96) == cyan.rgb();
            EXPECT_TRUE(cyanNear) << what;
            EXPECT_EQ(arcs, c.arc ? 1 : 0) << what;
            if (c.arc) {
                const DrawOp* label = Text(c.label + kDeg);
                ASSERT_NE(label, nullptr) << what;
                // At the middle of the arc, halfway between straight up and the tail.
                const double mid = a / 2;
                const double radius = shaft->radius;  // unused by lines; taken from the arc below
                (void)radius;
                double rho = 0;
                for (const DrawOp& op : Shown())
                    if (op.kind == DrawOp::Kind::Arc) rho = op.radius;
                const double refX = p.X + rho * (side == 0 ? -std::sin(mid) : std::sin(mid));
                const double refY = p.Y - rho * std::cos(mid);
                EXPECT_NEAR((label->x1 + label->x2) / 2, refX, 1e-4) << what;  // centred by its measured width
                EXPECT_NEAR(label->y1, refY - 0.055, 1e-4) << what;
            } else {
                for (const DrawOp* t : Texts()) EXPECT_FALSE(t->text.endsWith(kDeg) && !t->text.startsWith(QChar(0xD8)))
                    << what << " " << t->text.toStdString();
            }
            EXPECT_NE(Text("P"), nullptr) << what;
        }
    }
}

// A click left of the centroid puts the load at R on the left, right of it at the width less R.
TEST_F(CalculationModeTest, ClickPutsTheLoadOnEitherSide) {
    layout.Lines = {WorldLine(0, 2, 60, 2), WorldLine(0, 2, 0, 20)};
    MoveTo(W - 0.2, 0.5);
    EnterCalculationMode();
    EXPECT_EQ(layout.WeldLoad.Side, 1);  // where the cursor last was
    bool ok = false;
    const double r = 0.5 * 0.95 * std::min<double>(orv::LinesMinX(layout.Lines, ok), H / 2);
    EXPECT_NEAR(layout.WeldLoad.Position.X, W - r, 1e-5);
    // Exactly on the centroid's X counts as left.
    frm->DrawingBoard_MouseMove(0, 0, frm->CentroidX(), 4.8);
    frm->DrawingBoard_MouseDown(1, 0, frm->CentroidX(), 4.8);
    frm->DrawingBoard_Click();
    EXPECT_EQ(layout.WeldLoad.Side, 0);
    EXPECT_NEAR(layout.WeldLoad.Position.X, r, 1e-5);
    EXPECT_NEAR(layout.WeldLoad.Position.Y, frm->CentroidY(), 1e-5);
    // An L has height: the centroid's height dimension is drawn on the side away from the load.
    EXPECT_NE(Text("1'-3 15/16\""), nullptr);
    ClickAt(frm->CentroidX() + 0.2, 4.8);
    EXPECT_EQ(layout.WeldLoad.Side, 1);
    ClickAt(frm->CentroidX() - 0.2, 4.8);
    EXPECT_EQ(layout.WeldLoad.Side, 0);
    ClickAt(frm->CentroidX() + 0.2, 4.8);
    EXPECT_EQ(layout.WeldLoad.Side, 1);
    EXPECT_NEAR(layout.WeldLoad.Position.X, W - r, 1e-5);
}

// The angle box takes any number and shows it normalised; Tab applies nothing.
TEST_F(CalculationModeTest, AngleInputIsNormalisedWhenApplied) {
    layout.Lines = {WorldLine(0, 2, 60, 2)};
    EnterCalculationMode();
    struct Case {
        QString typed, shown;
        double angle;
    };
    const Case cases[] = {{"-30", "330", 330}, {"360", "0", 0},  {"725.5", "5.5", 5.5},
                          {"", "0", 0},        {"22.5", "22.5", 22.5}, {"abc-1", "359", 359}};  // letters cannot be typed
    for (const Case& c : cases) {
        Type(frm->Controls().RotInput, c.typed);
        EXPECT_EQ(frm->Controls().RotInput->text(), c.shown + kDeg) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(layout.WeldLoad.Angle, c.angle) << c.typed.toStdString();
        EXPECT_TRUE(frm->Controls().RotInput->hasFocus());
        EXPECT_EQ(frm->Controls().RotInput->selectedText(), frm->Controls().RotInput->text());
    }
    // The program's own form reads back.
    frm->Controls().RotInput->setText("45" + kDeg);
    frm->Controls().RotButton->click();
    EXPECT_EQ(frm->Controls().RotInput->text(), "45" + kDeg);
    // Tab applies nothing and moves on.
    Type(frm->Controls().RotInput, "10", Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Angle, 45);
    EXPECT_FALSE(frm->Controls().RotInput->hasFocus());
}

// The eccentricity box: feet-inch text applied on Enter, Tab or Apply; a text that is no length is
// refused with the message and the last valid text comes back.
TEST_F(CalculationModeTest, EccentricityInputChecksAndApplies) {
    layout.Lines = {WorldLine(0, 2, 60, 2)};
    EnterCalculationMode();
    Type(frm->Controls().EcInput, "6");
    EXPECT_EQ(frm->Controls().EcInput->text(), "6\"");
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Eccentricity, 0.5);
    Type(frm->Controls().EcInput, "1'-6", Qt::Key_Tab);
    EXPECT_EQ(frm->Controls().EcInput->text(), "1'-6\"");
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Eccentricity, 1.5);
    EXPECT_TRUE(frm->Controls().EcInput->hasFocus());
    EXPECT_EQ(frm->Controls().EcInput->selectedText(), "1'-6\"");
    EXPECT_NE(Text("ex = 1'-6\""), nullptr);
    EXPECT_TRUE(messages.Shown().empty());

    // Letters cannot be typed.
    frm->Controls().EcInput->selectAll();
    QTest::keyClick(frm->Controls().EcInput, Qt::Key_End);
    QTest::keyClicks(frm->Controls().EcInput, "abc");
    EXPECT_EQ(frm->Controls().EcInput->text(), "1'-6\"");

    // Emptied at once: refused, the last valid text back, 1.5 ft applied again.
    frm->Controls().EcInput->selectAll();
    QTest::keyClick(frm->Controls().EcInput, Qt::Key_Delete);
    QTest::keyClick(frm->Controls().EcInput, Qt::Key_Return);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Invalid Distance Input! ");
    EXPECT_EQ(messages.Shown()[0].title, "Warning");
    EXPECT_EQ(messages.Shown()[0].icon, orv::platform::MsgIcon::Critical);
    EXPECT_EQ(frm->Controls().EcInput->text(), "1'-6\"");
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Eccentricity, 1.5);

    // A negative eccentricity is accepted as typed.
    Type(frm->Controls().EcInput, "-5'-6\"");
    EXPECT_EQ(frm->Controls().EcInput->text(), "-5'-6\"");
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Eccentricity, -5.5);

    // Leaving the box with a bad text refuses it too, but applies nothing.
    // Typed character by character, "1" and "1'" were valid on the way: 1 ft comes back.
    messages.ClearShown();
    frm->Controls().EcInput->setFocus();
    frm->Controls().EcInput->selectAll();
    QTest::keyClicks(frm->Controls().EcInput, "1'-");
    frm->Controls().RotInput->setFocus();
    Pump();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(frm->Controls().EcInput->text(), "1'-0\"");
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Eccentricity, -5.5);
}

// An eccentricity beyond the drawing's range (1E30 in) could never be reopened: refused as a bad text.
TEST_F(CalculationModeTest, EccentricityBeyondTheDrawingsRangeIsRefused) {
    layout.Lines = {WorldLine(0, 2, 60, 2)};
    EnterCalculationMode();
    Type(frm->Controls().EcInput, "1'-6");
    // A plain number is inches: 2E30 in (set whole: typed, its first 30 digits would be a valid 2E29).
    frm->Controls().EcInput->setFocus();
    frm->Controls().EcInput->setText("2" + QString(30, '0'));
    QTest::keyClick(frm->Controls().EcInput, Qt::Key_Return);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Invalid Distance Input! ");
    EXPECT_EQ(frm->Controls().EcInput->text(), "1'-6\"");
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Eccentricity, 1.5);
    // -9E29 in (-7.5E28 ft) is within.
    messages.ClearShown();
    Type(frm->Controls().EcInput, "-9" + QString(29, '0'));
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Eccentricity, -7.5e28);
}

// A bad eccentricity and Calculate: one message, and the capacity window does not open with an
// eccentricity the user never confirmed.
TEST_F(CalculationModeTest, CalculateWithARefusedEccentricityOpensNothing) {
    layout.Lines = {WorldLine(0, 2, 60, 2)};
    EnterCalculationMode();
    Type(frm->Controls().EcInput, "1'-6");
    frm->Controls().EcInput->setFocus();
    frm->Controls().EcInput->setText("5'-");
    QTest::mouseClick(frm->Controls().CalcWeldCapButton, Qt::LeftButton);
    Pump();
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(modals.Shown().empty());
    EXPECT_DOUBLE_EQ(layout.WeldLoad.Eccentricity, 1.5);
}

// The whole road with the keyboard and the mouse: a 5-ft line typed on the command line, the concentric
// load and then the eccentric, inclined one, each calculated in the capacity window.
TEST_F(CalculationModeTest, CalculateShowsTheGroupStrengthEndToEnd) {
    for (const char* reply : {"0,2", "60,2"}) {
        frm->Controls().CommandBox->setFocus();
        QTest::keyClicks(frm->Controls().CommandBox, reply);
        QTest::keyClick(frm->Controls().CommandBox, Qt::Key_Return);
    }
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    EXPECT_EQ(layout.Lines[0].LineID, "Line Number 1");
    EXPECT_NEAR(orv::ScreenToWorldX(layout, layout.Lines[0].EndPt.X), 60.0, 1e-4);
    EXPECT_NEAR(orv::ScreenToWorldY(layout, layout.Lines[0].EndPt.Y), 2.0, 1e-5);
    MoveTo(0.3, 4.5);
    frm->Controls().mnuLoadMode->trigger();
    ASSERT_TRUE(frm->Controls().CalcWeldCapButton->isVisible());

    struct Reading {
        QString nominal, asd, lrfd;
    };
    auto calculate = [&] {
        Reading r;
        modals.Queue([&](QDialog& dialog) {
            dialog.show();
            auto* result = dialog.findChild<QLineEdit*>("CBox");
            auto* method = dialog.findChild<QComboBox*>("DesignMethod");
            EXPECT_TRUE(WaitUntil([&] { return !result->text().isEmpty(); }, 20000));
            r.nominal = result->text();
            method->setCurrentIndex(1);
            r.asd = result->text();
            method->setCurrentIndex(2);
            r.lrfd = result->text();
            method->setCurrentIndex(0);
            dialog.close();
            return 0;
        });
        QTest::mouseClick(frm->Controls().CalcWeldCapButton, Qt::LeftButton);
        EXPECT_EQ(modals.PendingActions(), 0u);
        return r;
    };

    const Reading concentric = calculate();
    EXPECT_EQ(concentric.nominal, "859.13474  ");
    EXPECT_EQ(concentric.asd, "429.56737  ");
    EXPECT_EQ(concentric.lrfd, "644.35105  ");
    EXPECT_EQ(modals.Shown().back(), "Weld Group Capacity");

    Type(frm->Controls().EcInput, "1'-6");
    Type(frm->Controls().RotInput, "-30");
    EXPECT_EQ(frm->Controls().RotInput->text(), "330" + kDeg);
    ClickAt(frm->CentroidX() + 1.0, 4.5);
    EXPECT_EQ(layout.WeldLoad.Side, 1);
    const Reading eccentric = calculate();

    // The core solver on the same group and load: a 60-in line, 18 in, 330 degrees, 1/32-in strips,
    // then E90XX and a 1/4-in weld as the window's defaults.
    orv::WeldSolverState state;
    state.StripsPerInch = 32;
    state.StopFlag = false;
    const std::vector<orv::WeldSegment> group = {{{0, 0}, {60, 0}}};
    const orv::SolveResult core = orv::SolveICR(group, 18.0, 330.0, 1.0, 1.0, 1.0, state);
    ASSERT_EQ(core.Outcome, orv::SolveOutcome::Converged);
    const double expected = core.P * 90.0 * 0.25;
    // The fitted view keeps the 60 in to about 1e-7 of it: the same to a ten-thousandth of a kip.
    EXPECT_NEAR(orv::LeadingNumber(eccentric.nominal.toStdString()), expected, 1e-4);
    // The line exactly as the drawing holds it, converted to world inches with the view transform:
    // the window shows the solver's figure to the last digit.
    const WeldLine& drawn = layout.Lines[0];
    const std::vector<orv::WeldSegment> held = {
        {{orv::ScreenToWorldX(layout, drawn.StartPt.X), orv::ScreenToWorldY(layout, drawn.StartPt.Y)},
         {orv::ScreenToWorldX(layout, drawn.EndPt.X), orv::ScreenToWorldY(layout, drawn.EndPt.Y)}}};
    orv::WeldSolverState heldState;
    heldState.StripsPerInch = 32;
    heldState.StopFlag = false;
    const orv::SolveResult heldResult = orv::SolveICR(held, 18.0, 330.0, 1.0, 1.0, 1.0, heldState);
    EXPECT_EQ(eccentric.nominal.toStdString(), orv::FormatNumber(heldResult.P * 90.0 * 0.25, "0.00000  "));
    EXPECT_EQ(eccentric.lrfd.toStdString(), orv::FormatNumber(heldResult.P * 90.0 * 0.25 * 0.75, "0.00000  "));
    EXPECT_NEAR(orv::LeadingNumber(eccentric.asd.toStdString()), expected * 0.5, 1e-4);
    EXPECT_NEAR(orv::LeadingNumber(eccentric.lrfd.toStdString()), expected * 0.75, 1e-4);
    EXPECT_LT(orv::LeadingNumber(eccentric.nominal.toStdString()), 859.13474);
}

// A group without weld length has no centroid: no cross-hair, no load, and Calculate is refused.
TEST_F(CalculationModeTest, GroupWithoutLengthGetsNoLoad) {
    layout.Lines = {WorldLine(1, 1, 1, 1), WorldLine(3, 2, 3, 2)};
    EnterCalculationMode();
    EXPECT_FALSE(orv::IsTrue(layout.WeldLoad.Placed));
    EXPECT_EQ(Text("C.G."), nullptr);
    EXPECT_TRUE(std::isfinite(layout.WeldLoad.Position.X) && std::isfinite(layout.WeldLoad.Position.Y));
    frm->CalcWeldCapButton_Click();
    EXPECT_TRUE(modals.Shown().empty());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "No weld segment is long enough to analyse.");
}

// The view buttons: Zoom Extent fits the drawing, a zoom button in calculation mode returns to DRAW.
TEST_F(CalculationModeTest, ZoomButtonsZoomAndLeaveTheCalculationDisplay) {
    layout.Lines = {WorldLine(1, 1, 4, 1)};
    frm->DrawAllLines();
    QTest::mouseClick(frm->Controls().ZoomExtentButton, Qt::LeftButton);
    EXPECT_NEAR(layout.ZoomFactor, 2.1359, 5e-5);
    const BoardPoint mid = layout.Lines[0].MidPt;
    EXPECT_EQ(Board().Pixel(mid.X, mid.Y), PaletteColor(5).rgb());
    QTest::mouseClick(frm->Controls().zDNButton, Qt::LeftButton);
    QTest::mouseClick(frm->Controls().zUPButton, Qt::LeftButton);
    EXPECT_NEAR(layout.ZoomFactor, 2.135850694 * 0.9975, 1e-5);

    frm->SetActiveMode(14);
    QTest::mouseClick(frm->Controls().zUPButton, Qt::LeftButton);
    EXPECT_EQ(frm->ActiveMode(), Mode::DRAW);
    EXPECT_FALSE(frm->Controls().LoadParamBox->isVisible());
    EXPECT_TRUE(frm->Controls().CommandBox->hasFocus());
}

// A zoom window dragged with the mouse fills the board; a drag back to the first corner changes
// nothing and leaves no box behind.
TEST_F(CalculationModeTest, ZoomWindowDraggedWithTheMouse) {
    layout.Lines = {WorldLine(1, 1, 4, 1)};
    frm->DrawAllLines();
    frm->SetActiveMode(12);
    const QImage before = Board().Image().copy();
    QTest::mousePress(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(2, 2));
    QTest::mouseMove(frm->Controls().DrawingBoard, Px(3, 3));
    QTest::mouseRelease(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(2, 2));
    EXPECT_EQ(Board().Image(), before);
    EXPECT_EQ(layout.ZoomFactor, 1.0f);

    QTest::mousePress(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(1, 3));
    QTest::mouseMove(frm->Controls().DrawingBoard, Px(3, 4));
    QTest::mouseRelease(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(5, 4));
    EXPECT_NEAR(layout.ZoomFactor, std::min(W / 4, H / 1), 1e-5);
    EXPECT_EQ(frm->ActiveMode(), Mode::ZOOM);
}

// A pan drag moves every point by the drag and keeps world coordinates; on an empty board it does nothing.
TEST_F(CalculationModeTest, PanDraggedWithTheMouse) {
    frm->SetActiveMode(10);
    QTest::mousePress(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(2, 2));
    QTest::mouseMove(frm->Controls().DrawingBoard, Px(3, 2.5));
    QTest::mouseRelease(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(3, 2.5));
    EXPECT_EQ(layout.OriginX, 0.0f);
    EXPECT_EQ(Board().Image().pixel(10, 10), 0xFF000000u);

    layout.Lines = {WorldLine(1, 1, 4, 1)};
    const LayoutState before = layout;
    // The status bar's world coordinates at the line's end, before the pan.
    const BoardPoint end = layout.Lines[0].EndPt;
    frm->SetActiveMode(2);
    MoveTo(end.X, end.Y);
    const QString endBefore = frm->StatusPanelText(1);
    EXPECT_FALSE(endBefore.isEmpty());
    frm->SetActiveMode(10);
    QTest::mousePress(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(2, 2));
    // The press frame in cyan, and while dragging the moved frame.
    EXPECT_EQ(Board().Pixel(0.05, 1.0), PaletteColor(11).rgb());
    QTest::mouseMove(frm->Controls().DrawingBoard, Px(2.5, 2.25), -1);
    QTest::mouseRelease(frm->Controls().DrawingBoard, Qt::LeftButton, Qt::NoModifier, Px(3, 2.5));
    EXPECT_FLOAT_EQ(layout.OriginX, before.OriginX + 1);
    EXPECT_FLOAT_EQ(layout.OriginY, before.OriginY - 0.5f);
    EXPECT_FLOAT_EQ(layout.Lines[0].StartPt.X, before.Lines[0].StartPt.X + 1);
    EXPECT_FLOAT_EQ(layout.Lines[0].StartPt.Y, before.Lines[0].StartPt.Y + 0.5f);
    EXPECT_NEAR(orv::ScreenToWorldX(layout, layout.Lines[0].EndPt.X), 4.0, 1e-5);
    EXPECT_NEAR(orv::ScreenToWorldY(layout, layout.Lines[0].EndPt.Y), 1.0, 1e-5);
    // The frames are gone; the line is drawn at its new place.
    EXPECT_EQ(Board().Pixel(0.05, 1.0), 0xFF000000u);
    const BoardPoint mid = layout.Lines[0].MidPt;
    EXPECT_EQ(Board().Pixel(mid.X, mid.Y), PaletteColor(5).rgb());
    frm->SetActiveMode(2);
    MoveTo(end.X + 1, end.Y + 0.5);
    EXPECT_EQ(frm->StatusPanelText(1), endBefore);
}

// The road with the mouse alone from an empty board: a 5-in line drawn with two picks, calculation mode
// from the toolbar, Calculate, then the eccentric, inclined load placed right of the group.
TEST_F(CalculationModeTest, MouseDrawnLineFromBoardToCapacity) {
    // 480 pixels at 96 per inch: exactly 5 in of weld at the start-up view.
    ClickAt(1.0, 2.5);
    ClickAt(6.0, 2.5);
    ASSERT_TRUE(orv::HasLines(layout.Lines));
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_NEAR(orv::ScreenToWorldX(layout, layout.Lines[0].EndPt.X) -
                    orv::ScreenToWorldX(layout, layout.Lines[0].StartPt.X),
                5.0, 1e-6);
    MoveTo(0.3, 4.5);
    frm->Controls().ModeBarButtons[14]->trigger();
    ASSERT_EQ(frm->ActiveMode(), Mode::CALCULATION);
    EXPECT_EQ(frm->Controls().CommandName->text(), kPlacedPrompt);

    QString nominal, asd, lrfd;
    auto calculate = [&] {
        modals.Queue([&](QDialog& dialog) {
            dialog.show();
            auto* result = dialog.findChild<QLineEdit*>("CBox");
            auto* method = dialog.findChild<QComboBox*>("DesignMethod");
            EXPECT_TRUE(WaitUntil([&] { return !result->text().isEmpty(); }, 20000));
            nominal = result->text();
            method->setCurrentIndex(1);
            asd = result->text();
            method->setCurrentIndex(2);
            lrfd = result->text();
            method->setCurrentIndex(0);
            dialog.close();
            return 0;
        });
        QTest::mouseClick(frm->Controls().CalcWeldCapButton, Qt::LeftButton);
        EXPECT_EQ(modals.PendingActions(), 0u);
    };
    // By hand: 0.6 x (sqrt 2 / 2) x 5 in x 1.5 (a weld across the load) x 90 ksi x 1/4 in = 71.5945616 kips.
    calculate();
    EXPECT_EQ(nominal, "71.59456  ");
    EXPECT_EQ(asd, "35.79728  ");
    EXPECT_EQ(lrfd, "53.69592  ");

    Type(frm->Controls().EcInput, "1'-6", Qt::Key_Tab);
    Type(frm->Controls().RotInput, "-30");
    ClickAt(frm->CentroidX() + 1.0, 4.5);
    ASSERT_EQ(layout.WeldLoad.Side, 1);
    calculate();
    orv::WeldSolverState state;
    state.StripsPerInch = 32;
    state.StopFlag = false;
    const orv::SolveResult core = orv::SolveICR({{{0, 0}, {5, 0}}}, 18.0, 330.0, 1.0, 1.0, 1.0, state);
    ASSERT_EQ(core.Outcome, orv::SolveOutcome::Converged);
    EXPECT_EQ(nominal.toStdString(), orv::FormatNumber(core.P * 90.0 * 0.25, "0.00000  "));
    EXPECT_NEAR(orv::LeadingNumber(nominal.toStdString()), core.P * 90.0 * 0.25, 1e-5);
    EXPECT_NEAR(orv::LeadingNumber(lrfd.toStdString()), core.P * 90.0 * 0.25 * 0.75, 1e-5);
}

// Zooming in again and again stops where the drawing would leave the range a board coordinate may
// take; the presses beyond change nothing and the drawing stays whole.
TEST_F(CalculationModeTest, RepeatedZoomInStopsBeforeTheDrawingBreaks) {
    layout.Lines = {WorldLine(1, 1, 6, 1), WorldLine(1, 1, 1, 4)};
    frm->DrawAllLines();
    for (int i = 0; i < 400; ++i) frm->zUPButton_Click();
    const LayoutState reached = layout;
    frm->zUPButton_Click();
    EXPECT_EQ(layout.Lines, reached.Lines);
    EXPECT_EQ(layout.ZoomFactor, reached.ZoomFactor);
    EXPECT_GT(layout.ZoomFactor, 1000.0f);
    for (const WeldLine& l : layout.Lines)
        for (float v : {l.StartPt.X, l.StartPt.Y, l.EndPt.X, l.EndPt.Y}) EXPECT_LE(std::fabs(v), 1.0e6);
    // World lengths are what they were.
    EXPECT_NEAR(orv::ScreenToWorldX(layout, layout.Lines[0].EndPt.X) - orv::ScreenToWorldX(layout, layout.Lines[0].StartPt.X),
                5.0, 1e-3);
}

// A Move whose base point is picked before a zoom and whose destination after it moves the line by
// the vector seen on the board: the base point follows the zoom.
TEST_F(CalculationModeTest, MoveAcrossAZoomMovesByTheVectorOnTheBoard) {
    WeldLine line = WorldLine(1, 1, 3, 1);
    line.StartPt = {2, 2, orv::kFalse};
    line.EndPt = {3, 2, orv::kFalse};
    line.MidPt = {2.5f, 2, orv::kFalse};
    line.Selected = orv::kTrue;
    layout.Lines = {line};
    frm->SetActiveMode(4);
    layout.Lines[0].Selected = orv::kTrue;
    frm->DrawAllLines();
    frm->MoveButton_Click();
    ClickAt(2, 2);  // the base point: the line's start
    ASSERT_EQ(MoveStep(*frm), 1);
    QTest::mouseClick(frm->Controls().zUPButton, Qt::LeftButton);
    const BoardPoint start = layout.Lines[0].StartPt;
    EXPECT_NEAR(MoveBase(*frm).X, start.X, 1e-5);
    EXPECT_NEAR(MoveBase(*frm).Y, start.Y, 1e-5);
    ClickAt(4, 3);
    EXPECT_NEAR(layout.Lines[0].StartPt.X, 4, 1e-5);
    EXPECT_NEAR(layout.Lines[0].StartPt.Y, 3, 1e-5);
}

namespace {

// The keyboard road that once deleted the drawing: in calculation mode Alt+F, R, Esc, Esc, Alt+M, Enter
// (Draw Mode), then "abc" and Enter. The mode change leaves the focus in the command box, so the letters
// are typed there and no menu takes them; and the Delete Drawing question, asked from the button, has No
// as its default, so an Enter meant for something else keeps the drawing.
TEST_F(CalculationModeTest, AModeChangeFromTheKeyboardLeavesTheFocusInTheCommandBox) {
    layout.Lines = {WorldLine(0, 2, 60, 2), WorldLine(0, 2, 0, 20)};
    EnterCalculationMode();
    ASSERT_EQ(frm->ActiveMode(), Mode::CALCULATION);
    // Keys go where a user's would: to an open menu, else to the focus, else to the window.
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = frm.get();
        QTest::keyClick(target, key, modifiers);
        QTest::qWait(10);
    };
    press(Qt::Key_F, Qt::AltModifier);
    press(Qt::Key_R);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    press(Qt::Key_M, Qt::AltModifier);
    press(Qt::Key_Return);
    ASSERT_EQ(frm->ActiveMode(), Mode::DRAW);
    EXPECT_EQ(QApplication::focusWidget(), frm->Controls().CommandBox)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    press(Qt::Key_A);
    press(Qt::Key_B);
    press(Qt::Key_C);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a letter opened a menu";
    EXPECT_EQ(frm->Controls().CommandBox->text(), "abc");
    press(Qt::Key_Return);
    EXPECT_EQ(layout.Lines.size(), 2u);
    for (const auto& shown : messages.Shown())
        EXPECT_NE(shown.text, "Are you sure you really want to Delete Drawing?  ");

    // Every other way of changing the mode ends there too: the Mode menu and the toolbar.
    // (In a mode whose command box is disabled the focus stays where it was.)
    for (QAction* action : {frm->Controls().mnuSelectionMode, frm->Controls().mnuFreeMode, frm->Controls().mnuZoomWindow, frm->Controls().mnuDrawMode}) {
        frm->Controls().DrawingBoard->setFocus();
        action->trigger();
        if (frm->Controls().CommandBox->isEnabled()) {
            EXPECT_EQ(QApplication::focusWidget(), frm->Controls().CommandBox) << action->objectName().toStdString();
        }
    }
    EXPECT_EQ(QApplication::focusWidget(), frm->Controls().CommandBox);

    // Delete All asks with No as the default: unanswered (as Enter on the box), the drawing stays.
    messages.ClearShown();
    QTest::mouseClick(frm->Controls().ClearButton, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Are you sure you really want to Delete Drawing?  ");
    EXPECT_TRUE(messages.Shown()[0].defaultNo);
    EXPECT_EQ(layout.Lines.size(), 2u);
}

}  // namespace

namespace {

// A paste into the load boxes goes through their key filters: refused whole when one character could not be
// typed there, taken otherwise.
TEST_F(CalculationModeTest, APasteIntoTheLoadBoxesTakesOnlyWhatCouldBeTyped) {
    layout.Lines = {WorldLine(0, 2, 60, 2)};
    EnterCalculationMode();
    const struct {
        QLineEdit* box;
        const char* pasted;
        bool taken;
    } cases[] = {
        {frm->Controls().EcInput, "abc", false}, {frm->Controls().EcInput, "1e3", false}, {frm->Controls().EcInput, "0'-3 1/2\"", true},
        {frm->Controls().RotInput, "4x5", false}, {frm->Controls().RotInput, "--30", false}, {frm->Controls().RotInput, "-30.5", true},
    };
    for (const auto& c : cases) {
        c.box->setFocus();
        c.box->setText("12");
        c.box->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.box->text(), c.taken ? QString::fromLatin1(c.pasted) : QStringLiteral("12")) << c.pasted;
    }
}

// An input method's text and a key of more than one character go through the load boxes' filters as well.
TEST_F(CalculationModeTest, InputMethodsAndLongKeysGetNoRefusedCharacterIntoTheLoadBoxes) {
    layout.Lines = {WorldLine(0, 2, 60, 2)};
    EnterCalculationMode();
    for (QLineEdit* box : {frm->Controls().EcInput, frm->Controls().RotInput}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        EXPECT_FALSE(orv::test::TakesInputMethod(box));
        orv::test::ExpectNoRoadPastTheFilter(box, "12");
        box->clear();
        QTest::keyClicks(box, "30");
        EXPECT_EQ(box->text(), "30");
    }
}

}  // namespace
