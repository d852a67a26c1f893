/*
 * Builds the "Line Data" dialog for the weld line that LayoutState's LineFound names. It shows
 * that line's end points, length, angles and ID, and applies a new length and/or a new angle about
 * the base point picked in BasePtBox. Each Apply edits a copy of the line through SetLineLength
 * and SetLineAngle and writes it back only on success. It then mirrors the new ends into
 * LineFound.Line, asks MainFrm to redraw the board and moves the main window's start, mid and end
 * markers. The constructor wires the widgets and ends with Form_Load; characters typed into the
 * new-angle box pass through the signed-number key filter in eventFilter.
 */
#include "editor/ui/LineDataFrm.h"

#include "core/shared/KeyFilters.h"
#include "platform/FilteredBox.h"
#include "core/shared/NumberText.h"
#include "editor/LineData.h"
#include "editor/ui/MainFrm.h"
#include "platform/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::editor {

namespace {

// Both messages go through Refuse, which first puts the focus on the offending box with its text
// selected.
constexpr const char* kInvalidLength = "Invalid Length Input !  ";
constexpr const char* kInvalidAngle = "Invalid Angle Input !  ";

// Every text that DescribeLine and ReadNewLength produce reaches the labels and boxes through this
// UTF-8 conversion.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The sketch of a line with its three possible base points; the chosen one shows a small box.
QFrame* SketchMark(QWidget* parent, const char* name, int x) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setStyleSheet("background: rgb(255, 0, 0);");
    // The 9 by 9 box spans x-4 to x+4 and rows 14 to 22, so it is centred on x and sits across the
    // sketch line drawn at row 17 with height 3.
    f->setGeometry(x - 4, 14, 9, 9);
    return f;
}

}  // namespace

LineDataFrm::LineDataFrm(MainFrm& main, LayoutState& layout, QWidget* parent)
    : QDialog(parent), main_(main), layout_(layout) {
    setObjectName("LineDataFrm");
    setWindowTitle("Line Data");

    // Bold, captions only; they hold no data and keep no pointer.
    auto caption = [this](const char* text) {
        auto* l = new QLabel(text, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    // Read-only readouts: a sunken panel at least 180 pixels wide, filled by ShowLineData.
    auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setMinimumWidth(180);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return l;
    };
    StartPTx = value("StartPTx");
    StartPTy = value("StartPTy");
    EndPTx = value("EndPTx");
    EndPTy = value("EndPTy");
    SegLen = value("SegLen");
    LineNameBox = value("LineNameBox");
    RotAng = value("RotAng");
    xRotAng = value("xRotAng");

    BasePtBox = new QComboBox(this);
    BasePtBox->setObjectName("BasePtBox");
    LenBox = new QLineEdit(this);
    LenBox->setObjectName("LenBox");
    RotBox = new QLineEdit(this);
    RotBox->setObjectName("RotBox");
    // With this filter, eventFilter sees each key for RotBox before the box does and can swallow
    // it.
    RotBox->installEventFilter(this);
    platform::GuardFilteredBox(RotBox, &KeyFilterSignedNumber);  // the filter of RotBox_KeyPress
    DisplayModeBox = new QCheckBox(" DISPLAY VALUES IN ARCHITECTURAL UNIT", this);
    DisplayModeBox->setObjectName("DisplayModeBox");
    ApplyButton = new QPushButton("Apply", this);
    ApplyButton->setObjectName("ApplyButton");
    // Without auto-default, Enter in a box presses neither button; keyPressEvent also swallows
    // Enter.
    ApplyButton->setAutoDefault(false);
    ExitButton = new QPushButton("Exit", this);
    ExitButton->setObjectName("ExitButton");
    ExitButton->setAutoDefault(false);

    auto* sketch = new QFrame(this);
    sketch->setObjectName("LineSketch");
    sketch->setFixedSize(150, 36);
    auto* sketchLine = new QFrame(sketch);
    sketchLine->setFrameShape(QFrame::HLine);
    sketchLine->setGeometry(15, 17, 120, 3);
    // The marks stand at x 15, 75 and 135: the sketch line's start, its middle (15 + 120 / 2) and
    // its end (15 + 120). They follow the combo's order of start, mid and end.
    StartBox = SketchMark(sketch, "StartBox", 15);
    MidBox = SketchMark(sketch, "MidBox", 75);
    EndBox = SketchMark(sketch, "EndBox", 135);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(caption("START POINT"), row, 0);
    grid->addWidget(caption("END POINT"), row++, 1);
    grid->addWidget(StartPTx, row, 0);
    grid->addWidget(EndPTx, row++, 1);
    grid->addWidget(StartPTy, row, 0);
    grid->addWidget(EndPTy, row++, 1);
    grid->addWidget(caption("SEGMENT LENGTH"), row, 0);
    grid->addWidget(caption("LINE SEQUENCE I.D."), row++, 1);
    grid->addWidget(SegLen, row, 0);
    grid->addWidget(LineNameBox, row++, 1);
    // The caption spans both columns, so the two angle readouts below it share it.
    grid->addWidget(caption("ROTATION ANGLE"), row++, 0, 1, 2);
    grid->addWidget(RotAng, row, 0);
    grid->addWidget(xRotAng, row++, 1);
    grid->addWidget(caption("BASE POINT"), row, 0);
    grid->addWidget(sketch, row++, 1);
    grid->addWidget(BasePtBox, row++, 0);
    grid->addWidget(caption("SEGMENT NEW LENGTH"), row, 0);
    grid->addWidget(caption("NEW ROTATION ANGLE"), row++, 1);
    grid->addWidget(LenBox, row, 0);
    grid->addWidget(RotBox, row++, 1);
    grid->addWidget(DisplayModeBox, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ApplyButton);
    buttons->addWidget(ExitButton);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButton_Click(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButton_Click(); });
    // Changing the base point only moves the sketch mark; nothing is applied until Apply.
    connect(BasePtBox, &QComboBox::currentIndexChanged, this, [this] { BasePtBox_Click(); });
    connect(DisplayModeBox, &QCheckBox::toggled, this, [this] { DisplayModeBox_Click(); });
    // Runs last, after every widget it touches exists.
    Form_Load();
}

