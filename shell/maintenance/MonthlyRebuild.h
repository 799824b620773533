#pragma once

#include <QDate>

namespace quorin::data {
class DataModule;
}

namespace quorin::maintenance {

// The monthly rebuild of the product history and the sellers' commission through the
// commercial data module's procedure components: the four history procedures, then
// the commission (as user 1). Each procedure commits by itself; the first that fails
// stops the rebuild with a UserError naming it.
class MonthlyRebuild
{
public:
    explicit MonthlyRebuild(data::DataModule &commercial);

    void run(int year, int month, const QDate &from, const QDate &to);

private:
    data::DataModule &m_commercial;
};

} // namespace quorin::maintenance
