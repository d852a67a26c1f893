/*
 * Sets a QTreeWidget up as a flat, report-style list with fixed-width columns and adds rows that
 * take their columns' alignment and a small drawn icon. InitReportList must run before
 * AddReportRow, since each row copies its alignment from the header item that InitReportList
 * fills.
 */
#include "calculator/ui/ReportList.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

namespace orv::calc_ui {

void InitReportList(QTreeWidget& list, std::initializer_list<ReportColumn> columns) {
    list.clear();
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    list.setFont(font);
    list.setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const auto& c : columns) headers << c.header;
    list.setHeaderLabels(headers);
    int i = 0;
    // Widths come from twips: a 1440-twip first column gives 1440 / 15 = 96 pixels plus 40, so
    // 136.
    for (const auto& c : columns) {
        // The first column also holds the row's icon and, in some lists, its check box.
        list.setColumnWidth(i, TwipsToPixels(c.twips) + (i == 0 ? 40 : 0));
        // This header alignment is what AddReportRow copies onto each row's cells.
        list.headerItem()->setTextAlignment(i, c.alignment | Qt::AlignVCenter);
        ++i;
    }
    // Keeps the last column at its set width rather than filling the list.
    list.header()->setStretchLastSection(false);
}

QTreeWidgetItem* AddReportRow(QTreeWidget& list, const QStringList& texts, bool checkable) {
    auto* item = new QTreeWidgetItem(&list, texts);
    // ListIcon paints a new pixmap on every call, so each row gets its own icon.
    item->setIcon(0, ListIcon());
    for (int c = 0; c < texts.size(); ++c)
        item->setTextAlignment(c, Qt::Alignment(list.headerItem()->textAlignment(c)));
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting an explicit check state is what makes the check box appear on the row.
        item->setCheckState(0, Qt::Unchecked);
    }
    return item;
}

QIcon ListIcon() {
    // A small numbered card: drawn here rather than shipped as an image.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 140), 1));
    p.setBrush(QColor(225, 235, 255));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
    p.setPen(QPen(QColor(40, 70, 140), 1.2));
    p.drawLine(QPointF(4, 6), QPointF(12, 6));
    p.drawLine(QPointF(4, 9), QPointF(10, 9));
    return QIcon(pm);
}

}  // namespace orv::calc_ui
