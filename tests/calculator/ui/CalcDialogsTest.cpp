// The calculator's list dialogs driven as a user would: clicks on rows and buttons, keys.
#include "calculator/CalcDataFiles.h"
#include "calculator/ConstantModule.h"
#include "calculator/ui/CalcAboutFrm.h"
#include "calculator/ui/CalcConstantFrm.h"
#include "calculator/ui/CalcDataFrm.h"
#include "calculator/ui/CalcMemoryFrm.h"
#include "platform/UrlOpener.h"
#include "support/WidgetTest.h"
#include "support/InputRoads.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <vector>

namespace {

using orv::CalcVariables;
using orv::platform::MsgAnswer;

class CalcDialogs : public orv::test::WidgetTest {
protected:
    // Clicks the row as a user would, on its first column.
    static void ClickRow(QTreeWidget* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        const QRect r = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 60, r.center().y()));
    }
    // Ticks or unticks the row's check box by clicking it.
    static void ClickCheck(QTreeWidget* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->scrollToItem(item);
        const QRect r = list->visualItemRect(item);
        // The check box sits at the left of the first column.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    }
    static QString RowText(QTreeWidget* list, int row, int column) { return list->topLevelItem(row)->text(column); }
};

TEST_F(CalcDialogs, ConstantPickerListsTheTableAndAppliesTheClickedValue) {
    CalcVariables vars;
    vars.ConstantValue = "stale";
    modals.Queue([](QDialog& d) {
        auto& f = static_cast<orv::CalcConstantFrm&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), "Scientific Constant");
        EXPECT_EQ(f.ItemBox->topLevelItemCount(), 128);
        EXPECT_EQ(f.ConsLab->text(), "Constant No. ***");
        EXPECT_FALSE(f.OKButton->isEnabled());  // nothing to apply before a click
        EXPECT_EQ(RowText(f.ItemBox, 40, 3), "101,325.00");
        EXPECT_EQ(RowText(f.ItemBox, 116, 3), "0.00");  // too small for the list's decimals
        EXPECT_EQ(RowText(f.ItemBox, 72, 3), "-17.7778");
        EXPECT_EQ(RowText(f.ItemBox, 0, 0), "  1");
        ClickRow(f.ItemBox, 116);
        EXPECT_EQ(f.ValueBox->text(), "6.62618E-34  ");  // the box shows what the list cannot
        ClickRow(f.ItemBox, 40);
        EXPECT_EQ(f.ConsLab->text(), "Constant No.   41");
        EXPECT_EQ(f.ValueBox->text(), "101325  ");
        EXPECT_TRUE(f.OKButton->isEnabled());
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(orv::CalcConstantFrm::Pick(vars), "101325  ");
    EXPECT_EQ(vars.ConstantValue, "101325  ");
}

// Keyboard only: the focus alone picks nothing; an arrow key picks the row it moves to.
TEST_F(CalcDialogs, ConstantPickerIsUsedWithTheKeyboard) {
    CalcVariables vars;
    modals.Queue([](QDialog& d) {
        auto& f = static_cast<orv::CalcConstantFrm&>(d);
        f.show();
        QApplication::setActiveWindow(&f);
        f.ItemBox->setFocus(Qt::TabFocusReason);
        Pump();
        EXPECT_TRUE(f.ItemBox->hasFocus());
        EXPECT_EQ(f.ConsLab->text(), "Constant No. ***");
        EXPECT_FALSE(f.OKButton->isEnabled());
        EXPECT_TRUE(f.ValueBox->text().isEmpty());
        for (int i = 0; i < 40; ++i) QTest::keyClick(f.ItemBox, Qt::Key_Down);
        EXPECT_EQ(f.ConsLab->text(), "Constant No.   41");
        EXPECT_EQ(f.ValueBox->text(), "101325  ");
        QTest::keyClick(f.OKButton, Qt::Key_Space);
        return f.result();
    });
    EXPECT_EQ(orv::CalcConstantFrm::Pick(vars), "101325  ");
}

