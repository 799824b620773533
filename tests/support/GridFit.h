#pragma once

#include "platform/data/DBGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>

namespace quorin::test {

// The visible titles and cell texts of a grid that its columns cut: "Title" for a
// title, "Title: text" for the widest cut value of a column.
inline QStringList cutTexts(const data::DBGrid &grid)
{
    // The item view's padding on both sides of a cell's text.
    const int margin = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    QStringList cut;
    const QAbstractItemModel *model = grid.model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const int width = grid.columnWidth(c);
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        if (grid.horizontalHeader()->isVisible() && grid.horizontalHeader()->sectionSizeHint(c) > width)
            cut << title;
        QString widest;
        int widestAdvance = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->data(model->index(r, c)).toString();
            const int advance = grid.fontMetrics().horizontalAdvance(text);
            if (advance > widestAdvance) {
                widest = text;
                widestAdvance = advance;
            }
        }
        if (widestAdvance + margin > width)
            cut << title + ": " + widest;
    }
    return cut;
}

} // namespace quorin::test
