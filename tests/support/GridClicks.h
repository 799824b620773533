#pragma once

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace quorin::test {

// A mouse click on the record indicator of a shown line, as a clerk makes a row current
// without touching its cells.
inline void clickRowIndicator(QTableView *grid, int row)
{
    QHeaderView *indicator = grid->verticalHeader();
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                      QPoint(indicator->width() / 2,
                             indicator->sectionViewportPosition(row) + indicator->sectionSize(row) / 2));
}

} // namespace quorin::test
