#pragma once

#include "platform/data/DataSet.h"

#include <QObject>
#include <functional>

namespace quorin::data {

// Keeps what shows a master's current row (a detail grid, labels, totals) on that row.
// The action runs each time the current row becomes another one, by whatever path it
// moved: a key, a click on a cell or on the row indicator, a title click or a filter
// that moved off it, a search that reopened or emptied the master, a close. With no
// current row it runs too, and shows nothing. It hangs on the dataset itself, so no
// path of a grid or a handler can skip it; its errors are shown as a handler's are.
class CurrentRowFollower : public QObject
{
    Q_OBJECT
public:
    CurrentRowFollower(DataSet *master, std::function<void()> show, QObject *owner);

    // Shows the current row again though it did not change (its data was reread).
    void refresh();

private:
    void follow();

    DataSet *m_master;
    std::function<void()> m_show;
    Bookmark m_shown;
};

} // namespace quorin::data
