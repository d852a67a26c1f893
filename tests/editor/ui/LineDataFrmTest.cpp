#include <QClipboard>
#include <QGuiApplication>
// The line data dialog and the About box, opened from the main window and driven through their
// controls while the scripted modal windows hold them open.
#include "editor/ui/AboutFrm.h"
#include "editor/ui/LineDataFrm.h"
#include "editor/ui/MainFrm.h"
#include "platform/Surface.h"
#include "platform/UrlOpener.h"
#include "support/EditorWindowTest.h"
#include "support/InputRoads.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

using orv::BoardPoint;
using orv::LayoutState;
using orv::WeldLine;
using orv::editor::AboutFrm;
using orv::editor::LineDataFrm;
using orv::editor::MainFrm;
using orv::platform::MsgIcon;

using namespace orv::test;

namespace {

const QString kPhi = QString::fromUtf8("   \u00D8 =  ");
const QString kDeg = QString::fromUtf8("\u00B0");

WeldLine NamedLine(float x1, float y1, float x2, float y2) {
    WeldLine l = MakeLine(x1, y1, x2, y2);
    l.LineID = "Line Number 2";
    return l;
}

class LineDataFrmTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // A 3-ft horizontal line at zoom 1/12 (a board inch is a foot): world (12, 12) to (48, 12).
        layout.ZoomFactor = 1.0f / 12.0f;
        layout.OriginY = -5.0f;
        layout.Lines = {NamedLine(0.5f, 0.5f, 0.5f, 1.5f), NamedLine(1, 4, 4, 4)};
        frm->DrawAllLines();
    }
    // Opens the dialog on line 1 and runs the steps on it while it is shown.
    void WithDialog(const std::function<void(LineDataFrm&)>& steps) {
        bool ran = false;
        modals.Queue([&](QDialog& d) {
            auto& dialog = dynamic_cast<LineDataFrm&>(d);
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            steps(dialog);
            ran = true;
            return dialog.result();
        });
        frm->ShowLineDataFrm(1);
        EXPECT_TRUE(ran);
    }

    static void TypeInto(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    static void Apply(LineDataFrm& d) { QTest::mouseClick(d.ApplyButton, Qt::LeftButton); }

    WeldLine& Edited() { return layout.Lines[1]; }

};

}  // namespace

TEST_F(LineDataFrmTest, ShowsTheLineInDecimalOrArchitecturalUnits) {
    WithDialog([&](LineDataFrm& d) {
        EXPECT_EQ(d.windowTitle(), "Line Data");
        EXPECT_EQ(d.StartPTx->text(), "    X =  12.00000");
        EXPECT_EQ(d.StartPTy->text(), "    Y =  12.00000");
        EXPECT_EQ(d.EndPTx->text(), "    X =  48.00000");
        EXPECT_EQ(d.SegLen->text(), "    L =  36.000");
        EXPECT_EQ(d.LineNameBox->text(), "Line Number 2");
        EXPECT_EQ(d.RotAng->text(), kPhi + "0.0" + kDeg);
        EXPECT_EQ(d.xRotAng->text(), kPhi + "360.0" + kDeg);
        ASSERT_EQ(d.BasePtBox->count(), 3);
        EXPECT_EQ(d.BasePtBox->itemText(0), "   Start Point");
        EXPECT_EQ(d.BasePtBox->itemText(1), "   MidPoint");
        EXPECT_EQ(d.BasePtBox->itemText(2), "   End Point");
        EXPECT_EQ(d.BasePtBox->currentIndex(), 0);
        EXPECT_TRUE(d.StartBox->isVisible());
        EXPECT_FALSE(d.MidBox->isVisible());
        EXPECT_EQ(d.DisplayModeBox->text(), " DISPLAY VALUES IN ARCHITECTURAL UNIT");
        EXPECT_FALSE(d.DisplayModeBox->isChecked());

        QTest::mouseClick(d.DisplayModeBox, Qt::LeftButton, Qt::NoModifier, QPoint(8, d.DisplayModeBox->height() / 2));
        EXPECT_EQ(d.StartPTx->text(), "    X =  1'-0\"");
        EXPECT_EQ(d.SegLen->text(), "    L =  3'-0\"");

        // For looking at the dialog: ORVENDAL_SHOT_DIR names a folder for its picture.
        if (const char* dir = std::getenv("ORVENDAL_SHOT_DIR")) d.grab().save(QString(dir) + "/LineDataFrm.png");
        d.BasePtBox->setCurrentIndex(2);
        EXPECT_TRUE(d.EndBox->isVisible());
        EXPECT_FALSE(d.StartBox->isVisible());
        d.ExitButton->click();
    });
    EXPECT_TRUE(orv::IsTrue(layout.RedrawOnActivate));
}

