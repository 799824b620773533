#pragma once

#include <QObject>
#include <QSqlDatabase>

// The general data module: the connection "conexao" that the schema upkeep, the
// lookup dialog and the auxiliary queries of several windows run on.
class Tdm_modulo : public QObject
{
    Q_OBJECT
public:
    static const QString ConnectionName; // Qt connection name of conexao

    // settingsFolder: where dbxconnections.ini is read (the program's folder).
    explicit Tdm_modulo(const QString &settingsFolder, QObject *parent = nullptr);
    ~Tdm_modulo() override;

    // The connection, opened again with the settings' parameters when it is closed;
    // throws UserError when it cannot be opened.
    QSqlDatabase conexao();
    bool isConnected() const;

private:
    void DataModuleCreate(const QString &settingsFolder);
    // Opens the connection; the error names the database and the settings file, unless
    // the database is out of reach for a reason of its own (in use, a server that does
    // not take the connection or answer it in time).
    void open(QSqlDatabase &db) const;

    QString m_settingsPath;
    QString m_settingsProblem; // what is wrong with the settings file; empty when nothing
};

extern Tdm_modulo *dm_modulo;
