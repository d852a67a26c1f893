/*
 * Builds and runs the main window of the layout editor: the menus, the mode toolbar, the drawing
 * board with its markers, the side column of snap, edit, view and load controls, the command line
 * and the status panels. The constructor builds menus, toolbar and controls in that order, stores
 * the command-line path, installs an application-wide event filter and calls Form_Load. Its
 * InitializeMainForm resets the snap, mode and view and the shared LayoutState, and may open the
 * document named on the command line. All handlers wired here act on the same LayoutState
 * reference. Key presses in this window reach Form_KeyDown once each through the filter, and the
 * File menu shortcuts take precedence over the text boxes.
 */
#include "editor/ui/MainFrm.h"

#include "core/shared/ImperialProc.h"
#include "core/shared/NumberText.h"
#include "editor/LayoutFile.h"
#include "editor/ui/ToolbarImages.h"
#include "platform/Cursors.h"
#include "platform/MessageBoxes.h"
#include "platform/Surface.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::editor {

namespace {

// Marker sizes: 150 twips, at 15 twips per pixel.
// The board's place in the client area, in pixels (60 and 1260 twips).
constexpr int kBoardLeft = 4;
// kBoardTop is the whole distance from the client area's top to the board, toolbar included;
// BuildControls sizes the top row from it.
constexpr int kBoardTop = 84;
// Width of the column of controls beside the board, in pixels.
constexpr int kSideColumnWidth = 192;

// Ten pixels in board units, so each square marker below is ten pixels a side.
constexpr double kMarkerSize = 10.0 / platform::Surface::kPixelsPerInch;

// The picture buttons that zoom out and in: a magnifier with a minus or a plus.
QIcon MagnifierIcon(bool plus) {
    // A 24 by 24 transparent pixmap: the lens is a circle at (2,2) of size 14, the handle runs
    // from (15,15) to (21,21), and a horizontal bar at y 9 is the minus. A vertical bar at x 9
    // turns it into a plus.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(2, 2, 14, 14));
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.drawLine(QPointF(5.5, 9), QPointF(12.5, 9));
    if (plus) p.drawLine(QPointF(9, 5.5), QPointF(9, 12.5));
    return QIcon(pm);
}

}  // namespace

// Turns a Qt key into the numeric key codes the handlers compare against: Escape 27, Enter 13,
// Delete 46, Backspace 8, Tab 9, Space 32. Any key not covered returns 0.
int KeyCodeOf(const QKeyEvent& key) {
    const int k = key.key();
    switch (k) {
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Space: return 32;
        default: break;
    }
    // F1 gives 112 and F12 gives 123, counting up from 112 by the key's offset from F1.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    // Qt's values for A to Z and 0 to 9 are their upper-case ASCII codes, so these pass through
    // unchanged whether or not Shift is held.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    return 0;
}

