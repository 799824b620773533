#pragma once

#include <QSqlDatabase>
#include <QString>

// Makes sure the tables and columns this program keeps exist, creating what is
// missing. Each statement commits by itself; an error ends the upkeep (throws).
class SchemaUpkeep
{
public:
    explicit SchemaUpkeep(QSqlDatabase db) : m_db(db) {}

    bool verifica_tabela(const QString &table);                          // true when missing
    bool verifica_campotabela(const QString &table, const QString &column); // true when missing
    void criar_tabela_campos();

    int statementsRun() const { return m_statementsRun; }

private:
    bool countIsZero(const QString &sql, const QStringList &values);
    void execute(const QString &statement);

    QSqlDatabase m_db;
    int m_statementsRun = 0;
};
