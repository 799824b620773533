#pragma once

#include <QString>
#include <QStringList>
#include <future>
#include <thread>

namespace quorin::test {

// Another workstation on the same database, on a thread and connections of its own.
// It runs its statements in one transaction and holds what they wrote until a
// statement of another connection runs into it (a write waiting for those rows); then
// it commits, so the waiting write meets a save that got there first. The constructor
// returns once the rows are held. One station at a time.
class OtherStation
{
public:
    OtherStation(const QString &database, const QStringList &statements);
    ~OtherStation();

    // Waits for the commit; returns why the station failed (a statement of its own, or
    // nobody ran into its rows), empty when all went as planned.
    QString finish();

private:
    void work(const QString &database, const QStringList &statements, std::promise<void> &held);

    std::thread m_thread;
    QString m_failure;
};

// Whether text is what the clerk reads whose save met the station's rows, after lead:
// the engine's text ends with the station's transaction number, which varies.
bool readsAsConflict(const QString &text, const QString &lead = QString());

} // namespace quorin::test
