#pragma once
// The report-style lists of the calculator's dialogs (constants, registers, statistics data): a
// QTreeWidget without a tree, with fixed columns given in twips and a small icon on every row.
#include <QIcon>
#include <QString>

#include <initializer_list>

class QTreeWidget;
class QTreeWidgetItem;

namespace orv::calc_ui {

struct ReportColumn {
    QString header;
    int twips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Clears the list's rows and columns and sets up the columns.
void InitReportList(QTreeWidget& list, std::initializer_list<ReportColumn> columns);

// Adds one row with the given texts, aligned as its columns, with the list's small icon; checkable
// rows get an unticked check box.
QTreeWidgetItem* AddReportRow(QTreeWidget& list, const QStringList& texts, bool checkable = false);

// Twips (1/1440 inch) to pixels at 96 dots per inch.
constexpr int TwipsToPixels(int twips) { return twips / 15; }

// The small icon every row shows.
QIcon ListIcon();

}  // namespace orv::calc_ui
