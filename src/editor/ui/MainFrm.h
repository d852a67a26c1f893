#pragma once
// The editor's main window: the drawing board, its command line, the mode toolbar, the snap, ortho
// and poly controls, the edit and view buttons, the load inputs and the menus. Handlers carry the
// names the rest of the editor knows them by and are public, so tests call them directly or
// through real events. A pick under way on the board is a command (src/editor/commands): the window
// forwards the board's events to the one active command and draws what it says.
#include "core/layout/Layout.h"
#include "editor/LineGrid.h"
#include "editor/Modes.h"
#include "editor/View.h"
#include "editor/commands/BoardCommand.h"
#include "editor/ui/MainFrmControls.h"

#include <QMainWindow>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QColor;
class QKeyEvent;

namespace orv::editor {

class SelectionBox;

class MainFrm : public QMainWindow, private MainFrmControls {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Orvendal v1.1  [INSTANTANEOUS CENTER OF ROTATION METHOD]";

    // commandLinePath: the document named on the program's command line (empty for none).
    explicit MainFrm(LayoutState& layout = PublicLayout(), const QString& commandLinePath = QString(),
                     QWidget* parent = nullptr);
    ~MainFrm() override;

    LayoutState& Layout() { return layout_; }

    // The controls, read-only: the line dialog places the line markers with them; tests click and read
    // them as a user would.
    const MainFrmControls& Controls() const { return *this; }

    // --- What the window is doing (read-only) ------------------------------------------------------
    Mode ActiveMode() const { return activeMode_; }
    // The pick under way: a drawing mode's command, the selection's box, Move or Rotate, the zoom
    // window or the pan drag; null in edit and calculation modes.
    const BoardCommand* ActiveCommand() const { return command_.get(); }
    template <typename C>
    const C* ActiveCommandAs() const {
        return dynamic_cast<const C*>(command_.get());
    }
    // The selection's picking method (kSelectPick ...), also while a Move or Rotate has taken over.
    int SelectionMethod() const;
    const QString& FileName() const { return fileName_; }
    // The document named on the command line (opened at start-up).
    const QString& CommandLineDocument() const { return commandLineDocument_; }
    bool PolyMode() const { return polyMode_; }
    bool OrthoMode() const { return orthoMode_; }
    int SnapMode() const { return snapMode_; }
    // The last snap point found (or the pointer where none was), and the pointer after snapping.
    const BoardPoint& SnapPoint() const { return snapPoint_; }
    double MouseX() const { return mouseX_; }
    double MouseY() const { return mouseY_; }
    // The button of the last press on the board (1 left, 2 right).
    int LastButton() const { return lastButton_; }
    bool EditHighlightShown() const { return editHighlightShown_; }
    // The last typed rotation angle in radians, as passed to RotateSelectedLines.
    double RotateAngle() const { return rotateAngle_; }
    double CentroidX() const { return centroidX_; }
    double CentroidY() const { return centroidY_; }

    // --- Start-up and activation -----------------------------------------------------------------
    void Form_Load();
    void InitializeMainForm();
    void ResetView();
    void Form_Activate();

    // --- Modes and prompt ------------------------------------------------------------------------
    void SetActiveMode(int code);
    void UpdateCommandPrompt();
    void ModeBar_ButtonClick(int index);
    // keyCode: Esc 27, Delete 46, F8 119, F9 120 ...; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void Form_KeyDown(int keyCode, int shift);
    void OrthoBox_Click();
    void PolyBox_Click();

    // --- Snap settings and markers ---------------------------------------------------------------
    void SnapButton_Click(int index);
    void mnuFreeSnap_Click() { SelectSnapButton(0); }
    void mnuEndPoint_Click() { SelectSnapButton(1); }
    void mnuMidPoint_Click() { SelectSnapButton(2); }
    void mnuNearest_Click() { SelectSnapButton(3); }
    void mnuIntersection_Click() { SelectSnapButton(4); }
    void mnuPerpendicular_Click() { SelectSnapButton(5); }
    QString GetSnapName() const;
    void ShowRotationMarker(const BoardPoint& p);
    void HideRotationMarker();
    void HideMarkers();