TEST_F(CalcDialogs, ConstantPickerCancelsWithExitEscAndTheCloseBox) {
    CalcVariables vars;
    const std::function<void(orv::CalcConstantFrm&)> ways[] = {
        [](orv::CalcConstantFrm& f) { QTest::mouseClick(f.ExitButton, Qt::LeftButton); },
        [](orv::CalcConstantFrm& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](orv::CalcConstantFrm& f) { f.close(); },
    };
    for (const auto& cancel : ways) {
        modals.Queue([&](QDialog& d) {
            auto& f = static_cast<orv::CalcConstantFrm&>(d);
            f.show();
            ClickRow(f.ItemBox, 3);  // a value was shown, and still the dialog cancels
            cancel(f);
            return f.result();
        });
        vars.ConstantValue = "1";
        EXPECT_EQ(orv::CalcConstantFrm::Pick(vars), "");
    }
    // Apply hands over the box's text as the user left it.
    modals.Queue([](QDialog& d) {
        auto& f = static_cast<orv::CalcConstantFrm&>(d);
        f.show();
        ClickRow(f.ItemBox, 0);
        f.ValueBox->selectAll();
        QTest::keyClicks(f.ValueBox, "2.5");
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(orv::CalcConstantFrm::Pick(vars), "2.5");
}

TEST_F(CalcDialogs, DataWindowDeletesExactlyTheTickedValues) {
    CalcVariables vars;
    vars.StatData = {1, 2, 3, 1234.5, 5};
    orv::CalcDataFrm f(vars);
    f.show();
    ASSERT_EQ(f.ItemBox->topLevelItemCount(), 5);
    EXPECT_EQ(RowText(f.ItemBox, 0, 0), "Data-01");
    EXPECT_EQ(RowText(f.ItemBox, 3, 1), "   1234.5");
    EXPECT_FALSE(f.DeleteButton->isEnabled());
    ClickCheck(f.ItemBox, 1);
    ClickCheck(f.ItemBox, 3);
    EXPECT_EQ(f.CountChecked(), 2);
    EXPECT_TRUE(f.DeleteButton->isEnabled());

    messages.QueueAnswer(MsgAnswer::No);
    QTest::mouseClick(f.DeleteButton, Qt::LeftButton);
    EXPECT_EQ(vars.StatData.size(), 5u);  // No changes nothing

    messages.QueueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(f.DeleteButton, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].text, "Are you sure you want to delete Selected Data?");
    EXPECT_EQ(messages.Shown()[1].title, "Warning");
    EXPECT_EQ(vars.StatData, (std::vector<double>{1, 3, 5}));
    ASSERT_EQ(f.ItemBox->topLevelItemCount(), 3);
    EXPECT_EQ(RowText(f.ItemBox, 2, 0), "Data-03");
    EXPECT_EQ(RowText(f.ItemBox, 2, 1), "   5");
    // Nothing is ticked after the refill, so there is nothing to delete.
    EXPECT_FALSE(f.DeleteButton->isEnabled());

    QTest::mouseClick(f.AllButton, Qt::LeftButton);
    EXPECT_TRUE(f.DeleteButton->isEnabled());
    QTest::mouseClick(f.ClearButton, Qt::LeftButton);
    EXPECT_FALSE(f.DeleteButton->isEnabled());
    QTest::mouseClick(f.AllButton, Qt::LeftButton);
    messages.QueueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(f.DeleteButton, Qt::LeftButton);
    EXPECT_TRUE(vars.StatData.empty());
    EXPECT_EQ(f.ItemBox->topLevelItemCount(), 0);
    EXPECT_FALSE(f.DeleteButton->isEnabled());
    // Select All on an empty list leaves Delete disabled.
    QTest::mouseClick(f.AllButton, Qt::LeftButton);
    EXPECT_FALSE(f.DeleteButton->isEnabled());
}

TEST_F(CalcDialogs, DataWindowLabelsAHundredRowsAndShowsLongValuesScientific) {
    CalcVariables vars;
    for (int i = 1; i <= 100; ++i) vars.StatData.push_back(i);
    vars.StatData[0] = 1234567890123456.0;  // 16 whole digits
    vars.StatData[1] = 0.1;
    orv::CalcDataFrm f(vars);
    EXPECT_EQ(RowText(f.ItemBox, 99, 0), "Data-100");
    EXPECT_EQ(RowText(f.ItemBox, 0, 1), "   1.23456789012346E+15");
    EXPECT_EQ(RowText(f.ItemBox, 1, 1), "   0.1");
}

class MemoryDialog : public CalcDialogs {
protected:
    // Opens the dialog for a purpose and runs the action on it.
    int Run(int mode, const std::function<void(orv::CalcMemoryFrm&)>& action) {
        vars.MemDialogMode = mode;
        modals.Queue([&](QDialog& d) {
            auto& f = static_cast<orv::CalcMemoryFrm&>(d);
            f.show();
            action(f);
            return f.result();
        });
        return orv::CalcMemoryFrm::Choose(vars);
    }
    CalcVariables vars;
};

TEST_F(MemoryDialog, EachPurposeHasItsTexts) {
    const struct {
        int mode;
        const char *caption, *prompt, *ok, *frame;
        bool descEditable, deleteFrame;
    } purposes[] = {
        {0, "Memory IN", "Choose memory address to SAVE to.", "Save", "Specify Description", true, false},
        {1, "Memory RECALL", "Choose memory address to RECALL value.", "Recall", "Description", false, false},
        {2, "Memory SWAP", "Choose memory address to SWAP value.", "Swap", "Description", false, false},
        {3, "Memory ADD", "Choose memory address to ADD value to.", "Apply", "Description", false, false},
        {4, "Memory MINUS", "Choose memory address to SUBTRACT value from.", "Apply", "Description", false, false},
        {5, "Memory DELETE", "Choose memory address to DELETE value.", "Delete", "Description", false, true},
    };
    for (const auto& p : purposes)
        Run(p.mode, [&](orv::CalcMemoryFrm& f) {
            EXPECT_EQ(f.windowTitle(), p.caption);
            EXPECT_EQ(f.Lab1->text(), p.prompt);
            EXPECT_EQ(f.OKButton->text(), p.ok);
            EXPECT_FALSE(f.OKButton->isEnabled());
            EXPECT_EQ(f.DescBox->isReadOnly(), !p.descEditable) << p.caption;
            EXPECT_EQ(f.DeleteFrame->isVisible(), p.deleteFrame) << p.caption;
            EXPECT_EQ(f.ItemBox->topLevelItemCount(), 100);
            EXPECT_EQ(RowText(f.ItemBox, 99, 0), "Reg-100");
            EXPECT_EQ(RowText(f.ItemBox, 0, 1), "   0.0");
            f.close();
        });
}

TEST_F(MemoryDialog, RecallReturnsTheClickedRegisterAndTheCloseBoxReturnsNone) {
    EXPECT_EQ(Run(1, [](orv::CalcMemoryFrm& f) {
                  ClickRow(f.ItemBox, 4);
                  EXPECT_EQ(f.DescBox->text(), "");
                  EXPECT_EQ(f.DescBox->placeholderText(), "No specified description");
                  QTest::mouseClick(f.OKButton, Qt::LeftButton);
              }),
              4);
    EXPECT_EQ(Run(1, [](orv::CalcMemoryFrm& f) {
                  ClickRow(f.ItemBox, 4);
                  f.close();
              }),
              -1);
    EXPECT_EQ(Run(1, [](orv::CalcMemoryFrm& f) {
                  ClickRow(f.ItemBox, 4);
                  QTest::keyClick(&f, Qt::Key_Escape);
              }),
              -1);
}

TEST_F(MemoryDialog, InAsksBeforeOverwritingAndTakesTheDescription) {
    vars.X = 2;
    vars.MemoryRegisters[6] = {2.5, "  beam load  "};
    // An empty register is written without a question.
    EXPECT_EQ(Run(0, [](orv::CalcMemoryFrm& f) {
                  ClickRow(f.ItemBox, 2);
                  EXPECT_EQ(RowText(f.ItemBox, 2, 1), "   2.0");  // the preview of X
                  f.DescBox->selectAll();
                  QTest::keyClicks(f.DescBox, "  span ");
                  QTest::mouseClick(f.OKButton, Qt::LeftButton);
              }),
              2);
    EXPECT_EQ(vars.MemChoiceDesc, "span");
    EXPECT_TRUE(messages.Shown().empty());

    // A register holding 2.5: No keeps the dialog open with no choice, Yes takes it.
    messages.QueueAnswer(MsgAnswer::No);
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(Run(0, [&](orv::CalcMemoryFrm& f) {
                  ClickRow(f.ItemBox, 6);
                  EXPECT_EQ(f.DescBox->text(), "beam load");
                  QTest::mouseClick(f.OKButton, Qt::LeftButton);
                  EXPECT_TRUE(f.isVisible());
                  EXPECT_EQ(vars.MemChoice, -1);
                  QTest::mouseClick(f.OKButton, Qt::LeftButton);
              }),
              6);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].text, "Do you wish to OVERWRITE Reg-007 ?");
    EXPECT_EQ(messages.Shown()[0].title, "Warning");
}

