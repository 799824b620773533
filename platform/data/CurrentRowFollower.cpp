#include "platform/data/CurrentRowFollower.h"

#include "platform/ui/ErrorGuard.h"

namespace quorin::data {

CurrentRowFollower::CurrentRowFollower(DataSet *master, std::function<void()> show, QObject *owner)
    : QObject(owner), m_master(master), m_show(std::move(show)), m_shown(master->bookmark())
{
    // A bookmark names one row for the dataset's whole life, across reopens: a new
    // search's first row is another row even where it sits on the same line.
    connect(master, &DataSet::currentChanged, this, &CurrentRowFollower::follow);
    // A row being inserted is shown once it is posted, with what was typed into it.
    connect(master, &DataSet::stateChanged, this, &CurrentRowFollower::follow);
}

void CurrentRowFollower::follow()
{
    // An edit of the row itself is not a move, nor is a row in the middle of its typing.
    const DataSetState state = m_master->state();
    if (state == DataSetState::Edit || state == DataSetState::Insert || m_master->bookmark() == m_shown)
        return;
    refresh();
}

void CurrentRowFollower::refresh()
{
    m_shown = m_master->bookmark();
    runGuarded(m_show);
}

} // namespace quorin::data
