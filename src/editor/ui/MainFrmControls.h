#pragma once
// The main window's controls: the board, the command line, the mode toolbar, the snap, ortho and
// poly controls, the edit and view buttons, the load inputs, the markers, the cursors and the menus.
// The window owns them (a private base); tests reach them through MainFrm::Controls() to click and
// read them as a user would.
#include "platform/BoardWidget.h"

#include <QCursor>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace orv::editor {

struct MainFrmControls {
    MainFrmControls() = default;
    MainFrmControls(const MainFrmControls&) = delete;
    MainFrmControls& operator=(const MainFrmControls&) = delete;

    // --- Controls --------------------------------------------------------------------------------
    platform::BoardWidget* DrawingBoard = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* CommandName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* CommandBox = nullptr;
    QLabel* StatPanel1 = nullptr;  // cursor coordinates
    QLabel* StatPanel2 = nullptr;  // snap and line messages
    QToolBar* ModeBar = nullptr;
    std::array<QAction*, 16> ModeBarButtons{};  // positions 1 to 15; the odd ones are separators
    QLabel* DumLabel = nullptr;
    std::array<QRadioButton*, 6> SnapButton{};
    QCheckBox* OrthoBox = nullptr;
    QCheckBox* PolyBox = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* ClearDimButton = nullptr;
    QPushButton* RotateButton = nullptr;
    QPushButton* MoveButton = nullptr;
    QPushButton* RefreshButton = nullptr;
    QPushButton* ZoomExtentButton = nullptr;
    QToolButton* zDNButton = nullptr;
    QToolButton* zUPButton = nullptr;
    QGroupBox* LoadParamBox = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EcInput = nullptr;
    QPushButton* EcButton = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* RotInput = nullptr;
    QPushButton* RotButton = nullptr;
    QPushButton* CalcWeldCapButton = nullptr;
    // Marker shapes over the board.
    std::unique_ptr<platform::BoardMarker> PickBox, StartBox, EndBox, MidBox, RotBox, RotLineH, RotLineV;
    // The custom board cursors: selection, edit and calculation; pan; selection while a box is picked.
    QCursor DumPic1, DumPic2, DumPic3;

    // --- Menus -----------------------------------------------------------------------------------
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuOpenData = nullptr;
    QAction* mnuSaveData = nullptr;
    QAction* mnuSaveAs = nullptr;
    QMenu* mnuRecnt = nullptr;
    QAction* mnuRecDocsEmpty = nullptr;  // the recent-files list's "Empty" item
    QAction* mnuClose = nullptr;
    QMenu* mnuMode = nullptr;
    QAction* mnuDrawMode = nullptr;
    QAction* mnuSelectionMode = nullptr;
    QAction* mnuFreeMode = nullptr;
    QAction* mnuEditMode = nullptr;
    QAction* mnuPanMode = nullptr;
    QAction* mnuZoomWindow = nullptr;
    QAction* mnuLoadMode = nullptr;
    QMenu* mnuCommand = nullptr;
    QAction* mnuDeleteAll = nullptr;
    QAction* mnuDeleteSelection = nullptr;
    QAction* mnuClearDim = nullptr;
    QAction* mnuRotate = nullptr;
    QAction* mnuMove = nullptr;
    QAction* mnuRefresh = nullptr;
    QAction* mnuZoomExtent = nullptr;
    QMenu* mnuOsnap = nullptr;
    std::array<QAction*, 6> mnuSnapItems{};  // mnuFreeSnap ... mnuPerpendicular
    QAction*& mnuFreeSnap = mnuSnapItems[0];
    QAction*& mnuEndPoint = mnuSnapItems[1];
    QAction*& mnuMidPoint = mnuSnapItems[2];
    QAction*& mnuNearest = mnuSnapItems[3];
    QAction*& mnuIntersection = mnuSnapItems[4];
    QAction*& mnuPerpendicular = mnuSnapItems[5];
    QMenu* mnuCalcs = nullptr;
    QAction* mnuSciCal = nullptr;
    QAction* mnuBoltCoefficient = nullptr;
    QAction* mnuWeldCoefficient = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;
    QMenu* mnuSelection = nullptr;  // pop-up only
    QAction* mnuWindowSelect = nullptr;
    QAction* mnuCrossingSelect = nullptr;
    QAction* mnuAllSelect = nullptr;
    QAction* mnuRemoveSelect = nullptr;
    QAction* mnuClearSelect = nullptr;
    // The recent-files list's items: mnuRecDocs[0] is mnuRecDocsEmpty; the further items exist between
    // two rebuilds.
    std::vector<QAction*> mnuRecDocs;
};

}  // namespace orv::editor