void LineDataFrm::Form_Load() {
    // Clearing and refilling the list would otherwise fire currentIndexChanged and run
    // BasePtBox_Click halfway through the rebuild.
    BasePtBox->blockSignals(true);
    BasePtBox->clear();
    BasePtBox->addItems({"   Start Point", "   MidPoint", "   End Point"});
    BasePtBox->blockSignals(false);
    BasePtBox->setCurrentIndex(0);
    // Called directly because, after addItems, the index is already 0: setCurrentIndex(0) then
    // changes nothing and emits no signal.
    BasePtBox_Change();
    ShowLineData();
}

WeldLine* LineDataFrm::EditedLine() {
    // Null when LineFound.Index is negative or past the end of Lines, so callers that get null
    // edit and show nothing.
    const int index = layout_.LineFound.Index;
    if (index < 0 || static_cast<std::size_t>(index) >= layout_.Lines.size()) return nullptr;
    return &layout_.Lines[static_cast<std::size_t>(index)];
}

void LineDataFrm::BasePtBox_Change() {
    StartBox->setVisible(false);
    MidBox->setVisible(false);
    EndBox->setVisible(false);
    switch (BasePtBox->currentIndex()) {
        case 0: StartBox->setVisible(true); break;
        case 1: MidBox->setVisible(true); break;
        case 2: EndBox->setVisible(true); break;
        default: break;
    }
}

void LineDataFrm::ShowLineData() {
    // The points shown come from LineFound.Line, which Apply keeps equal to the edited line's
    // ends. The ID comes from the line in Lines itself.
    const WeldLine& found = layout_.LineFound.Line;
    LineDataTexts t;
    try {
        // The check box picks architectural units or plain numbers; DisplayModeBox_Click re-runs
        // this to switch them.
        t = DescribeLine(layout_, found.StartPt, found.EndPt, DisplayModeBox->isChecked());
    } catch (const std::exception&) {
        return;  // a transform that cannot convert shows nothing new (never stored: documents are checked)
    }
    StartPTx->setText(Text(t.StartX));
    StartPTy->setText(Text(t.StartY));
    EndPTx->setText(Text(t.EndX));
    EndPTy->setText(Text(t.EndY));
    SegLen->setText(Text(t.Length));
    // Without a valid line the ID readout is cleared while the coordinates still show LineFound's
    // points.
    const WeldLine* line = EditedLine();
    LineNameBox->setText(line ? QString::fromLatin1(line->LineID.data(), static_cast<int>(line->LineID.size()))
                              : QString());
    RotAng->setText(Text(t.Angle));
    xRotAng->setText(Text(t.ReverseAngle));
}

void LineDataFrm::RedrawBoard() {
    main_.RedrawDrawing();
}

void LineDataFrm::Refuse(QLineEdit* box, const char* message) {
    box->setFocus();
    box->selectAll();
    platform::ShowMessage(this, message, platform::MsgButtons::Ok, platform::MsgIcon::Critical, "Warning:");
}