int ShiftOf(const QKeyEvent& key) {
    const auto m = key.modifiers();
    // Shift adds 1, Control 2 and Alt 4; Ctrl+Shift, for example, gives 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

MainFrm::MainFrm(LayoutState& layout, const QString& commandLinePath, QWidget* parent)
    : QMainWindow(parent), layout_(layout) {
    setObjectName("MainFrm");
    setWindowTitle(kTitle);
    DumPic1 = platform::PickCursor();
    DumPic2 = platform::PanCursor();
    DumPic3 = platform::BoxPickCursor();
    BuildMenus();
    BuildToolbar();
    BuildControls();
    // Stored before Form_Load, which reads it to open a document named on the command line.
    commandLinePath_ = commandLinePath;
    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
    Form_Load();
}

MainFrm::~MainFrm() {
    // The filters that call back into the window go first: the controls' destruction below sends
    // events (focus changes) after this object has stopped being a MainFrm.
    qApp->removeEventFilter(this);
    // Deleted after the application filter is gone, matching the order the comment above gives.
    delete loadInputFilter_;
}

// --- Construction ------------------------------------------------------------------------------

void MainFrm::BuildMenus() {
    QMenuBar* bar = menuBar();
    // Adds one action with a separator before every item except the first in its menu. It names
    // the action, gives it an optional window-wide shortcut and connects it to the given member
    // handler.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, void (MainFrm::*handler)(),
                       const QKeySequence& shortcut = QKeySequence()) {
        if (!menu->actions().isEmpty()) menu->addSeparator();
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!shortcut.isEmpty()) {
            a->setShortcut(shortcut);
            // Window context: the shortcut works wherever the focus is in this window, not only
            // when the menu is open.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };

    mnuFile = bar->addMenu("&File  ");
    mnuFile->setObjectName("mnuFile");
    mnuFileNew = item(mnuFile, "mnuFileNew", "New", &MainFrm::mnuFileNew_Click, QKeySequence("Ctrl+N"));
    mnuOpenData = item(mnuFile, "mnuOpenData", "Open Data           ", &MainFrm::mnuOpenData_Click,
                       QKeySequence("Ctrl+O"));
    mnuSaveData = item(mnuFile, "mnuSaveData", "Save Data", &MainFrm::mnuSaveData_Click, QKeySequence("Ctrl+S"));
    mnuSaveAs = item(mnuFile, "mnuSaveAs", "Save Data As...       ", &MainFrm::mnuSaveAs_Click,
                     QKeySequence("Ctrl+A"));
    mnuFile->addSeparator();
    mnuRecnt = mnuFile->addMenu("&Recent Files");
    mnuRecnt->setObjectName("mnuRecnt");
    // The submenu starts with a single disabled "Empty" entry, which is also the first element of
    // mnuRecDocs, and clicking it means index 0.
    mnuRecDocsEmpty = mnuRecnt->addAction("Empty");
    mnuRecDocsEmpty->setObjectName("mnuRecDocs");
    mnuRecDocsEmpty->setEnabled(false);
    mnuRecDocs = {mnuRecDocsEmpty};
    connect(mnuRecDocsEmpty, &QAction::triggered, this, [this] { mnuRecDocs_Click(0); });
    // The recent-files submenu is rebuilt from the store each time the File menu opens.
    connect(mnuFile, &QMenu::aboutToShow, this, [this] { mnuFile_Click(); });
    mnuClose = item(mnuFile, "mnuClose", "Close", &MainFrm::mnuClose_Click, QKeySequence("Ctrl+X"));

    mnuMode = bar->addMenu("&Mode  ");
    mnuMode->setObjectName("mnuMode");
    mnuDrawMode = item(mnuMode, "mnuDrawMode", "Draw Mode", &MainFrm::mnuDrawMode_Click);
    mnuSelectionMode = item(mnuMode, "mnuSelectionMode", "Selection Mode ", &MainFrm::mnuSelectionMode_Click);
    mnuFreeMode = item(mnuMode, "mnuFreeMode", "Dimension Mode   ", &MainFrm::mnuFreeMode_Click);
    mnuEditMode = item(mnuMode, "mnuEditMode", "Edit Mode", &MainFrm::mnuEditMode_Click);
    mnuPanMode = item(mnuMode, "mnuPanMode", "Pan Mode", &MainFrm::mnuPanMode_Click);
    mnuZoomWindow = item(mnuMode, "mnuZoomWindow", "Zoom Mode", &MainFrm::mnuZoomWindow_Click);
    mnuLoadMode = item(mnuMode, "mnuLoadMode", "Calculation Mode   ", &MainFrm::mnuLoadMode_Click);
    // Checkable, so the mode items can show which mode is active.
    for (QAction* a : {mnuDrawMode, mnuSelectionMode, mnuFreeMode, mnuEditMode, mnuPanMode, mnuZoomWindow, mnuLoadMode})
        a->setCheckable(true);

    mnuCommand = bar->addMenu("&Command  ");
    mnuCommand->setObjectName("mnuCommand");
    mnuDeleteAll = item(mnuCommand, "mnuDeleteAll", "Delete All   ", &MainFrm::mnuDeleteAll_Click);
    mnuDeleteSelection =
        item(mnuCommand, "mnuDeleteSelection", "Delete Selection  ", &MainFrm::mnuDeleteSelection_Click);
    mnuClearDim = item(mnuCommand, "mnuClearDim", "Clear Dimensions", &MainFrm::mnuClearDim_Click);
    mnuRotate = item(mnuCommand, "mnuRotate", "Rotate  ", &MainFrm::mnuRotate_Click);
    mnuMove = item(mnuCommand, "mnuMove", "Move  ", &MainFrm::mnuMove_Click);
    mnuRefresh = item(mnuCommand, "mnuRefresh", "Refresh  ", &MainFrm::mnuRefresh_Click);
    mnuZoomExtent = item(mnuCommand, "mnuZoomExtent", "Zoom Extent ", &MainFrm::mnuZoomExtent_Click);

    mnuOsnap = bar->addMenu("&Snap Setting  ");
    mnuOsnap->setObjectName("mnuOsnap");
    mnuFreeSnap = item(mnuOsnap, "mnuFreeSnap", "Free Snap   ", &MainFrm::mnuFreeSnap_Click);
    mnuEndPoint = item(mnuOsnap, "mnuEndPoint", "EndPoint", &MainFrm::mnuEndPoint_Click);
    mnuMidPoint = item(mnuOsnap, "mnuMidPoint", "MidPoint", &MainFrm::mnuMidPoint_Click);
    mnuNearest = item(mnuOsnap, "mnuNearest", "Nearest", &MainFrm::mnuNearest_Click);
    mnuIntersection = item(mnuOsnap, "mnuIntersection", "Intersection", &MainFrm::mnuIntersection_Click);
    mnuPerpendicular = item(mnuOsnap, "mnuPerpendicular", "Perpendicular", &MainFrm::mnuPerpendicular_Click);
    for (QAction* a : mnuSnapItems) a->setCheckable(true);

    mnuCalcs = bar->addMenu("Calculato&r  ");
    mnuCalcs->setObjectName("mnuCalcs");
    // These three items open calculators; each is reached only through its handler.
    mnuSciCal = item(mnuCalcs, "mnuSciCal", "Nubrane", &MainFrm::mnuSciCal_Click);
    mnuBoltCoefficient = item(mnuCalcs, "mnuBoltCoefficient", "Bolt Group Coefficient  Calculator ",
                              &MainFrm::mnuBoltCoefficient_Click);
    mnuWeldCoefficient = item(mnuCalcs, "mnuWeldCoefficient", "Weld Group Coefficient Calculator ",
                              &MainFrm::mnuWeldCoefficient_Click);

    mnuHelp = bar->addMenu("&Help  ");
    mnuHelp->setObjectName("mnuHelp");
    mnuAbout = item(mnuHelp, "mnuAbout", "About", &MainFrm::mnuAbout_Click);

    // Pop-up only: the selection methods.
    mnuSelection = new QMenu("Selection Type", this);
    mnuSelection->setObjectName("mnuSelection");
    // Like item, but always on mnuSelection and with no shortcut.
    auto popupItem = [this](const char* name, const QString& caption, void (MainFrm::*handler)()) {
        if (!mnuSelection->actions().isEmpty()) mnuSelection->addSeparator();
        QAction* a = mnuSelection->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    mnuWindowSelect = popupItem("mnuWindowSelect", "Window  ", &MainFrm::mnuWindowSelect_Click);
    mnuCrossingSelect = popupItem("mnuCrossingSelect", "Crossing  ", &MainFrm::mnuCrossingSelect_Click);
    mnuAllSelect = popupItem("mnuAllSelect", "Select All", &MainFrm::mnuAllSelect_Click);
    mnuRemoveSelect = popupItem("mnuRemoveSelect", "Remove from Selection", &MainFrm::mnuRemoveSelect_Click);
    mnuClearSelect = popupItem("mnuClearSelect", "Clear Selection", &MainFrm::mnuClearSelect_Click);
}

void MainFrm::BuildToolbar() {
    ModeBar = addToolBar("ModeBar");
    ModeBar->setObjectName("ModeBar");
    ModeBar->setMovable(false);
    ModeBar->setFloatable(false);
    ModeBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ModeBar->setIconSize(QSize(22, 22));
    const char* texts[7] = {"   Draw  Mode", "  Selection Mode  ", "   Dimension Mode  ", "Edit Mode",
                            "Pan Mode",      "     Zoom Mode      ", "  Calculation Mode  "};
    // Indexes 1 to 15 alternate: odd ones are separators, even ones are the seven mode buttons.
    // Index 2 takes texts[0] and index 14 takes texts[6]; each button reports its own index to
    // ModeBar_ButtonClick.
    for (int index = 1; index <= 15; ++index) {
        if (index % 2 == 1) {
            ModeBarButtons[index] = ModeBar->addSeparator();
            continue;
        }
        QAction* a = ModeBar->addAction(ModeButtonImage(index), texts[index / 2 - 1]);
        a->setObjectName(QStringLiteral("ModeBarButton%1").arg(index));
        // The tooltip is the caption without the padding spaces used to widen the buttons.
        a->setToolTip(a->text().trimmed());
        connect(a, &QAction::triggered, this, [this, index] { ModeBar_ButtonClick(index); });
        ModeBarButtons[index] = a;
    }
}

void MainFrm::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    setCentralWidget(central);

    DumLabel = new QLabel(central);
    DumLabel->setObjectName("DumLabel");
    QFont bold = DumLabel->font();
    bold.setBold(true);
    DumLabel->setFont(bold);
    // Wide enough for the prompt and the longest mode name in this font.
    DumLabel->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QString(kActiveModeLabel) + "CALCULATION MODE") + 12);

    OrthoBox = new QCheckBox("OrthoMode", central);
    OrthoBox->setObjectName("OrthoBox");
    PolyBox = new QCheckBox("PolyMode", central);
    PolyBox->setObjectName("PolyBox");
    Label3 = new QLabel("F8 = Toggle OrthoMode,   F9 = Toggle PolyMode", central);
    Label3->setObjectName("Label3");
    // toggled, not clicked: F8 and F9 change the boxes from code and their handlers must run too.
    connect(OrthoBox, &QCheckBox::toggled, this, [this] { OrthoBox_Click(); });
    connect(PolyBox, &QCheckBox::toggled, this, [this] { PolyBox_Click(); });

    DrawingBoard = new platform::BoardWidget(central);
    DrawingBoard->setObjectName("DrawingBoard");
    connect(DrawingBoard, &platform::BoardWidget::MouseDown, this, &MainFrm::DrawingBoard_MouseDown);
    connect(DrawingBoard, &platform::BoardWidget::MouseUp, this, &MainFrm::DrawingBoard_MouseUp);
    connect(DrawingBoard, &platform::BoardWidget::MouseMove, this, &MainFrm::DrawingBoard_MouseMove);
    connect(DrawingBoard, &platform::BoardWidget::Click, this, &MainFrm::DrawingBoard_Click);
    connect(DrawingBoard, &platform::BoardWidget::DblClick, this, &MainFrm::DrawingBoard_DblClick);

    using platform::BoardMarker;
    // One marker per role on the board: grey for the pick box, red start, yellow end, blue middle
    // and dark red for the rotation box, each ten pixels square. The two dark green line markers
    // have no size given.
    PickBox = std::make_unique<BoardMarker>(*DrawingBoard, BoardMarker::Kind::Box, QColor(192, 192, 192), kMarkerSize,
                                            kMarkerSize);
    StartBox = std::make_unique<BoardMarker>(*DrawingBoard, BoardMarker::Kind::Box, QColor(255, 0, 0), kMarkerSize,
                                             kMarkerSize);
    EndBox = std::make_unique<BoardMarker>(*DrawingBoard, BoardMarker::Kind::Box, QColor(255, 255, 0), kMarkerSize,
                                           kMarkerSize);
    MidBox = std::make_unique<BoardMarker>(*DrawingBoard, BoardMarker::Kind::Box, QColor(0, 0, 255), kMarkerSize,
                                           kMarkerSize);
    RotLineH = std::make_unique<BoardMarker>(*DrawingBoard, BoardMarker::Kind::Line, QColor(0, 64, 0));
    RotLineV = std::make_unique<BoardMarker>(*DrawingBoard, BoardMarker::Kind::Line, QColor(0, 64, 0));
    RotBox = std::make_unique<BoardMarker>(*DrawingBoard, BoardMarker::Kind::Box, QColor(192, 0, 0), kMarkerSize,
                                           kMarkerSize);

    // The column beside the board: snaps, edit commands, view buttons, load inputs.
    auto* snapFrame = new QGroupBox(central);
    snapFrame->setObjectName("Picture1");
    auto* snapLayout = new QVBoxLayout(snapFrame);
    snapLayout->setContentsMargins(6, 4, 6, 4);
    snapLayout->setSpacing(2);
    // The group makes the six snap buttons exclusive; ids 0 to 5 match the index each one hands to
    // SnapButton_Click.
    auto* snapGroup = new QButtonGroup(this);
    const char* snapCaptions[6] = {"Free Snap", "EndPoint", "MidPoint", "Nearest", "Intersection", "Perpedicular"};
    for (int i = 0; i < 6; ++i) {
        SnapButton[i] = new QRadioButton(snapCaptions[i], snapFrame);
        SnapButton[i]->setObjectName(QStringLiteral("SnapButton%1").arg(i));
        snapGroup->addButton(SnapButton[i], i);
        snapLayout->addWidget(SnapButton[i]);
        connect(SnapButton[i], &QRadioButton::clicked, this, [this, i] { SnapButton_Click(i); });
    }

    // These buttons never take the focus, so clicking one leaves the keyboard focus where it was.
    auto button = [this, central](const char* name, const QString& caption, void (MainFrm::*handler)()) {
        auto* b = new QPushButton(caption, central);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    ClearButton = button("ClearButton", "Delete All", &MainFrm::ClearButton_Click);
    DeleteButton = button("DeleteButton", "Delete  Selection", &MainFrm::DeleteButton_Click);
    ClearDimButton = button("ClearDimButton", "Clear Dimensions", &MainFrm::ClearDimButton_Click);
    RotateButton = button("RotateButton", "Rotate", &MainFrm::RotateButton_Click);
    MoveButton = button("MoveButton", "Move", &MainFrm::MoveButton_Click);
    RefreshButton = button("RefreshButton", "Refresh", &MainFrm::RefreshButton_Click);
    ZoomExtentButton = button("ZoomExtentButton", "Zoom Extent", &MainFrm::ZoomExtentButton_Click);
    // Same as button but with the magnifier picture and no caption; zDN gets the minus, zUP the
    // plus.
    auto zoomButton = [this, central](const char* name, bool plus, void (MainFrm::*handler)()) {
        auto* b = new QToolButton(central);
        b->setObjectName(name);
        b->setIcon(MagnifierIcon(plus));
        b->setIconSize(QSize(24, 24));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    zDNButton = zoomButton("zDNButton", false, &MainFrm::zDNButton_Click);
    zUPButton = zoomButton("zUPButton", true, &MainFrm::zUPButton_Click);

    LoadParamBox = new QGroupBox(central);
    LoadParamBox->setObjectName("LoadParamBox");
    auto* loadLayout = new QGridLayout(LoadParamBox);
    loadLayout->setContentsMargins(6, 6, 6, 6);
    Label4 = new QLabel("Eccentricity", LoadParamBox);
    Label4->setObjectName("Label4");
    EcInput = new QLineEdit(LoadParamBox);
    EcInput->setObjectName("EcInput");
    EcButton = new QPushButton("Apply", LoadParamBox);
    EcButton->setObjectName("EcButton");
    Label5 = new QLabel("Load Angle", LoadParamBox);
    Label5->setObjectName("Label5");
    RotInput = new QLineEdit(LoadParamBox);
    RotInput->setObjectName("RotInput");
    RotButton = new QPushButton("Apply", LoadParamBox);
    RotButton->setObjectName("RotButton");
    CalcWeldCapButton = new QPushButton("Calculate", LoadParamBox);
    CalcWeldCapButton->setObjectName("CalcWeldCapButton");
    loadLayout->addWidget(Label4, 0, 0, 1, 2);
    loadLayout->addWidget(EcInput, 1, 0);
    loadLayout->addWidget(EcButton, 1, 1);
    loadLayout->addWidget(Label5, 2, 0, 1, 2);
    loadLayout->addWidget(RotInput, 3, 0);
    loadLayout->addWidget(RotButton, 3, 1);
    loadLayout->addWidget(CalcWeldCapButton, 4, 0, 1, 2);
    loadLayout->setColumnStretch(0, 1);
    connect(EcButton, &QPushButton::clicked, this, [this] { EcButton_Click(); });
    connect(RotButton, &QPushButton::clicked, this, [this] { RotButton_Click(); });
    connect(CalcWeldCapButton, &QPushButton::clicked, this, [this] { CalcWeldCapButton_Click(); });
    // Built after the load group's boxes exist; the group then stays hidden until something shows
    // it.
    BuildLoadInputs();
    LoadParamBox->setVisible(false);

    Label1 = new QLabel("Command Request:", central);
    Label1->setObjectName("Label1");
    CommandName = new QLabel(central);
    CommandName->setObjectName("CommandName");
    CommandName->setFrameShape(QFrame::StyledPanel);
    CommandName->setMinimumWidth(560);
    Label2 = new QLabel("Command Response:", central);
    Label2->setObjectName("Label2");
    CommandBox = new QLineEdit(central);
    CommandBox->setObjectName("CommandBox");
    // Every edit of the command box, typed or set from code, runs CommandBox_Change.
    connect(CommandBox, &QLineEdit::textChanged, this, [this] { CommandBox_Change(); });

    // Arrangement: mode name and switches on top, the board with its column, the command line below.
    auto* topRow = new QWidget(central);
    auto* top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(DumLabel);
    top->addStretch(1);
    top->addWidget(OrthoBox);
    top->addWidget(PolyBox);
    top->addSpacing(8);
    top->addWidget(Label3);

    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(ZoomExtentButton, 1);
    zoomRow->addWidget(zDNButton);
    zoomRow->addWidget(zUPButton);

    // The column is no taller than the board, also while the load inputs show, so entering the
    // calculation display neither grows the window nor moves the command line; it is wide enough
    // for the load inputs to show a long feet-inch length whole.
    auto* side = new QWidget(central);
    side->setObjectName("SideColumn");
    side->setFixedWidth(kSideColumnWidth);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(snapFrame);
    for (QPushButton* b : {ClearButton, DeleteButton, ClearDimButton, RotateButton, MoveButton, RefreshButton})
        column->addWidget(b);
    column->addLayout(zoomRow);
    column->addWidget(LoadParamBox);
    column->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    // Both sit at the top of the row, so a taller side column never pushes the board down.
    middle->addWidget(DrawingBoard, 0, Qt::AlignTop);
    middle->addWidget(side, 0, Qt::AlignTop);

    auto* command = new QGridLayout;
    command->addWidget(Label1, 0, 0);
    command->addWidget(CommandName, 0, 1);
    command->addWidget(Label2, 1, 0);
    command->addWidget(CommandBox, 1, 1);
    command->setColumnStretch(1, 1);

    // Everything sits in one block of fixed size at the top left: an enlarged or maximised window
    // gives its spare room below and to the right, and the board keeps its size and place.
    auto* content = new QWidget(central);
    content->setObjectName("ClientBlock");
    // Fixed size, in the top left cell of a grid whose second row and column take all the stretch.
    content->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* frame = new QGridLayout(central);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(content, 0, 0);
    frame->setRowStretch(1, 1);
    frame->setColumnStretch(1, 1);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(kBoardLeft, 4, 4, 4);
    outer->setSpacing(4);
    // The board's top left corner stands 4 pixels from the left and 84 below the top of the client
    // area (the toolbar included), as the window was designed.
    topRow->setFixedHeight(std::max(20, kBoardTop - ModeBar->sizeHint().height() - 2 * outer->spacing()));
    outer->addWidget(topRow);
    outer->addLayout(middle);
    outer->addLayout(command);

    StatPanel1 = new QLabel(this);
    StatPanel1->setObjectName("StatPanel1");
    StatPanel1->setMinimumWidth(260);
    StatPanel2 = new QLabel(this);
    StatPanel2->setObjectName("StatPanel2");
    // Sunken panels, so the two stay visible as panels while they are empty.
    for (QLabel* panel : {StatPanel1, StatPanel2}) panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->setObjectName("StatBar");
    statusBar()->addWidget(StatPanel1);
    // The second panel takes the stretch and the first keeps at least 260 pixels.
    statusBar()->addWidget(StatPanel2, 1);
}

// --- Start-up and activation ---------------------------------------------------------------------

void MainFrm::Form_Load() { InitializeMainForm(); }

void MainFrm::InitializeMainForm() {
    SelectSnapButton(0);
    // Snap, mode, prompt and view are reset before the drawing data, in this order.
    SetActiveMode(kCodeDraw);
    UpdateCommandPrompt();
    ResetView();
    // The drawing starts with one default line and one default dimension, not with empty lists.
    layout_.Lines.assign(1, WeldLine{});
    layout_.Dimensions.assign(1, Dimension{});
    // Forgetting the file name and the title means a later save has no name to reuse until a
    // document is opened.
    fileName_.clear();
    commandLineDocument_.clear();
    setWindowTitle(kTitle);
    const QString path = commandLinePath_;
    if (!path.trimmed().isEmpty()) {
        // Only a path that IsLayoutDocumentPath accepts is opened; any other non-blank path gets
        // the warning and the empty drawing stays.
        if (IsLayoutDocumentPath(path.toStdString())) {
            commandLineDocument_ = path;
            OpenCommandLineDocument(path);
        } else {
            platform::ShowMessage(this, "The document's format is invalid or not supported.", platform::MsgButtons::Ok,
                                  platform::MsgIcon::Critical, "Warning:");
        }
    }
    // Runs last, so it sees the drawing as opened from the command line, or the empty one.
    TakeSnapshots(layout_);
}

void MainFrm::ResetView() {
    layout_.UnitScale = 1.0f;
    layout_.ZoomFactor = 1.0f;
    // With unit scale and zoom at 1, the origin is moved up by the board's full height on Y and
    // stays at 0 on X.
    layout_.OriginY = static_cast<float>(-DrawingBoard->ScaleHeight());
    layout_.OriginX = 0.0f;
}

void MainFrm::Form_Activate() {
    // A one-shot request: when set, the drawing is redrawn and refreshed. The flag is cleared on
    // every activation whether or not it was set.
    if (IsTrue(layout_.RedrawOnActivate)) {
        RedrawDrawing();
        RefreshButton_Click();
    }
    layout_.RedrawOnActivate = kFalse;
}

bool MainFrm::event(QEvent* e) {
    // Activation is only watched here; the event still goes on to QMainWindow.
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QMainWindow::event(e);
}

bool MainFrm::IsOwnShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    // Only the five File shortcuts count: New, Open, Save, Save As and Close.
    for (const QAction* a : {mnuFileNew, mnuOpenData, mnuSaveData, mnuSaveAs, mnuClose})
        if (a->shortcut() == pressed) return true;
    return false;
}

