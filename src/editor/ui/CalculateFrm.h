#pragma once
// "Weld Group Capacity": runs the instantaneous-center solver on the drawn weld group once, for
// 1 ksi and 1 inch, and shows that unit capacity times the electrode strength, the weld size and
// the design factor (nominal, ASD or LRFD) in kips. The run starts when the window is shown, can
// be stopped, resumed, restarted and its log cleared; the four choices are kept in the settings.
#include <QDialog>

#include <memory>

#include "core/layout/Layout.h"
#include "core/weld/WeldSolver.h"
#include "platform/SolverRunView.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace orv {

class CalculateFrm : public QDialog {
    Q_OBJECT

public:
    explicit CalculateFrm(LayoutState& layout = PublicLayout(), WeldSolverState& solver = WeldSolverGlobals(),
                          QWidget* parent = nullptr);
    ~CalculateFrm() override;

    // Creates the window over the program's layout, shows it modally and destroys it once closed.
    static int Open(QWidget* parent = nullptr);

    void Initialize_WeldBox();

    // Handlers, called from the matching widget events (tests may call them directly).
    void Form_Load();
    void Form_Activate();
    // True when the close is to be cancelled (for now, or until the active run has returned).
    bool Form_QueryUnload();
    void StartIterationButton_Click();
    void StopIterationButton_Click();
    void ClearDisplayButton_Click();
    void DesignMethod_Click();
    void DesignMethod_Change();
    void ElectrodeBox_Click();
    void ElectrodeBox_Change();
    void SizeBox_Click();
    void SizeBox_Change();
    void WeldStripBox_Click();
    void WeldStripBox_Change();

    // Window variables.
    int WeldStripIndex() const { return weldStripIndex_; }
    int WeldSizeIndex() const { return weldSizeIndex_; }
    int WeldClassIndex() const { return weldClassIndex_; }
    int DesignMethodIndex() const { return designMethodIndex_; }
    double UnitCapacity() const { return unitCapacity_; }
    double DesignFactor() const { return designFactor_; }
    double WeldSizeInches() const { return weldSizeInches_; }
    double ElectrodeStrength() const { return electrodeStrength_; }

    // True from the start of a run until the solver has returned.
    bool RunActive() const { return run_->Active(); }
    // The outcome of the last run that returned.
    SolveOutcome LastOutcome() const { return run_->LastOutcome(); }
    // The event-loop hook the solver yields through (tests set its interval to 0).
    platform::ThrottledYield& Yield() { return run_->Yield(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void RunCapacityIteration();
    void SelectFromSetting(QComboBox* list, const char* key, int defaultIndex, int highest);
    void SaveSettings();
    void ShowResult(bool marked);
    void RescaleResult();
    double ResultValue() const;
    QString ResultText() const;

    LayoutState& layout_;
    WeldSolverState& solver_;

    QComboBox* DesignMethod = nullptr;
    QComboBox* ElectrodeBox = nullptr;
    QComboBox* SizeBox = nullptr;
    QComboBox* WeldStripBox = nullptr;
    QPushButton* StartIterationButton = nullptr;
    QPushButton* StopIterationButton = nullptr;
    QPushButton* ClearDisplayButton = nullptr;
    QLabel* MethodLabel = nullptr;
    QLineEdit* CBox = nullptr;
    QTextEdit* IterationDisplayBox = nullptr;
    QLabel* ElapsedIndicator = nullptr;

    std::unique_ptr<platform::SolverRun> run_;

    int weldStripIndex_ = 0;
    int weldSizeIndex_ = 0;
    int weldClassIndex_ = 0;
    int designMethodIndex_ = 0;
    double unitCapacity_ = 0.0;
    double designFactor_ = 0.0;
    double weldSizeInches_ = 0.0;
    double electrodeStrength_ = 0.0;

    bool resultMarked_ = false;     // the shown value is not a located result (red, "** ")
    bool inClose_ = false;
};

}  // namespace orv