// "No specified description" is the description box's placeholder, never its text: an untouched box
// stores no description, what the user types replaces the words, and a description stored earlier
// (those very words included) is kept as it is.
TEST_F(MemoryDialog, TheNoDescriptionWordsAreNeverStored) {
    vars.X = 2;
    vars.MemoryRegisters[5].Description = "No specified description";  // as an older file may hold
    vars.MemoryRegisters[6].Description = "girder";
    const struct {
        int row;
        const char* typed;  // nullptr: the box is left alone
        int erased;         // Backspace presses after the typing
        const char* stored;
    } cases[] = {
        {2, nullptr, 0, ""},
        {2, "bolt dia", 0, "bolt dia"},
        {2, "x", 1, ""},  // typed and erased again
        {5, nullptr, 0, "No specified description"},
        {6, nullptr, 0, "girder"},
        {6, " plate", 0, "girder plate"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(0, [&](orv::CalcMemoryFrm& f) {
                      ClickRow(f.ItemBox, c.row);
                      EXPECT_EQ(f.DescBox->text(), c.row == 2 ? "" : vars.MemoryRegisters[c.row].Description.c_str());
                      if (c.typed) {
                          f.DescBox->setFocus(Qt::MouseFocusReason);
                          f.DescBox->end(false);
                          QTest::keyClicks(f.DescBox, c.typed);
                          for (int k = 0; k < c.erased; ++k) QTest::keyClick(f.DescBox, Qt::Key_Backspace);
                      }
                      QTest::mouseClick(f.OKButton, Qt::LeftButton);
                  }),
                  c.row);
        EXPECT_EQ(vars.MemChoiceDesc, c.stored) << c.row << " " << (c.typed ? c.typed : "untouched");
    }
    // Clear in the deletion dialog empties the box, the words included.
    Run(5, [](orv::CalcMemoryFrm& f) {
        ClickRow(f.ItemBox, 2);
        EXPECT_EQ(f.DescBox->placeholderText(), "No specified description");
        QTest::mouseClick(f.CLRButton, Qt::LeftButton);
        EXPECT_EQ(f.DescBox->text(), "");
        EXPECT_EQ(f.DescBox->placeholderText(), "");
        f.close();
    });
}

