/*
 * Owns the Qt SQL connection named "conexao". The constructor reads the [QVT] section of
 * dbxconnections.ini in the given folder, adds a Firebird connection with those parameters and
 * opens it. A problem with the settings file is kept in m_settingsProblem, so every later
 * conexao() call throws the same text without trying to connect. Otherwise conexao() reopens the
 * connection as needed, and the destructor closes it and removes it from Qt's registry.
 */
#include "shell/md_modulo.h"

#include "platform/core/AbortError.h"
#include "platform/core/IniFile.h"
#include "platform/data/Connection.h"
#include "platform/ui/ErrorGuard.h"

#include <QDir>
#include <QFile>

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
    // The false argument fetches the connection without opening it. It is closed before
    // removeDatabase so Qt drops a connection that is no longer in use.
    QSqlDatabase::database(ConnectionName, false).close();
    QSqlDatabase::removeDatabase(ConnectionName);
}

namespace {

// The section "QVT" of the settings file, or an error that names the file and says
// what is wrong with it.
quorin::ConnectionParams readSettings(const QString &path)
{
    // The path in each message is quoted and uses the platform's separators.
    const QString file = QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
    QFile ini(path);
    // The checks run in order (file missing, file empty, no [QVT] section, no Database key), and
    // the first one that fails is the only one reported.
    if (!ini.exists())
        throw quorin::UserError(QStringLiteral("O arquivo de configuração %1 não foi encontrado.").arg(file));
    if (ini.size() == 0)
        throw quorin::UserError(QStringLiteral("O arquivo de configuração %1 está vazio.").arg(file));
    const quorin::IniFile settings = quorin::IniFile::load(path);
    const QString section = QStringLiteral("QVT");
    if (!settings.hasSection(section))
        throw quorin::UserError(QStringLiteral("O arquivo de configuração %1 não tem a seção [QVT].")
                                    .arg(file));
    quorin::ConnectionParams params;
    params.database = settings.value(section, QStringLiteral("Database")).trimmed();
    if (params.database.isEmpty())
        throw quorin::UserError(QStringLiteral("O arquivo de configuração %1 não informa o banco de "
                                               "dados (chave Database da seção [QVT]).")
                                    .arg(file));
    // The site's own database user when the file names one (see README, Security).
    const QString user = settings.value(section, QStringLiteral("User_Name")).trimmed();
    // A blank or missing User_Name falls back to "sysdba".
    params.user = user.isEmpty() ? QStringLiteral("sysdba") : user;
    // Unlike the other keys, the password is not trimmed, so leading or trailing spaces stay part
    // of it.
    params.password = settings.value(section, QStringLiteral("Password"));
    return params;
}

} // namespace

void Tdm_modulo::DataModuleCreate(const QString &settingsFolder)
{
    // The folder is joined to the file name as given, so it must end with a separator.
    const QString settingsPath = settingsFolder + QStringLiteral("dbxconnections.ini");
    quorin::ConnectionParams params;
    try {
        params = readSettings(settingsPath);
    } catch (const quorin::UserError &e) {
        // The text is saved before the rethrow so conexao() can repeat it later.
        m_settingsProblem = e.text();
        throw;
    }
    // The path is kept only after a successful read, because open names it in its messages.
    m_settingsPath = settingsPath;
    QSqlDatabase db = quorin::addFirebirdConnection(ConnectionName, params);
    open(db);
}

void Tdm_modulo::open(QSqlDatabase &db) const
{
    try {
        quorin::openOrThrow(db);
    } catch (const quorin::UnavailableDatabase &) {
        // An unavailable database is rethrown unchanged, with no text added about the settings
        // file.
        throw; // says all there is to say
    } catch (const quorin::UserError &e) {
        throw quorin::UserError(QStringLiteral("Não foi possível abrir o banco de dados \"%1\", "
                                               "indicado em \"%2\":\n%3")
                                    .arg(db.databaseName(), QDir::toNativeSeparators(m_settingsPath),
                                         e.text()));
    }
}

QSqlDatabase Tdm_modulo::conexao()
{
    // A broken settings file blocks every attempt to connect, with no reread of the file.
    if (!m_settingsProblem.isEmpty())
        throw quorin::UserError(m_settingsProblem);
    QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    open(db);
    return db;
}

bool Tdm_modulo::isConnected() const
{
    return QSqlDatabase::database(ConnectionName, false).isOpen();
}
