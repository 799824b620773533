/*
 * Runs another station's statements on a thread with two connections of its own: one holds the
 * rows in an open transaction, the other watches the server's monitoring tables for a write from
 * any other connection. The constructor blocks on a promise the thread fulfils once the statements
 * have run; the thread then waits until such a write appears or 30 s pass, commits and drops both
 * connections. finish() joins the thread and returns the failures collected, and readsAsConflict
 * matches the message a clerk gets when that write loses.
 */
#include "tests/support/OtherStation.h"

#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace quorin::test {

namespace {

const QString Holder = QStringLiteral("other_station");
const QString Watcher = QStringLiteral("other_station_watch");
// How long the holder waits for someone to run into its rows before reporting that nobody did.
constexpr int PatienceMs = 30000;

// Whether a write of a connection other than the station's own two is running: its
// transaction began before the station commits. A read may still be a window's search
// ahead of the save.
bool someoneWrites(const QSqlDatabase &watcher, const QVariant &holder)
{
    // A query of its own each time: the monitoring tables keep one snapshot per transaction.
    QSqlQuery running(watcher);
    // Counts statements in state 1 that are not SELECTs, leaving out the watcher itself and the
    // holder, whose attachment id is bound below.
    running.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1"
                                   " AND MON$SQL_TEXT NOT STARTING WITH 'SELECT'"
                                   " AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$ATTACHMENT_ID <> ?"));
    running.addBindValue(holder);
    return running.exec() && running.next() && running.value(0).toInt() > 0;
}

} // namespace

OtherStation::OtherStation(const QString &database, const QStringList &statements)
{
    std::promise<void> held;
    std::future<void> heldFuture = held.get_future();
    m_thread = std::thread([this, database, statements, held = std::move(held)]() mutable {
        work(database, statements, held);
    });
    // Returning only after the rows are held lets a test start its own write straight away.
    heldFuture.wait();
}

OtherStation::~OtherStation()
{
    finish();
}

QString OtherStation::finish()
{
    // joinable keeps a second call, or the destructor after finish(), from joining twice;
    // m_failure is read only after the thread has ended.
    if (m_thread.joinable())
        m_thread.join();
    return m_failure;
}

void OtherStation::work(const QString &database, const QStringList &statements, std::promise<void> &held)
{
    {
        QSqlDatabase holder = TestEnvironment::open(Holder, database);
        QSqlDatabase watcher = TestEnvironment::open(Watcher, database);
        QVariant attachment;
        {
            QSqlQuery own(holder);
            if (own.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) && own.next())
                attachment = own.value(0);
        }
        holder.transaction();
        {
            QSqlQuery hold(holder);
            for (const QString &sql : statements) {
                if (!hold.exec(sql))
                    m_failure += hold.lastError().text() + QLatin1Char('\n');
            }
        }
        held.set_value();
        QElapsedTimer waited;
        waited.start();
        bool ranInto = !m_failure.isEmpty(); // nothing held to wait for
        // Checked every 20 ms; the assignment inside the condition records a sighting and ends the
        // loop at once.
        while (!ranInto && !(ranInto = someoneWrites(watcher, attachment)) && waited.elapsed() < PatienceMs)
            QThread::msleep(20);
        if (!ranInto)
            m_failure += QStringLiteral("nobody ran into the held rows\n");
        if (!holder.commit())
            m_failure += holder.lastError().text();
        holder.close();
        watcher.close();
    }
    QSqlDatabase::removeDatabase(Holder);
    QSqlDatabase::removeDatabase(Watcher);
}

bool readsAsConflict(const QString &text, const QString &lead)
{
    // Anchored at both ends, with lead escaped so its text is matched literally.
    const QRegularExpression conflict(
        QLatin1Char('^') + QRegularExpression::escape(lead)
        + QStringLiteral("Outra estação alterou o mesmo registro ao mesmo tempo; nada foi gravado\\. "
                         "Pesquise o registro novamente e repita a operação\\.\\n"
                         "deadlock - update conflicts with concurrent update - "
                         "concurrent transaction number is \\d+$"));
    return conflict.match(text).hasMatch();
}

} // namespace quorin::test