    // --- Board (MainFrmBoard.cpp) -----------------------------------------------------------------
    void DrawingBoard_MouseDown(int button, int shift, double x, double y);
    void DrawingBoard_MouseUp(int button, int shift, double x, double y);
    void DrawingBoard_MouseMove(int button, int shift, double x, double y);
    void DrawingBoard_Click();
    void DrawingBoard_DblClick();
    // The line or dimension under way is given up (its band erased); other commands keep their steps.
    void CancelPick();
    // The board cleared and every line drawn in its colour (LineColor).
    void DrawAllLines();
    // Every line drawn again in its colour over what the board shows.
    void DrawSelection();
    // Every line unselected; nothing is drawn.
    void ClearSelection();
    // The selection given up (Esc, or a mode other than SELECTION): unselected, and shown so.
    void AbandonSelection();
    // The one rule for a stored line's colour: a selected line is drawn selected (13) wherever the
    // board shows the drawing, so that Delete, Move and Rotate act on exactly what the user sees
    // selected; the calculation sheet shows the group plain (5).
    int LineColor(const WeldLine& line) const;
    void RefreshButton_Click();
    void mnuRefresh_Click() { RefreshButton_Click(); }
    // One weld line from its start to its end: copy mode, solid, width 4 when thick, else 3.
    void DrawSingleLine(const WeldLine& line, int paletteColor, bool thick = false);
    // A rubber box (dotted, inverted) from corner to (x, y); drawn twice it erases itself.
    void DrawRubberBox(const BoardPoint& corner, double x, double y);
    void DrawRubberLine(const BoardPoint& a, const BoardPoint& b);
    // The whole drawing: lines, then the dimensions over them.
    void RedrawDrawing();
    // The stored dimensions drawn over what the board shows.
    void DrawAllDimensions();
    // The line hovered in EDIT goes back to its normal colour and the line markers, snap marker and
    // tooltip pop-up are hidden (a mode change, a cleared board or replaced lines make them stale).
    void ForgetHover();
    // The board's tooltip (the hovered line in EDIT).
    QString BoardToolTip() const;

    // --- Command line (MainFrmCommandLine.cpp) ------------------------------------------------------

    // keyCode: Enter 13, Esc 27 ... (see KeyCodeOf).
    void CommandBox_KeyDown(int keyCode, int shift);
    // The box's text turns red while it holds the invalid reply, black otherwise.
    void CommandBox_Change();
    // The live echo of the pointer, run at the end of every mouse move over the board: DRAW mode
    // EchoDrawInput(the line's start); SELECTION mode EchoRotateInput while Rotate is under way, else
    // EchoMoveInput(the base point) while Move is, else EchoCornerInput.
    void EchoDrawInput(const BoardPoint& last);
    void EchoMoveInput(const BoardPoint& last);
    void EchoCornerInput();
    void EchoRotateInput();
    // A point typed on the command line (board units), picked as the pointer would pick it: by a press
    // for a line, directly for a Move's or Rotate's point.
    void PickTypedPoint(double x, double y);
    // Enter on the command box: the reply in the box is read and applied.
    void ParseDrawReply();
    void ParseMoveReply();
    void ParseRotateReply();
    void ParseSelectionReply();

    // --- Edit commands and selection (MainFrmCommands.cpp) ----------------------------------------
    // The board cursor of SELECTION mode: the pick cursor, or the box cursor while a method is pending.
    void UpdateSelectionCursor();
    void mnuWindowSelect_Click();
    void mnuCrossingSelect_Click();
    void mnuAllSelect_Click();
    void mnuRemoveSelect_Click();
    void mnuClearSelect_Click();
    void DeletePickedLine();
    void ClearButton_Click();
    void DeleteButton_Click();
    void ClearDimButton_Click();
    void RotateButton_Click();
    void MoveButton_Click();
    void mnuDeleteAll_Click() { ClearButton_Click(); }
    void mnuDeleteSelection_Click() { DeleteButton_Click(); }
    void mnuClearDim_Click() { ClearDimButton_Click(); }
    void mnuRotate_Click() { RotateButton_Click(); }
    void mnuMove_Click() { MoveButton_Click(); }
    // Sets Selected to value for the lines the pending box method takes, shows the selection and
    // returns to picking.
    void SelectByRectangle(const BoardPoint& p1, const BoardPoint& p2, bool value);
    // Flips one line's selection and redraws that line.
    void ToggleLineSelection(int index);
    // The Rotate and Move picks of a click on the board in SELECTION (base point, destination), also
    // of a point typed on the command line.
    void RotatePick();
    void MovePick();
    // After a zoom has scaled every stored point by factor about the board origin and moved it by
    // (tx, ty), and the board has been redrawn: a Move or Rotate under way keeps its picked points on
    // the same place of the drawing (base point, band, rotation marker).
    void KeepCommandInView(double factor, double tx, double ty);

