#include "tests/support/TableReads.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace quorin::test {

qint64 recordsRead(const QSqlDatabase &db, const QString &table)
{
    // Each statement runs in a transaction of its own, so the monitoring snapshot is fresh.
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT COALESCE(SUM(R.MON$RECORD_IDX_READS + R.MON$RECORD_SEQ_READS), 0)"
        "  FROM MON$TABLE_STATS T"
        "  JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID"
        "  JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID"
        " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = :T"));
    q.bindValue(QStringLiteral(":T"), table);
    if (!q.exec() || !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.value(0).toLongLong();
}

} // namespace quorin::test
