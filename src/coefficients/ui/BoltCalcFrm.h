#pragma once
// "Bolt Group Coefficient": a table of rectangular bolt groups (m, n, sv, sh, ex, angle per row)
// whose C and C' appear as soon as a row's six inputs are complete, kept between runs in
// "BoltInputData.dat", with two small grids summarising the current row.
#include <QDialog>

#include <atomic>
#include <chrono>
#include <array>
#include <string>

#include "core/shared/KeyFilters.h"
#include "platform/FlexGrid.h"

class QLabel;
class QPushButton;

namespace orv {

class BoltCalcFrm : public QDialog {
    Q_OBJECT

public:
    explicit BoltCalcFrm(QWidget* parent = nullptr);
    ~BoltCalcFrm() override;

    // Creates the window, shows it modally and destroys it once closed.
    static int Open(QWidget* parent = nullptr);

    // Rows of the table including its header row: never fewer than this, never more than the
    // file's 16-bit row numbers allow.
    static constexpr int kMinTableRows = 16;
    static constexpr int kMaxTableRows = 32768;

    // ---- The window ----
    void Form_Load();
    void Init_cFlex();
    void Init_valFlex();
    void ModifyTextC(platform::FlexTextBox& box);
    void Calculate_C(platform::FlexGrid& grid);
    void SaveButton_Click();
    void ClearButton_Click();
    void AddRowButton_Click();
    void RemRowButton_Click();

    // ---- Table editing ----
    void cFlex_Click() {}
    void cFlex_MouseDown(int button, int shift, int x, int y);
    void cFlex_SelChange();
    void cFlex_LeaveCell();
    void cFlex_Scroll();
    void cFlex_GotFocus();
    void cFlex_KeyDown(int keyCode, int shift);
    void cFlex_KeyPress(int& keyAscii);
    void cFlex_DblClick();
    void EdiTxt_GotFocus();
    void EdiTxt_LostFocus();
    void EdiTxt_KeyDown(int keyCode, int shift);
    void EdiTxt_KeyPress(int& keyAscii);
    // The editor's key filter for the current column, judged on the given text and selection; typed keys
    // and pasted texts both go through it, as does any text an input method commits.
    int EdiTxt_Filter(int keyAscii, const KeyTarget& target) const;

    int TableRows() const { return tableRows_; }
    // True while a row's coefficient is being computed.
    bool Calculating() const { return runActive_; }
    // How often a calculation lets the event loop run (tests use 0: at every pass).
    void SetYieldInterval(std::chrono::milliseconds interval) { yieldInterval_ = interval; }
    // The path of the table's file.
    static QString BoltFilePath();

    // The text "0.000##  " of a typed input ("" stays "", and so does a number beyond the 64-bit range, which the
    // commit refuses).
    static QString FormatInput(const QString& text);
    // The text without the spaces at its ends. The table's blanks are spaces only: a no-break space or a tab
    // is a character, so a row holding one is kept as it stands and a table saved unedited is unchanged.
    static QString TrimBlanks(const QString& text);
    static bool IsBlank(const QString& text) { return TrimBlanks(text).isEmpty(); }

    QLabel* Label21 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label34 = nullptr;
    platform::FlexGrid* ccFlex = nullptr;
    platform::FlexGrid* xxFlex = nullptr;
    QLabel* Label31 = nullptr;
    platform::FlexGrid* cFlex = nullptr;
    platform::FlexTextBox* EdiTxt = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* AddRowButton = nullptr;
    QPushButton* RemRowButton = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void FillRowFromData(int row);
    void LoadBoltData();
    bool RowHasInput(const platform::FlexGrid& grid, int row) const;
    int CountRowsWithInput(const platform::FlexGrid& grid) const;
    void FormatBodyRow(int row);
    void CalculateRow(int row);
    void UpdateButtons();
    std::array<QString, 6> RowInputs(int row) const;
    static bool EditableColumn(int col) { return col >= 1 && col <= 6; }

    int tableRows_ = kMinTableRows;
    bool runActive_ = false;
    bool closePending_ = false;
    std::atomic<bool> stop_{false};
    std::chrono::milliseconds yieldInterval_{20};
};

}  // namespace orv
