#include "shell/md_modulo.h"

#include "platform/core/IniFile.h"
#include "platform/data/Connection.h"
#include "platform/ui/ErrorGuard.h"

Tdm_modulo *dm_modulo = nullptr;

const QString Tdm_modulo::ConnectionName = QStringLiteral("conexao");

Tdm_modulo::Tdm_modulo(const QString &settingsFolder, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dm_modulo"));
    // The connection is opened once, with the database the settings name: never with
    // a built-in path first.
    quorin::runGuarded([&] { DataModuleCreate(settingsFolder); });
}

Tdm_modulo::~Tdm_modulo()
{
    QSqlDatabase::database(ConnectionName, false).close();
    QSqlDatabase::removeDatabase(ConnectionName);
}

void Tdm_modulo::DataModuleCreate(const QString &settingsFolder)
{
    const QString settingsPath = settingsFolder + QStringLiteral("dbxconnections.ini");
    const quorin::IniFile settings = quorin::IniFile::load(settingsPath);
    quorin::ConnectionParams params;
    params.database = settings.value(QStringLiteral("QVT"), QStringLiteral("Database"));
    params.user = QStringLiteral("sysdba");
    params.password = settings.value(QStringLiteral("QVT"), QStringLiteral("Password"));
    QSqlDatabase db = quorin::addFirebirdConnection(ConnectionName, params);
    quorin::openOrThrow(db);
}

QSqlDatabase Tdm_modulo::conexao()
{
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    quorin::openOrThrow(db);
    return db;
}

bool Tdm_modulo::isConnected() const
{
    return QSqlDatabase::database(ConnectionName, false).isOpen();
}