    // --- View: zoom and pan (MainFrmView.cpp) -----------------------------------------------------
    void ZoomExtentButton_Click();
    void zDNButton_Click();
    void zUPButton_Click();
    void mnuZoomExtent_Click() { ZoomExtentButton_Click(); }
    // Each rewrites the stored points and the transform together, then redraws; a change that would
    // leave the drawing out of range is refused whole and the board stays as it was.
    void ZoomByFactor(float f);
    void ZoomWindow(const BoardPoint& p1, const BoardPoint& p2);
    void ZoomExtents(float margin);
    // The pan drag's frame: at the press (final, drawn in copy mode) or following the pointer.
    void DrawPanFrame(double x, double y, bool final);
    // The pan of a drag released at (x, y), from where it was pressed.
    void ApplyPan(double x, double y);

    // --- Calculation mode and the load (MainFrmCalculation.cpp) -----------------------------------
    void EcButton_Click();
    void RotButton_Click();
    void CalcWeldCapButton_Click();
    void EcInput_Change();
    void EcInput_GotFocus();
    void EcInput_KeyDown(int keyCode);
    void EcInput_LostFocus();
    void RotInput_KeyDown(int keyCode);
    void ModifySpanMode();
    // The calculation display: false when the drawing has no group to show (nothing drawn, all points
    // on one spot, no weld length, or a fit beyond the zoom limits).
    bool ZoomExtentsShowCG(float margin);
    void PlaceLoad(int mode);
    // False when there is no sheet to draw the load on (see ZoomExtentsShowCG).
    bool DrawLoad(int mode);
    // The first part of the display: the group fitted and drawn, the centroid found; false as above.
    bool FitCalculationSheet(float margin);
    // The rest but the load: the cross-hair, "C.G.", the segment labels and the summary. loadTexts:
    // the boxes of the load's texts that will be drawn on this sheet, which "C.G." keeps clear of.
    void ShowCentroidAndTexts(const std::vector<QRectF>& loadTexts);

    // --- Documents and About (MainFrmDocuments.cpp) -----------------------------------------------
    // Cancel set true keeps the window open (every way of closing it comes here).
    void Form_QueryUnload(bool& Cancel, int UnloadMode);
    void mnuFileNew_Click();
    void mnuOpenData_Click();
    void mnuSaveData_Click();
    void mnuSaveAs_Click();
    void mnuClose_Click();
    void mnuAbout_Click();
    void NewDrawing();
    void OpenDrawing();
    // The recent-files list: recorded in the per-user settings, shown in the "Recent Files" submenu.
    void SaveAsRecent(const QString& fileName);
    void mnuFile_Click();
    void AddRecentMenuItem(const QString& caption, int& index);
    void ClearRecentMenu();
    // Opens the document at path; false, with the message shown and nothing changed, when it cannot
    // be read.
    bool OpenAndShowData(const QString& path);
    void mnuRecDocs_Click(int Index);
    // The line data dialog for the line found under the cursor (LineFound), modal; the board's
    // double-click in EDIT mode opens it.
    void ShowLineDataFrm();
    // The same for the line at lineIndex (LineFound is set to it first).
    void ShowLineDataFrm(int lineIndex);

    // --- Mode menu items ----------------------------------------------------------------------------
    void mnuDrawMode_Click() { SetActiveMode(kCodeDraw); }
    void mnuSelectionMode_Click() { SetActiveMode(kCodeSelection); }
    void mnuFreeMode_Click() { SetActiveMode(kCodeDimension); }
    void mnuEditMode_Click() { SetActiveMode(kCodeEdit); }
    void mnuPanMode_Click() { SetActiveMode(kCodePan); }
    void mnuZoomWindow_Click() { SetActiveMode(kCodeZoom); }
    void mnuLoadMode_Click() { SetActiveMode(kCodeCalculation); }

    // --- The Calculator menu (MainFrmCalculators.cpp) ---------------------------------------------
    void mnuSciCal_Click();
    void mnuBoltCoefficient_Click();
    void mnuWeldCoefficient_Click();

    // Status bar panels (1 and 2).
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text);

    // The window has the menus listed above and no others: no pop-up that hides the mode toolbar.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Construction (MainFrm.cpp).
    void BuildMenus();
    void BuildToolbar();
    void BuildControls();
    void SelectSnapButton(int index);
    // The command box takes the focus when it takes input; otherwise the board does (no key there
    // changes a setting), unless the user is typing into a load input.
    void FocusCommandBoxIfEnabled();
    bool IsOwnShortcut(const QKeyEvent& key) const;

    // Board (MainFrmBoard.cpp).
    void ShowSnapFeedback(bool found, double x, double y);
    void HoverInEdit();
    void UnhighlightHoveredLine();
    // The board's tooltip text goes, and with it the pop-up on screen that shows it.
    void HideLineToolTip();
    void ShowWorldCoordinates(double x, double y);
    void PickDrawPoint();
    void PickDimensionPoint(double x, double y);
    // The message for a line or dimension refused because its list holds the most a document can.
    void ShowListFull(const char* message);
    bool HasDrawing() const;
    void CenterMarker(platform::BoardMarker& marker, const BoardPoint& p);
    bool LineIndexValid(int index) const;