// Keyboard only: the list takes the focus without choosing a row; the arrow keys (or Space on the
// first row) choose one as a click does, and Space on the button answers.
TEST_F(MemoryDialog, RowsAreChosenWithTheKeyboard) {
    vars.X = 2;
    vars.MemoryRegisters[1] = {3, "girder"};
    const struct {
        int mode;
        std::vector<Qt::Key> keys;
        int row;
        const char* preview;  // the chosen row's value text
    } cases[] = {
        {0, {Qt::Key_Down}, 1, "   2.0"},               // IN previews X
        {3, {Qt::Key_Down}, 1, "   5.0"},               // ADD: 3 + 2
        {1, {Qt::Key_Down, Qt::Key_Down}, 2, "   0.0"},  // RECALL previews nothing
        {1, {Qt::Key_Space}, 0, "   0.0"},               // the first row, with Space
    };
    for (const auto& c : cases) {
        if (c.mode != 1 && c.row == 1) messages.QueueAnswer(MsgAnswer::Yes);  // overwrite the 3
        const int choice = Run(c.mode, [&](orv::CalcMemoryFrm& f) {
            QApplication::setActiveWindow(&f);
            f.ItemBox->setFocus(Qt::TabFocusReason);
            Pump();
            ASSERT_TRUE(f.ItemBox->hasFocus());
            EXPECT_FALSE(f.OKButton->isEnabled()) << c.mode;  // the focus alone chooses nothing
            for (Qt::Key k : c.keys) QTest::keyClick(f.ItemBox, k);
            EXPECT_TRUE(f.OKButton->isEnabled()) << c.mode;
            EXPECT_EQ(RowText(f.ItemBox, c.row, 1), c.preview) << c.mode;
            EXPECT_EQ(f.DescBox->text(), c.row == 1 ? "girder" : "") << c.mode;
            QTest::keyClick(f.OKButton, Qt::Key_Space);
        });
        EXPECT_EQ(choice, c.row) << c.mode;
        EXPECT_EQ(messages.PendingAnswers(), 0u) << c.mode;
    }
}

// Types each character as a key whose text it is, as a keyboard layout or an input method sends it.
void TypeCharacters(QWidget* box, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, ch, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, ch, Qt::NoModifier);
        i += n;
    }
}

