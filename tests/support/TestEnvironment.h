#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

namespace quorin::test {

enum class Template { Schema, Demo };

// A scratch installation for one test: its own drive C:, its own user settings
// (the registry stand-in), a program folder for dbxconnections.ini and fresh copies
// of the test databases. Everything lives in a temporary folder removed afterwards.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_dir.path(); }
    QString driveC() const;
    QString programFolder() const; // with a trailing '/'

    // A fresh copy of a template database; returns its path.
    QString copyDatabase(Template kind = Template::Schema, const QString &name = QString());

    // Writes dbxconnections.ini with a "QVT" section for the database into the folder
    // (the program folder by default). extraLines are appended to the section.
    void writeSettings(const QString &database, const QString &folder = QString(),
                       const QString &extraLines = QString());

    // A small logo where the main window loads it from.
    void writeLogo() const;

    // Opens a connection of the given name on a database file.
    static QSqlDatabase open(const QString &connectionName, const QString &database);

private:
    QTemporaryDir m_dir;
    QByteArray m_previousDrive;
    int m_copies = 0;
};

} // namespace quorin::test

// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
