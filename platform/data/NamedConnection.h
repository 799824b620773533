#pragma once

#include "platform/data/Connection.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>

namespace quorin {

// A connection that loads its parameters from the section named like it in the
// connection settings file, the first time it connects. The file is the one named by
// the registry value "Connection Registry File", or dbxconnections.ini beside the program.
class NamedConnection
{
public:
    // sqlName: the Qt connection name; connectionName: the settings section ("QVT").
    NamedConnection(const QString &sqlName, const QString &connectionName = QStringLiteral("QVT"));
    ~NamedConnection();
    NamedConnection(const NamedConnection &) = delete;
    NamedConnection &operator=(const NamedConnection &) = delete;

    static QString settingsFileLocation(); // where the settings are read from

    // Connects; throws UserError ("Driver/Connection Registry File '%s' not found",
    // or the driver's message).
    void connect();
    bool isConnected() const;
    QSqlDatabase database() const;
    QString name() const { return m_sqlName; }
    QList<QPair<QString, QString>> params() const { return m_params; }

private:
    QString m_sqlName;
    QString m_connectionName;
    QString m_settingsFile;
    bool m_paramsLoaded = false;
    QList<QPair<QString, QString>> m_params;
};

} // namespace quorin