// The register file keeps descriptions in Windows-1252: the box takes no other character, typed or
// pasted (a paste that holds one is refused whole), so that nothing becomes "?" at the save. They used
// to be taken and shown, and came back from the next run as "? bolt Ø ? ?? €".
TEST_F(MemoryDialog, DescriptionBoxTakesOnlyWhatTheRegisterFileHolds) {
    const struct {
        const char* typed;  // UTF-8
        const char* pasted;
        const char* shown;
    } cases[] = {
        {"σ bolt Ø ∑ 日本 €", nullptr, " bolt Ø   €"},
        {"span \xF0\x9F\x98\x80", nullptr, "span "},  // a character beyond the 16-bit plane
        {"web ", "σ flange", "web "},
        {"web ", "Œuvre™ – «plate» — 2½\"", "web Œuvre™ – «plate» — 2½\""},
        {"weld ", "fillet\tline\n", "weld fillet\tline\n"},  // control characters the file holds
        {"", "Bore\xCC\x81", "Boré"},  // a letter and a combining accent: the composed letter
        {"", "Bore\xCC\x81\xCC\xA3", ""},  // no single character of the code page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" + ") + (c.pasted ? c.pasted : "(nothing)"));
        Run(0, [&](orv::CalcMemoryFrm& f) {
            ClickRow(f.ItemBox, 2);
            f.DescBox->setFocus(Qt::MouseFocusReason);
            TypeCharacters(f.DescBox, QString::fromUtf8(c.typed));
            if (c.pasted) {
                QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
                QTest::keyClick(f.DescBox, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(f.DescBox->text(), QString::fromUtf8(c.shown));
            f.close();
        });
    }
}

// Letters belong in a description, so the box keeps its input method: an accented letter from a compose key
// goes in, a character the register file cannot hold is refused as when typed.
TEST_F(MemoryDialog, DescriptionBoxKeepsItsInputMethod) {
    Run(0, [&](orv::CalcMemoryFrm& f) {
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ClickRow(f.ItemBox, 2);
        f.DescBox->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(orv::test::TakesInputMethod(f.DescBox));
        orv::test::TypeWithInputMethod(f.DescBox, QString::fromUtf8("caf\xC3\xA9"));
        orv::test::TypeWithInputMethod(f.DescBox, QString::fromUtf8("\xE6\x97\xA5"));
        EXPECT_EQ(f.DescBox->text(), QString::fromUtf8("caf\xC3\xA9"));
        f.close();
    });
}

// Every character of Windows-1252 that the box takes, typed into it, is stored and read back byte for
// byte: 0x20-0x7E and 0x80-0xFF but for the five bytes the code page leaves undefined.
TEST_F(MemoryDialog, EveryCodePageLetterTypedReadsBackByteForByte) {
    QByteArray bytes;
    for (int b = 0x21; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        bytes.append(static_cast<char>(b));
        if (b == 0x7E) bytes.append(' ');  // the blank inside, where the trimming keeps it
    }
    ASSERT_EQ(bytes.size(), 95 + 123);
    const QString typed = QString::fromUtf8(orv::Cp1252ToUtf8(bytes.toStdString()));
    ASSERT_EQ(typed.size(), bytes.size());
    vars.X = 2;
    Run(0, [&](orv::CalcMemoryFrm& f) {
        ClickRow(f.ItemBox, 0);
        f.DescBox->setFocus(Qt::MouseFocusReason);
        TypeCharacters(f.DescBox, typed);
        EXPECT_EQ(f.DescBox->text(), typed);
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
    });
    ASSERT_EQ(vars.MemChoice, 0);
    orv::MemoryRegisterArray registers{};
    registers[0] = {vars.X, vars.MemChoiceDesc};  // as Kin stores it

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = (dir.path() + "/CalcMem.mem").toStdString();
    ASSERT_TRUE(orv::SaveMemoryFile(registers, path).ok);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    ASSERT_EQ(saved.size(), 1000 + bytes.size());
    EXPECT_EQ(static_cast<unsigned char>(saved[8]) | static_cast<unsigned char>(saved[9]) << 8, bytes.size());
    EXPECT_EQ(saved.mid(10, bytes.size()), bytes);
    orv::MemoryRegisterArray loaded{};
    ASSERT_TRUE(orv::LoadMemoryFile(loaded, path).ok);
    EXPECT_EQ(QString::fromStdString(loaded[0].Description), typed);
}

TEST_F(MemoryDialog, PreviewsFollowThePurposeAndTheLastClickedRow) {
    vars.X = 2;
    vars.MemoryRegisters[2].Value = 3;
    vars.MemoryRegisters[4].Value = 7.25;
    Run(3, [](orv::CalcMemoryFrm& f) {
        ClickRow(f.ItemBox, 2);
        EXPECT_EQ(RowText(f.ItemBox, 2, 1), "   5.0");  // ADD: 3 + 2
        ClickRow(f.ItemBox, 4);
        EXPECT_EQ(RowText(f.ItemBox, 2, 1), "   3.0");  // row 3 shows its own value again
        EXPECT_EQ(RowText(f.ItemBox, 4, 1), "   9.25");
        f.close();
    });
    Run(4, [](orv::CalcMemoryFrm& f) {
        ClickRow(f.ItemBox, 2);
        EXPECT_EQ(RowText(f.ItemBox, 2, 1), "   1.0");  // MINUS: 3 - 2
        f.close();
    });
    Run(1, [](orv::CalcMemoryFrm& f) {
        ClickRow(f.ItemBox, 2);
        EXPECT_EQ(RowText(f.ItemBox, 2, 1), "   3.0");  // RECALL previews nothing
        f.close();
    });
}

TEST_F(MemoryDialog, LongWholeNumbersAreListedScientificAndPreviewedPlain) {
    vars.MemoryRegisters[0].Value = 1234567890123456.0;  // 16 digits
    vars.MemoryRegisters[1].Value = -123456789012345.0;  // 15 digits and a sign
    vars.MemoryRegisters[2].Value = 123456789012345.0;   // 15 digits
    vars.X = 1234567890123456.0;
    Run(0, [](orv::CalcMemoryFrm& f) {
        EXPECT_EQ(RowText(f.ItemBox, 0, 1), "   1.23456789012346E+15");
        EXPECT_EQ(RowText(f.ItemBox, 1, 1), "   -1.23456789012345E+14");
        EXPECT_EQ(RowText(f.ItemBox, 2, 1), "   123456789012345.0");
        ClickRow(f.ItemBox, 3);
        EXPECT_EQ(RowText(f.ItemBox, 3, 1), "   1234567890123460.0");
        f.close();
    });
}

TEST_F(MemoryDialog, DeleteClearsTheTickedRegistersAndStaysOpen) {
    for (int i = 0; i < 100; ++i) vars.MemoryRegisters[static_cast<std::size_t>(i)] = {i + 1.0, "r"};
    const int choice = Run(5, [&](orv::CalcMemoryFrm& f) {
        ClickRow(f.ItemBox, 1);
        EXPECT_FALSE(f.OKButton->isEnabled());  // nothing ticked yet
        ClickCheck(f.ItemBox, 1);
        ClickCheck(f.ItemBox, 3);
        EXPECT_TRUE(f.OKButton->isEnabled());
        messages.QueueAnswer(MsgAnswer::Yes);
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.OKButton->isEnabled());
        EXPECT_EQ(f.CountCheckedItems(), 0);
        EXPECT_EQ(RowText(f.ItemBox, 1, 1), "   0.0");
        QTest::mouseClick(f.SelectAllButton, Qt::LeftButton);
        EXPECT_EQ(f.CountCheckedItems(), 100);
        messages.QueueAnswer(MsgAnswer::No);
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
        QTest::mouseClick(f.CLRButton, Qt::LeftButton);
        EXPECT_EQ(f.CountCheckedItems(), 0);
        EXPECT_FALSE(f.OKButton->isEnabled());
        QTest::mouseClick(f.ExitButton, Qt::LeftButton);
    });
    EXPECT_EQ(choice, -1);
    EXPECT_EQ(vars.MemoryRegisters[1].Value, 0.0);
    EXPECT_EQ(vars.MemoryRegisters[1].Description, "");
    EXPECT_EQ(vars.MemoryRegisters[3].Value, 0.0);
    EXPECT_EQ(vars.MemoryRegisters[2].Value, 3.0);
    EXPECT_EQ(vars.MemoryRegisters[2].Description, "r");
}

}  // namespace

