#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlQuery.h"
#include "tests/platform/data/DataFixture.h"

using namespace quorin::data;

namespace {

// What running sql on the connection raised; empty when it ran.
QString errorOf(const QString &connection, const QString &sql, const QVariantMap &values = {})
{
    try {
        SqlQuery query(connectionNamed(connection), sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            query.paramByName(it.key()).setValue(it.value());
        query.execSQL();
        return {};
    } catch (const DatabaseError &e) {
        return e.text();
    }
}

QString lacks(const QString &which)
{
    return "O usuário do banco de dados (User_Name de dbxconnections.ini) não tem permissão " + which
        + ". Peça essa permissão ao administrador do banco de dados, ou informe outro usuário.";
}

} // namespace

// What the database refuses for a reason the site can mend is said in Portuguese and
// names what is wrong; any other error keeps the database's own message.
class DatabaseErrorTest : public DataFixture
{
};

TEST_F(DatabaseErrorTest, ADatabaseUserWithoutPermissionIsToldWhichOneItLacks)
{
    run("CREATE SEQUENCE SEQ_TESTE");
    // The embedded engine takes any user name: this one was granted nothing.
    quorin::ConnectionParams params;
    params.database = m_path;
    params.user = "NINGUEM";
    params.password = "x";
    QSqlDatabase ninguem = quorin::addFirebirdConnection("ninguem", params);
    quorin::openOrThrow(ninguem);
    const struct {
        QString sql;
        QString message;
    } cases[] = {
        {"SELECT COUNT(*) FROM GRUPO", lacks("de leitura na tabela GRUPO")},
        {"INSERT INTO GRUPO (COD_GRUPO) VALUES (1)", lacks("de inclusão na tabela GRUPO")},
        {"UPDATE GRUPO SET DES_GRUPO = 'x'", lacks("de alteração na tabela GRUPO")},
        {"DELETE FROM GRUPO", lacks("de exclusão na tabela GRUPO")},
        {"SELECT GEN_ID(SEQ_TESTE, 1) FROM RDB$DATABASE", lacks("de uso no gerador SEQ_TESTE")},
        {"CREATE TABLE NOVA (ID INTEGER)",
         lacks("para alterar a estrutura do banco de dados (CREATE TABLE NOVA)")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf("ninguem", c.sql), c.message) << c.sql.toStdString();
    ninguem.close();
    ninguem = {};
    QSqlDatabase::removeDatabase("ninguem");
}

TEST_F(DatabaseErrorTest, ATextWithACharacterTheDatabaseCannotKeepIsNamed)
{
    const struct {
        QVariantMap values;
        QString message; // empty: kept
    } cases[] = {
        {{{"C", 1}, {"D", "Caixa 中"}}, "O texto \"Caixa 中\" tem o caractere \"中\", que o banco de dados não guarda."},
        {{{"C", 2}, {"D", "Ok 😀 fim"}}, "O texto \"Ok 😀 fim\" tem o caractere \"😀\", que o banco de dados não guarda."},
        {{{"C", 3}, {"D", "Ação € Œ “ß” ?"}}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf("data_test", "INSERT INTO GRUPO (COD_GRUPO, DES_GRUPO) VALUES (:C, :D)", c.values),
                  c.message)
            << c.values.value("D").toString().toStdString();
    EXPECT_EQ(scalar("SELECT DES_GRUPO FROM GRUPO"), "Ação € Œ “ß” ?");
    // Other errors keep the database's words.
    EXPECT_TRUE(errorOf("data_test", "SELECT * FROM NADA").contains("Table unknown"));
}