TEST_F(LineDataFrmTest, NewLengthFromTheStartPointThenExitUnselects) {
    WithDialog([&](LineDataFrm& d) {
        TypeInto(d.LenBox, "5'-6");
        Apply(d);
        EXPECT_EQ(d.LenBox->text(), "5'-6\"");
        // The end moved along the line to 66 inches from the start; the start stayed.
        EXPECT_EQ(Edited().StartPt, (BoardPoint{1, 4, orv::kFalse}));
        EXPECT_FLOAT_EQ(Edited().EndPt.X, 1.0f + 5.5f);
        EXPECT_EQ(Edited().EndPt.Y, 4.0f);
        EXPECT_FLOAT_EQ(Edited().MidPt.X, 1.0f + 5.5f / 2);
        EXPECT_TRUE(orv::IsTrue(Edited().Selected));
        EXPECT_EQ(layout.LineFound.Line.EndPt, Edited().EndPt);
        EXPECT_EQ(d.SegLen->text(), "    L =  66.000");
        // The edited line is highlighted on the main window's board, its markers on its points.
        const QImage board = frm->Controls().DrawingBoard->GetSurface().Image();
        EXPECT_EQ(board.pixelColor(static_cast<int>(5 * 96), static_cast<int>(4 * 96)),
                  orv::platform::PaletteColor(13));
        EXPECT_TRUE(frm->Controls().EndBox->Visible());
        EXPECT_NEAR(frm->Controls().EndBox->Left() + frm->Controls().EndBox->Width() / 2, 6.5, 1e-6);

        TypeInto(d.LenBox, "60");
        Apply(d);
        EXPECT_EQ(d.LenBox->text(), "5'-0\"");
        EXPECT_FLOAT_EQ(Edited().EndPt.X, 6.0f);
        d.ExitButton->click();
    });
    EXPECT_FALSE(orv::IsTrue(Edited().Selected));
}

