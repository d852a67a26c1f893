#pragma once
// "Weld Group Coefficient Calculator": the coefficient C of nine standard weld configurations by the
// instantaneous-center solver. The user picks a configuration from pictures, types L, kL, aL and the
// load angle into the parameter grid, picks the strip length and runs, stops, resumes or clears the
// iteration, whose log scrolls in the window. Each configuration keeps its typed texts for as long as
// the program runs; the strip length and the configuration are kept in the settings.
#include <QDialog>
#include <QString>

#include <array>
#include <memory>

#include "core/weld/WeldSolver.h"
#include "platform/FlexGrid.h"
#include "platform/SolverRunView.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace orv {

// The texts of column 1 of the parameter grid's six rows, for one configuration.
struct WeldParamSet {
    QString BaseLength;
    QString KLength;
    QString Eccentricity;
    QString LoadAngle;
    QString CentroidXL;
    QString CentroidYL;
};

// Index 0 to 8 for configurations 1 to 9; lives as long as the program, never on disk.
using WeldParamSets = std::array<WeldParamSet, 9>;
WeldParamSets& WeldParam();

class CcalculatorFrm : public QDialog {
    Q_OBJECT

public:
    explicit CcalculatorFrm(WeldParamSets& params = WeldParam(), WeldSolverState& solver = WeldSolverGlobals(),
                            QWidget* parent = nullptr);
    ~CcalculatorFrm() override;

    // Creates the window, shows it modally and destroys it once closed.
    static int Open(QWidget* parent = nullptr);

    void Initialize_WeldRoutines();
    void Initialize_WeldView();
    void Initialize_WeldStripBox();
    void Initialize_WeldFlex();
    // The box's text as its number with three decimals and five blanks; an empty text stays empty.
    void ModifyTextWeld(QLineEdit& box);
    void UpdateCentroidCells();

    // Handlers, called from the matching widget events (tests may call them directly).
    void Form_Load();
    void Form_Activate();
    // True when the close is to be cancelled (for now, or until the active run has returned).
    bool Form_QueryUnload();
    void WeldView_ItemClick(int index);  // 1 to 9
    void StartIterationButton_Click();
    void StopIterationButton_Click();
    void ClearDisplayButton_Click();
    void WeldStripBox_Change();
    void WeldStripBox_Click();

    void WeldFlex_LeaveCell();
    void WeldFlex_Scroll();
    void WeldFlex_GotFocus();
    void WeldFlex_KeyDown(int keyCode, int shift);
    void WeldFlex_KeyPress(int& keyAscii);
    void WeldFlex_DblClick();
    void EdiTxtA_GotFocus();
    void EdiTxtA_LostFocus();
    void EdiTxtA_KeyDown(int keyCode, int shift);
    void EdiTxtA_KeyPress(int& keyAscii);

    // Window variables.
    int ConfigIndex() const { return configIndex_; }
    int WeldStripIndex() const { return weldStripIndex_; }
    bool IsLoading() const { return isLoading_; }

    // True from the start of a run until the solver has returned.
    bool RunActive() const { return run_->Active(); }
    SolveOutcome LastOutcome() const { return run_->LastOutcome(); }
    // The value of C of the last run that returned (also a stopped run's last iterate).
    double LastC() const { return lastC_; }
    platform::ThrottledYield& Yield() { return run_->Yield(); }

    platform::FlexGrid& Grid() { return *WeldFlex; }
    platform::FlexTextBox& Editor() { return *EdiTxtA; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void SaveWeldParameters();
    void ShowWeldImage(int n);
    void RunWeldIteration();
    void SetCaption(int index);
    void InvalidateResult();
    bool IsEditableCell() const;
    void CommitEdit();
    void SetResultColour(const QColor& colour);

    WeldParamSets& params_;
    WeldSolverState& solver_;

    QListWidget* WeldView = nullptr;
    QLabel* WeldImage = nullptr;
    platform::FlexGrid* WeldFlex = nullptr;
    platform::FlexTextBox* EdiTxtA = nullptr;
    QComboBox* WeldStripBox = nullptr;
    QPushButton* StartIterationButton = nullptr;
    QPushButton* StopIterationButton = nullptr;
    QPushButton* ClearDisplayButton = nullptr;
    QTextEdit* IterationDisplayBox = nullptr;
    QLabel* ElapsedIndicator = nullptr;
    QLineEdit* CBox = nullptr;

    std::unique_ptr<platform::SolverRun> run_;

    bool isLoading_ = false;
    int weldStripIndex_ = 3;
    int configIndex_ = 1;
    double lastC_ = 0.0;

    bool inClose_ = false;
    bool committing_ = false;
};

}  // namespace orv