    // Command line (MainFrmCommandLine.cpp).
    void ShowInvalidReply();
    void EchoPointInput(const BoardPoint& last, bool active, int step);
    QString ReplyText() const;

    // Edit commands and selection (MainFrmCommands.cpp).
    // The whole drawing after a change of the lines, keeping a pending Move's band on the board.
    void RedrawAfterChange();
    // After lines were deleted: the whole drawing again, and nothing found or hovered under the
    // pointer is named any more (it may be gone).
    void RedrawAfterDelete();

    // View (MainFrmView.cpp).
    bool ApplyView(const ViewChange& change);
    void ApplyZoom(const ViewChange& change);
    // The board after a zoom that has been applied.
    void ShowZoomed(const ViewChange& change);
    void RedrawAfterView();
    // A fit the view cannot make (the drawing too large or too small for the zoom limits).
    void ShowZoomLimitMessage();
    void FinishViewButton();
    // The Mode menu's check on the item of code (on none for any other code).
    void CheckModeItems(int code);
    void DrawFrame(const PanFrameBox& frame, const QColor& color);

    // Calculation mode (MainFrmCalculation.cpp).
    void BuildLoadInputs();
    // The typed eccentricity (angle) taken into the load; with place, the load is placed again.
    bool ApplyEccentricity(bool place);
    void ApplyLoadAngle(bool place);
    void RejectEccentricity();
    void FillLoadInputs();
    bool HasCalculableGroup() const;
    bool rejecting_ = false;
    QObject* loadInputFilter_ = nullptr;  // the load inputs' key and focus handling

    // Documents (MainFrmDocuments.cpp).
    enum class PromptResult { EmptyDrawing, Proceed, Cancelled };
    PromptResult SaveChangesPrompt();
    std::optional<QString> AskDocumentName();
    bool WriteDocument(const QString& path);
    bool SaveUnderNewName();
    void SetDocumentCaption(const QString& title);
    void OpenCommandLineDocument(const QString& path);

    // The active command (MainFrmCommands.cpp).
    template <typename C>
    C* Active() {
        return dynamic_cast<C*>(command_.get());
    }
    // The command a mode starts with: none in edit and calculation modes.
    std::unique_ptr<BoardCommand> CommandForMode(Mode mode) const;
    // A Move or Rotate takes over from the selection's picking, which comes back when it ends.
    void StartEditCommand(std::unique_ptr<BoardCommand> command);
    void EndEditCommand();
    const SelectionBox* Picking() const;
    // The board and the markers show what the active command says: its band or box (the one shown
    // before is erased, unless a clear took it away) and the rotation marker.
    void ShowCommand();
    void MatchRotationMarker();
    void DrawRubber(const Rubber& rubber);

    Mode activeMode_ = Mode::DIMENSION;  // zero until start-up chooses DRAW
    std::unique_ptr<BoardCommand> command_;
    std::unique_ptr<BoardCommand> interrupted_;
    std::optional<Rubber> bandShown_;
    std::uint64_t bandClears_ = 0;  // the board's clear count when the band was drawn
    std::optional<BoardPoint> markerShown_;
    // A point typed on the command line, handed to the pick as if the pointer had made it.
    std::optional<BoardPoint> typed_;

    QString fileName_;
    QString commandLineDocument_;
    int lastButton_ = 0;  // 1 left, 2 right
    bool polyMode_ = false;
    bool orthoMode_ = false;
    int snapMode_ = 0;
    BoardPoint snapPoint_;
    double mouseX_ = 0;
    double mouseY_ = 0;
    bool editHighlightShown_ = false;
    // The base point of the last echo and the direction of the last polar echo (degrees, 0 <= a < 360,
    // counter-clockwise in the world; and in radians). A bare distance reply goes that way.
    BoardPoint echoBase_;
    double echoAngleDeg_ = 0;
    double echoAngleRad_ = 0;
    double rotateAngle_ = 0;
    double centroidX_ = 0;
    double centroidY_ = 0;
    double lastValidEccentricity_ = 0;  // feet

    LayoutState& layout_;
    QString commandLinePath_;
    // The lines' spatial index for the intersection snap; it follows the lines by itself.
    LineGrid lineGrid_;
};

// The key code a key press stands for (Esc 27, Enter 13, Delete 46, F1 112 ... F12 123, letters and
// digits their capital character codes); 0 for other keys.
int KeyCodeOf(const QKeyEvent& key);
// Shift mask of the modifiers: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftOf(const QKeyEvent& key);

}  // namespace orv::editor