bool MainFrm::eventFilter(QObject* watched, QEvent* e) {
    // The application's filter: it sees every event before its receiver.
    if (e->type() == QEvent::ShortcutOverride && (watched == CommandBox || watched == EcInput || watched == RotInput)) {
        // A text box would take Ctrl+A and Ctrl+X for itself (select all, cut); the window's menu
        // shortcuts win everywhere in the window.
        if (IsOwnShortcut(*static_cast<QKeyEvent*>(e))) return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only keys aimed at this window's own widgets count, and none while a modal dialog such
        // as Line Data is up.
        if (w && w->window() == this && !QApplication::activeModalWidget()) {
            // The key reaches the focused control first; when that ignores it, Qt offers it to the
            // parents as well. The window's handler runs once, at the first of these.
            QWidget* focus = QApplication::focusWidget();
            // With the focus inside this window the handler runs at the focused widget; otherwise
            // it runs at the window itself. A key that climbs through the parents is therefore
            // handled once.
            const bool first = focus && focus->window() == this ? w == focus : w == this;
            if (first) {
                auto* key = static_cast<QKeyEvent*>(e);
                Form_KeyDown(KeyCodeOf(*key), ShiftOf(*key));
                // The command box gets its own handler as well, after the window's.
                if (w == CommandBox) CommandBox_KeyDown(KeyCodeOf(*key), ShiftOf(*key));
            }
        }
    }
    // Nothing is swallowed on the key path: each event still reaches its receiver.
    return QMainWindow::eventFilter(watched, e);
}

// Any panel number other than 1 means the second panel; the setter below reads its number the same
// way.
QString MainFrm::StatusPanelText(int panel) const { return panel == 1 ? StatPanel1->text() : StatPanel2->text(); }

void MainFrm::SetStatusPanelText(int panel, const QString& text) {
    (panel == 1 ? StatPanel1 : StatPanel2)->setText(text);
}

}  // namespace orv::editor
