#pragma once
// "Line Data": the data of one weld line (the one LineFound names) with a new length and a new
// direction to give it about a chosen base point. It edits the line in place and redraws the main
// window's board and point markers after each Apply.
#include "core/layout/Layout.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::editor {

class MainFrm;

class LineDataFrm : public QDialog {
    Q_OBJECT
public:
    LineDataFrm(MainFrm& main, LayoutState& layout, QWidget* parent = nullptr);

    // Handlers (tests call them directly or through real events).
    void Form_Load();
    void Form_KeyDown(int keyCode);
    void ApplyButton_Click();
    void ExitButton_Click();
    void BasePtBox_Change();
    void BasePtBox_Click() { BasePtBox_Change(); }
    void DisplayModeBox_Click() { ShowLineData(); }
    // The signed-number key filter of the new angle: the key code to let through, or 0.
    int RotBox_KeyPress(int keyAscii);
    void ShowLineData();
    void ShowPointMarkers();

    // Controls.
    QLabel* StartPTx = nullptr;
    QLabel* StartPTy = nullptr;
    QLabel* EndPTx = nullptr;
    QLabel* EndPTy = nullptr;
    QLabel* SegLen = nullptr;
    QLabel* LineNameBox = nullptr;
    QLabel* RotAng = nullptr;
    QLabel* xRotAng = nullptr;
    QComboBox* BasePtBox = nullptr;
    QLineEdit* LenBox = nullptr;
    QLineEdit* RotBox = nullptr;
    QCheckBox* DisplayModeBox = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* ExitButton = nullptr;
    // The base point's mark on the sketch of a line.
    QFrame* StartBox = nullptr;
    QFrame* MidBox = nullptr;
    QFrame* EndBox = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    WeldLine* EditedLine();
    void RedrawBoard();
    // The box gets the focus with its text selected, then the message.
    void Refuse(QLineEdit* box, const char* message);

    MainFrm& main_;
    LayoutState& layout_;
};

}  // namespace orv::editor