namespace {

TEST_F(CalcDialogs, AboutBoxTextsAndItsMailLink) {
    std::vector<QUrl> opened;
    bool succeed = true;
    orv::platform::SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return succeed;
    });
    orv::CalcAboutFrm box;
    box.show();
    EXPECT_EQ(box.windowTitle(), "About  ");
    EXPECT_EQ(box.lblTitle->text(), "Nubrane");
    EXPECT_EQ(box.lblTitleShade->text(), "Nubrane");
    EXPECT_EQ(box.lblVersion->text(), "Version 1.1");
    EXPECT_TRUE(box.lblDescription->text().contains(QString::fromUtf8("Copyright \u00A9 2026 ")));
    EXPECT_EQ(box.lblDescriptionShade->text(), box.lblDescription->text());
    EXPECT_FALSE(box.lblDisclaimer->text().isEmpty());
    EXPECT_EQ(box.Label1->text(), "Please send your comments to:");

    QTest::mouseClick(box.MyEmailAdd, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QString("mailto:") + orv::platform::kCommentsAddress);
    EXPECT_TRUE(messages.Shown().empty());

    succeed = false;  // no mail program
    QTest::mouseClick(box.MyEmailAdd, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, QString("Error contacting mailto:") + orv::platform::kCommentsAddress +
                                            " please try again later.");
    EXPECT_EQ(messages.Shown()[0].title, "E-Mail the Author...");
    EXPECT_EQ(messages.Shown()[0].icon, orv::platform::MsgIcon::Information);

    QTest::mouseClick(box.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    orv::platform::SetUrlOpener({});
}

}  // namespace

#include "calculator/CalcHelpModule.h"
#include "calculator/ui/CalcHelpFrm.h"
#include "calculator/ui/CalcMainFrm.h"
#include "platform/Speech.h"