TEST_F(LineDataFrmTest, EscapeAfterApplyKeepsTheLineSelected) {
    WithDialog([&](LineDataFrm& d) {
        TypeInto(d.RotBox, "90");
        Apply(d);
        // Straight above the start in world terms: up on the board.
        EXPECT_EQ(Edited().StartPt, (BoardPoint{1, 4, orv::kFalse}));
        EXPECT_NEAR(Edited().EndPt.X, 1.0, 1e-5);
        EXPECT_NEAR(Edited().EndPt.Y, 1.0, 1e-5);
        EXPECT_EQ(d.RotAng->text(), kPhi + "90.0" + kDeg);
        // An angle-only Apply moves the point markers with the line, as a length change does.
        const std::pair<orv::platform::BoardMarker*, BoardPoint> markers[] = {
            {frm->Controls().StartBox.get(), {1, 4, orv::kFalse}},
            {frm->Controls().MidBox.get(), {1, 2.5f, orv::kFalse}},
            {frm->Controls().EndBox.get(), {1, 1, orv::kFalse}}};
        for (const auto& [marker, at] : markers) {
            EXPECT_TRUE(marker->Visible());
            EXPECT_NEAR(marker->Left() + marker->Width() / 2, at.X, 1e-5);
            EXPECT_NEAR(marker->Top() + marker->Height() / 2, at.Y, 1e-5);
        }
        // A paste into the angle box goes through its key filter: refused whole, or taken.
        TypeInto(d.RotBox, "45");
        d.RotBox->selectAll();
        QGuiApplication::clipboard()->setText("4a5");
        QTest::keyClick(d.RotBox, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.RotBox->text(), "45");
        QGuiApplication::clipboard()->setText("-12.5");
        QTest::keyClick(d.RotBox, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.RotBox->text(), "-12.5");
        // Nor does an input method's text or a key of more than one character.
        d.RotBox->setFocus();
        EXPECT_FALSE(orv::test::TakesInputMethod(d.RotBox));
        orv::test::ExpectNoRoadPastTheFilter(d.RotBox, "-12.5");
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(orv::IsTrue(Edited().Selected));
}

TEST_F(LineDataFrmTest, AngleAboutTheEndAndMidpointAndTheKeyFilter) {
    WithDialog([&](LineDataFrm& d) {
        // Letters do not go in; a minus goes in once.
        TypeInto(d.RotBox, "-3a0-");
        EXPECT_EQ(d.RotBox->text(), "-30");
        d.BasePtBox->setCurrentIndex(2);
        Apply(d);
        EXPECT_EQ(d.RotBox->text(), "330");
        // The start now lies at 330 degrees from the end: right of it and below on the world's Y.
        EXPECT_EQ(Edited().EndPt, (BoardPoint{4, 4, orv::kFalse}));
        EXPECT_NEAR(Edited().StartPt.X, 4 + 3 * std::cos(3.14159265358979 / 6), 1e-5);
        EXPECT_NEAR(Edited().StartPt.Y, 4 + 3 * std::sin(3.14159265358979 / 6), 1e-5);

        // About the midpoint: the midpoint stays.
        const BoardPoint mid = Edited().MidPt;
        d.BasePtBox->setCurrentIndex(1);
        TypeInto(d.RotBox, "0");
        TypeInto(d.LenBox, "24");
        Apply(d);
        EXPECT_NEAR(Edited().MidPt.X, mid.X, 1e-5);
        EXPECT_NEAR(Edited().MidPt.Y, mid.Y, 1e-5);
        EXPECT_NEAR(Edited().EndPt.X - Edited().StartPt.X, 2.0, 1e-5);
        d.ExitButton->click();
    });
}

// Lengths that are no length, or one of 0 (typed so, or too small for the board's coordinates: here
// 1E-7 in is 1/12 of that in board units, far below a float step at 4) are refused alike.
TEST_F(LineDataFrmTest, InvalidLengthIsRefusedAndChangesNothing) {
    const WeldLine before = layout.Lines[1];
    for (const char* typed : {"abc", "-5", "5'6", "0", "0'-0", "0.0000001"}) {
        messages.ClearShown();
        WithDialog([&](LineDataFrm& d) {
            TypeInto(d.LenBox, typed);
            TypeInto(d.RotBox, "45");
            Apply(d);
            ASSERT_EQ(messages.Shown().size(), 1u) << typed;
            EXPECT_EQ(messages.Shown()[0].text, "Invalid Length Input !  ");
            EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
            EXPECT_EQ(messages.Shown()[0].title, "Warning:");
            EXPECT_EQ(d.LenBox->text(), typed);
            EXPECT_EQ(d.LenBox->selectedText(), typed);
            EXPECT_EQ(d.RotBox->text(), "45");  // the angle step did not run either
            d.ExitButton->click();
        });
        EXPECT_EQ(layout.Lines[1].StartPt, before.StartPt);
        EXPECT_EQ(layout.Lines[1].EndPt, before.EndPt);
    }
}

// A direction that would take an end beyond the drawing's range (1E30 in; a board unit is 12 in
// here) is refused with a message, as a bad length is: the line stays, the box keeps the typed text
// selected. A new length applied in the same Apply stays and is shown.
TEST_F(LineDataFrmTest, AngleBeyondTheDrawingsRangeIsRefusedWithAMessage) {
    // From board 8E28 (9.6E29 in) leftwards to 3E28: turned to 0 degrees about its start, its end would
    // lie at 1.3E29 (1.56E30 in).
    layout.Lines[1] = NamedLine(8e28f, 4, 3e28f, 4);
    const WeldLine before = layout.Lines[1];
    WithDialog([&](LineDataFrm& d) {
        const QString angleShown = d.RotAng->text();
        TypeInto(d.RotBox, "-360");
        Apply(d);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, "Invalid Angle Input !  ");
        EXPECT_EQ(messages.Shown()[0].buttons, orv::platform::MsgButtons::Ok);
        EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.Shown()[0].title, "Warning:");
        EXPECT_EQ(d.RotBox->text(), "-360");
        EXPECT_EQ(d.RotBox->selectedText(), "-360");
        EXPECT_EQ(QApplication::focusWidget(), d.RotBox);
        EXPECT_EQ(Edited(), before);
        EXPECT_EQ(d.RotAng->text(), angleShown);

        // 4.8E29 in (4E28 board units) from the start is taken; the turn after it is still refused.
        messages.ClearShown();
        TypeInto(d.LenBox, "48" + QString(28, '0'));
        TypeInto(d.RotBox, "0");
        Apply(d);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, "Invalid Angle Input !  ");
        EXPECT_EQ(Edited().StartPt, before.StartPt);
        EXPECT_FLOAT_EQ(Edited().EndPt.X, 4e28f);
        ASSERT_TRUE(d.SegLen->text().startsWith("    L =  "));
        EXPECT_NEAR(d.SegLen->text().mid(9).toDouble() / 4.8e29, 1.0, 1e-6);
        EXPECT_EQ(d.RotBox->text(), "0");

        // Straight down from the start stays within: taken.
        messages.ClearShown();
        TypeInto(d.LenBox, "");
        TypeInto(d.RotBox, "270");
        Apply(d);
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(Edited().StartPt, before.StartPt);
        EXPECT_FLOAT_EQ(Edited().EndPt.Y, 4e28f);
        d.ExitButton->click();
    });
}

