// One workstation of the two-workstation test, as a process of its own:
//   quorin-test-workstation DATABASE STATION COUNT FOLDER
// Connects, says it is ready (FOLDER/readyN) and waits for the other station, then
// takes COUNT numbers of one counter and saves a row with each in its own
// transaction. Says it is done (FOLDER/doneN), waits for the other station, and
// prints the numbers it took and how many rows of the other station it sees.
#include "platform/data/Connection.h"
#include "platform/data/StoredProc.h"
#include "production/dm/NumberCounter.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTime>
#include <cstdio>

namespace {

void touch(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

bool waitFor(const QString &path)
{
    for (int i = 0; i < 600; ++i) {
        if (QFile::exists(path))
            return true;
        QThread::msleep(50);
    }
    return false;
}

int fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return fail(QStringLiteral("usage: quorin-test-workstation DATABASE STATION COUNT FOLDER"));
    const int station = args[2].toInt();
    const int other = 3 - station;
    const int count = args[3].toInt();
    const QString folder = args[4] + QLatin1Char('/');

    quorin::ConnectionParams params;
    params.database = args[1];
    params.password = QStringLiteral("x");
    QSqlDatabase db = quorin::addFirebirdConnection(QStringLiteral("station"), params);
    if (!db.open())
        return fail(db.lastError().text());
    quorin::data::StoredProc spGeraContNum([db] { return db; }, QStringLiteral("PRC_GERA_NUM"),
                                           {{QStringLiteral("COD_EMP"), quorin::data::FieldType::Integer},
                                            {QStringLiteral("DESC_OPER"), quorin::data::FieldType::String}});
    touch(folder + QStringLiteral("ready%1").arg(station));
    if (!waitFor(folder + QStringLiteral("ready%1").arg(other)))
        return fail(QStringLiteral("the other station never came"));

    QStringList numbers;
    try {
        for (int i = 0; i < count; ++i) {
            const int number = dmproducao::nextNumber(spGeraContNum, QStringLiteral("COD_RHP"));
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO LOG_MOV_OP (COD_RHP, DATA, HORARIO, "
                                          "STATUS_ANTERIOR, STATUS_NOVO, COD_USUARIO) "
                                          "VALUES (:RHP, :DIA, :HORA, 1, 2, :ESTACAO)"));
            insert.bindValue(QStringLiteral(":RHP"), QString::number(number));
            insert.bindValue(QStringLiteral(":DIA"), QDate::currentDate());
            insert.bindValue(QStringLiteral(":HORA"), QTime::currentTime());
            insert.bindValue(QStringLiteral(":ESTACAO"), station);
            if (!insert.exec() || insert.numRowsAffected() != 1 || !db.commit())
                return fail(insert.lastError().text() + db.lastError().text());
            numbers << QString::number(number);
        }
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    touch(folder + QStringLiteral("done%1").arg(station));
    if (!waitFor(folder + QStringLiteral("done%1").arg(other)))
        return fail(QStringLiteral("the other station never finished"));

    QSqlQuery seen(db);
    seen.prepare(QStringLiteral("SELECT COUNT(*) FROM LOG_MOV_OP WHERE COD_USUARIO = :OUTRA"));
    seen.bindValue(QStringLiteral(":OUTRA"), other);
    if (!seen.exec() || !seen.next())
        return fail(seen.lastError().text());
    std::printf("numbers %s\nother %d\n", qPrintable(numbers.join(QLatin1Char(' '))), seen.value(0).toInt());
    return 0;
}