#include <QListWidget>
#include <QMenu>
#include <QTextEdit>

namespace {

class HelpWindow : public CalcDialogs {
protected:
    orv::CalcVariables vars;
    orv::platform::RecordingSpeech voice;
};

TEST_F(HelpWindow, ListsTheTopicsAndShowsTheChosenText) {
    orv::CalcHelpFrm help(vars, nullptr, &voice);
    help.show();
    EXPECT_EQ(help.windowTitle(), "Calculator Help");
    ASSERT_EQ(help.MenuBox->count(), 8);
    EXPECT_EQ(help.MenuBox->item(0)->text(), "Overview");
    EXPECT_EQ(help.MenuBox->item(7)->text(), "About the Author");
    EXPECT_EQ(help.HBox->toPlainText(), "");

    help.MenuBox->setCurrentRow(4);
    EXPECT_TRUE(help.HBox->toPlainText().startsWith("a.) DEGREE mode:\nUse this mode"));
    EXPECT_TRUE(voice.spoken.empty());  // read-aloud is off

    // The last entry shows the picture in the text's place.
    help.MenuBox->setCurrentRow(7);
    EXPECT_FALSE(help.HBox->isVisible());
    EXPECT_TRUE(help.DemImage->isVisible());
    EXPECT_EQ(help.DemImage->geometry(), help.HBox->geometry());
    help.MenuBox->setCurrentRow(1);
    EXPECT_TRUE(help.HBox->isVisible());
    EXPECT_FALSE(help.DemImage->isVisible());
    // Keyboard alone: Down in the list chooses the next topic.
    help.MenuBox->setFocus();
    QTest::keyClick(help.MenuBox, Qt::Key_Down);
    EXPECT_EQ(help.MenuBox->currentRow(), 2);
    EXPECT_TRUE(help.HBox->toPlainText().startsWith("Picking the 'mode' tab"));
}

TEST_F(HelpWindow, ReadsAloudAndHighlightsOnlyTheFirstTopicsWords) {
    vars.ReadOutLoud = true;
    orv::CalcHelpFrm help(vars, nullptr, &voice);
    help.show();
    help.MenuBox->setCurrentRow(5);  // Numeric keys
    ASSERT_EQ(voice.spoken.size(), 1u);
    EXPECT_TRUE(voice.spoken[0].startsWith("Numeric keys :::: Pick any"));
    EXPECT_TRUE(voice.spoken[0].contains(" PERIOD "));
    // A word event of this topic highlights nothing.
    voice.EmitWord(1, 20, 4);
    EXPECT_FALSE(help.HBox->textCursor().hasSelection());

    help.MenuBox->setCurrentRow(0);  // Overview: its words are followed
    ASSERT_EQ(voice.spoken.size(), 2u);
    const QString utterance = voice.spoken[1];
    const int at = utterance.indexOf("desk");
    voice.EmitWord(2, at, 4);
    EXPECT_EQ(help.HBox->textCursor().selectedText(), "desk");
    // The word after the first paragraph break lands on the same word as shown.
    const int memory = utterance.indexOf("memory, the registers");
    voice.EmitWord(2, memory, 6);
    EXPECT_EQ(help.HBox->textCursor().selectedText(), "memory");
    // An event of the earlier utterance (another topic) does not move the highlight.
    voice.EmitWord(1, at, 4);
    EXPECT_EQ(help.HBox->textCursor().selectedText(), "memory");

    // About the Author: only its title and the separator are spoken.
    help.MenuBox->setCurrentRow(7);
    EXPECT_EQ(voice.spoken.back(), "About the Author :::: ");
}

TEST_F(HelpWindow, ClosingStopsItsSpeechAndItsWordEvents) {
    vars.ReadOutLoud = true;
    {
        orv::CalcHelpFrm help(vars, nullptr, &voice);
        help.show();
        help.MenuBox->setCurrentRow(0);
        QTest::mouseClick(help.ExitButton, Qt::LeftButton);
        EXPECT_FALSE(help.isVisible());
        EXPECT_EQ(voice.cancels, 1);
    }
    // The window is gone: a late word event reaches nothing.
    voice.EmitWord(1, 15, 4);
    orv::CalcHelpFrm again(vars, nullptr, &voice);
    again.show();
    again.MenuBox->setCurrentRow(0);
    again.close();
    EXPECT_EQ(voice.cancels, 2);
}

// Opening the window chooses nothing: the list takes the focus (and with it a current row) but no
// topic is shown or read until the user clicks one, the first one included.
TEST_F(HelpWindow, NothingIsShownOrReadUntilATopicIsClicked) {
    vars.ReadOutLoud = true;
    orv::CalcHelpFrm help(vars, nullptr, &voice);
    help.show();
    help.activateWindow();
    help.MenuBox->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(help.HBox->toPlainText().isEmpty());
    EXPECT_TRUE(voice.spoken.empty());
    EXPECT_TRUE(help.MenuBox->selectedItems().isEmpty());

    const QRect overview = help.MenuBox->visualItemRect(help.MenuBox->item(0));
    QTest::mouseClick(help.MenuBox->viewport(), Qt::LeftButton, {}, overview.center());
    EXPECT_TRUE(help.HBox->toPlainText().startsWith("This desk calculator works like"));
    ASSERT_EQ(voice.spoken.size(), 1u);
    EXPECT_TRUE(voice.spoken[0].startsWith("Overview :::: "));
}

// The author's picture takes the text's place; the list stays where it was, wholly visible.
TEST_F(HelpWindow, AuthorPictureNeverCoversTheList) {
    orv::CalcHelpFrm help(vars, nullptr, &voice);
    help.show();
    const QRect listBefore = help.MenuBox->geometry();
    const QRect last = help.MenuBox->visualItemRect(help.MenuBox->item(7));
    QTest::mouseClick(help.MenuBox->viewport(), Qt::LeftButton, {}, last.center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(help.DemImage->isVisible());
    EXPECT_EQ(help.MenuBox->geometry(), listBefore);
    EXPECT_FALSE(help.DemImage->geometry().intersects(help.MenuBox->geometry()));
    EXPECT_GE(help.DemImage->width(), 300);
    help.resize(help.width() + 120, help.height() + 60);
    QCoreApplication::processEvents();
    EXPECT_FALSE(help.DemImage->geometry().intersects(help.MenuBox->geometry()));
    EXPECT_EQ(help.DemImage->pixmap().size(), help.DemImage->size());
}

// The overview sends the user to the menu that really holds the read-aloud item, by its caption.
TEST_F(HelpWindow, OverviewNamesTheMenuOfReadOutLoud) {
    orv::CalcMainFrm calc(vars, nullptr, &voice);
    QMenu* holder = nullptr;
    for (QMenu* menu : {calc.mnuFile, calc.mnuEdit, calc.mnuModes, calc.mnuHelp})
        if (menu->actions().contains(calc.mnuReadOut)) holder = menu;
    ASSERT_NE(holder, nullptr);
    const QString where = calc.mnuReadOut->text() + " in the " + QString(holder->title()).remove('&') + " menu";
    orv::CalcHelpFrm help(vars, nullptr, &voice);
    help.MenuBox->setCurrentRow(0);
    EXPECT_TRUE(help.HBox->toPlainText().contains(where)) << where.toStdString();
}

// The calculator's keys and menus open these windows and take their answers.
TEST_F(CalcDialogs, CalculatorOpensItsDialogsAndTakesTheirAnswers) {
    orv::CalcVariables vars;
    orv::platform::RecordingSpeech voice;
    orv::CalcMainFrm calc(vars, nullptr, &voice);
    calc.show();
    // The constants key: row 41 applied puts 101325 on the display.
    modals.Queue([](QDialog& d) {
        auto& f = dynamic_cast<orv::CalcConstantFrm&>(d);
        f.show();
        ClickRow(f.ItemBox, 40);
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
        return f.result();
    });
    calc.ClickKey("key_Cnst");
    EXPECT_DOUBLE_EQ(vars.X, 101325.0);

    // The register dialog stores X in the register clicked.
    modals.Queue([](QDialog& d) {
        auto& f = dynamic_cast<orv::CalcMemoryFrm&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), "Memory IN");
        ClickRow(f.ItemBox, 9);
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
        return f.result();
    });
    calc.key_Kin_Click();
    EXPECT_DOUBLE_EQ(vars.MemoryRegisters[9].Value, 101325.0);

    // The data window, the help window and the About box open from their key and menu items.
    vars.StatData = {1, 2};
    modals.Queue([](QDialog& d) {
        EXPECT_NE(dynamic_cast<orv::CalcDataFrm*>(&d), nullptr);
        return 0;
    });
    calc.key_Del_Click();
    modals.Queue([](QDialog& d) {
        EXPECT_NE(dynamic_cast<orv::CalcHelpFrm*>(&d), nullptr);
        return 0;
    });
    calc.mnuHelpTopics_Click();
    modals.Queue([](QDialog& d) {
        EXPECT_NE(dynamic_cast<orv::CalcAboutFrm*>(&d), nullptr);
        return 0;
    });
    calc.mnuAbout_Click();
    EXPECT_EQ(modals.PendingActions(), 0u);
}

}  // namespace