void LineDataFrm::ApplyButton_Click() {
    WeldLine* line = EditedLine();
    if (!line) return;
    // A current index of -1 (an empty list) becomes 0, the start point, and anything above 2
    // becomes the end point.
    const auto base = static_cast<BasePoint>(std::clamp(BasePtBox->currentIndex(), 0, 2));
    // A blank length box skips the length step, so one click can change the length, the angle, or
    // both, in that order.
    if (!LenBox->text().trimmed().isEmpty()) {
        const auto length = ReadNewLength(LenBox->text().toStdString());
        if (!length) {
            Refuse(LenBox, kInvalidLength);
            return;
        }
        // The change is made on a copy, so a refused length leaves the stored line as it was.
        WeldLine edited = *line;
        if (!SetLineLength(edited, length->Inches, layout_, base)) {
            Refuse(LenBox, kInvalidLength);
            return;
        }
        // The box shows the length as ReadNewLength normalised it, not as typed.
        LenBox->setText(Text(length->BoxText));
        edited.Selected = kTrue;
        *line = edited;
        // LineFound's points are kept in step so ShowLineData and the angle step below see the new
        // ends.
        layout_.LineFound.Line.StartPt = line->StartPt;
        layout_.LineFound.Line.EndPt = line->EndPt;
        RedrawBoard();
        ShowPointMarkers();
    }
    // The turn works on the line as the length step left it.
    if (!RotBox->text().trimmed().isEmpty()) {
        const double angle = ReadNewAngle(RotBox->text().toStdString());
        WeldLine edited = *line;
        if (!SetLineAngle(edited, angle, layout_, base)) {
            // A turn that would take an end beyond the drawing's range is refused as a bad length is;
            // a new length applied just before stays and is shown.
            ShowLineData();
            Refuse(RotBox, kInvalidAngle);
            return;
        }
        // As with the length, the box shows the angle in NumberText's form.
        RotBox->setText(Text(NumberText(angle)));
        edited.Selected = kTrue;
        *line = edited;
        RedrawBoard();
        layout_.LineFound.Line.StartPt = line->StartPt;
        layout_.LineFound.Line.EndPt = line->EndPt;
        ShowPointMarkers();  // the markers follow the turned line, as after a length change
    }
    ShowLineData();
}

void LineDataFrm::ShowPointMarkers() {
    const WeldLine* line = EditedLine();
    if (!line) return;
    const std::pair<platform::BoardMarker*, BoardPoint> marks[] = {
        {main_.Controls().StartBox.get(), line->StartPt}, {main_.Controls().EndBox.get(), line->EndPt}, {main_.Controls().MidBox.get(), line->MidPt}};
    for (const auto& [marker, p] : marks) {
        // Each marker is centred on its point by taking half its width and height off the top left
        // corner.
        marker->Move(p.X - marker->Width() / 2, p.Y - marker->Height() / 2);
        marker->SetVisible(true);
    }
}

void LineDataFrm::ExitButton_Click() {
    // Leaving through Exit drops the line's selection; leaving with Escape through Form_KeyDown
    // does not.
    if (WeldLine* line = EditedLine()) line->Selected = kFalse;
    accept();
}

void LineDataFrm::Form_KeyDown(int keyCode) {
    // Code 27 is what keyPressEvent hands over for Escape; any other code is ignored.
    if (keyCode == 27) reject();
}

void LineDataFrm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Form_KeyDown(27);
        return;
    }
    // Enter in a box does not close the dialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    // Every other key gets the normal dialog handling.
    QDialog::keyPressEvent(e);
}

int LineDataFrm::RotBox_KeyPress(int keyAscii) {
    const std::string text = RotBox->text().toStdString();
    // The filter is given the current text and the length of the selection, which the typed key
    // would replace.
    return KeyFilterSignedNumber(keyAscii, KeyTarget::TextBox(text, static_cast<int>(RotBox->selectedText().size())));
}

bool LineDataFrm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == RotBox && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const QString typed = key->text();
        // Only typed characters go through the filter; editing and moving keys act as usual. A key of more
        // than one character never gets here (the box's gate refuses it).
        if (typed.size() == 1 && typed.at(0).unicode() >= 32 && !(key->modifiers() & Qt::ControlModifier)) {
            // A character outside ASCII becomes 0 and is always swallowed.
            const int code = typed.at(0).unicode() < 128 ? typed.at(0).unicode() : 0;
            // Returning true swallows the key so RotBox never sees it; a non-zero code from the
            // filter lets the key through.
            if (code == 0 || RotBox_KeyPress(code) == 0) return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace orv::editor