TEST_F(LineDataFrmTest, ZeroLengthLineCanBeGivenALength) {
    layout.Lines[1] = NamedLine(2, 2, 2, 2);
    WithDialog([&](LineDataFrm& d) {
        EXPECT_EQ(d.RotAng->text(), kPhi + "90.0" + kDeg);
        TypeInto(d.LenBox, "12");
        Apply(d);
        EXPECT_EQ(Edited().StartPt, (BoardPoint{2, 2, orv::kFalse}));
        EXPECT_FLOAT_EQ(Edited().EndPt.X, 3.0f);
        EXPECT_EQ(Edited().EndPt.Y, 2.0f);
        d.ExitButton->click();
    });
}

TEST_F(LineDataFrmTest, DoubleClickInEditModeOnAHoveredLineOpensTheDialog) {
    frm->SetActiveMode(orv::editor::kCodeEdit);
    bool opened = false;
    modals.Queue([&](QDialog& d) {
        opened = dynamic_cast<LineDataFrm*>(&d) != nullptr;
        return 0;
    });
    // Hover the long line's middle, then double-click there.
    QWidget* board = frm->Controls().DrawingBoard;
    const QPoint at(static_cast<int>(2.5 * 96), 4 * 96);
    QTest::mouseMove(board, at);
    frm->DrawingBoard_MouseMove(0, 0, 2.5, 4.0);
    ASSERT_TRUE(orv::IsTrue(layout.LineFound.Found));
    QTest::mouseDClick(board, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(opened);
    EXPECT_EQ(layout.LineFound.Index, 1);
}

// --- About -----------------------------------------------------------------------------------------

class AboutFrmTest : public orv::test::WidgetTest {
protected:
    void TearDown() override {
        orv::platform::SetUrlOpener({});
        WidgetTest::TearDown();
    }
};

TEST_F(AboutFrmTest, ShowsTitleVersionAndNoticeFromTheHelpMenu) {
    LayoutState layout;
    MainFrm frm(layout);
    bool ran = false;
    modals.Queue([&](QDialog& d) {
        auto& about = dynamic_cast<AboutFrm&>(d);
        EXPECT_EQ(about.windowTitle(), "About  ");
        EXPECT_EQ(about.lblTitle->text(), "Orvendal");
        EXPECT_EQ(about.lblTitleShade->text(), "Orvendal");
        EXPECT_EQ(about.lblVersion->text(), "Version 1.1");
        EXPECT_FALSE(about.lblDescription->text().isEmpty());
        EXPECT_EQ(about.lblDescriptionShade->text(), about.lblDescription->text());
        EXPECT_FALSE(about.lblDisclaimer->text().isEmpty());
        EXPECT_EQ(about.Label1->text(), "Please send your comments to:");
        EXPECT_EQ(about.MyEmailAdd->text(), orv::editor::kCommentsAddress);
        EXPECT_EQ(about.cmdOK->text(), "OK");
        about.show();
        QTest::mouseClick(about.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
        ran = true;
        return about.result();
    });
    frm.Controls().mnuAbout->trigger();
    EXPECT_TRUE(ran);
}

TEST_F(AboutFrmTest, MailLinkOpensTheMailProgramAndAFailureIsTold) {
    AboutFrm about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QList<QUrl> asked;
    bool succeed = true;
    orv::platform::SetUrlOpener([&](const QUrl& url) {
        asked << url;
        return succeed;
    });
    QTest::mouseClick(about.MyEmailAdd, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].toString(), QString("mailto:") + orv::editor::kCommentsAddress);
    EXPECT_TRUE(messages.Shown().empty());

    succeed = false;
    QTest::mouseClick(about.MyEmailAdd, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text,
              QString("Error contacting mailto:") + orv::editor::kCommentsAddress + " please try again later.");
    EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages.Shown()[0].title, "E-Mail the Author...");
}
