/*
 * Checks the text of DatabaseError as the data layer raises it. Refusals the site can mend, such
 * as missing grants, characters the database cannot store, numbers or texts too large and
 * duplicate keys, become Portuguese sentences. Exceptions raised by procedures, triggers and
 * blocks reduce to their own message, and any other error keeps the engine's text. Each test
 * builds what it needs on the fixture's fresh database, runs statements through SqlQuery or
 * StoredProc, and compares the caught error's text and, for key violations, its violatedKey.
 */
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/StoredProc.h"
#include "tests/platform/data/DataFixture.h"

using namespace quorin::data;

namespace {

// What running sql on the connection raised; empty when it ran.
QString errorOf(const QString &connection, const QString &sql, const QVariantMap &values = {})
{
    // Each map entry is bound by parameter name before the statement runs; only DatabaseError is
    // caught, so any other exception leaves this helper and fails the test.
    try {
        SqlQuery query(connectionNamed(connection), sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            query.paramByName(it.key()).setValue(it.value());
        query.execSQL();
        // An empty result means the statement ran, so a case that expects an empty message expects
        // success.
        return {};
    } catch (const DatabaseError &e) {
        return e.text();
    }
}

QString lacks(const QString &which)
{
    // Builds the expected permission sentence around the kind of grant and its object, e.g.
    // lacks("de leitura na tabela GRUPO") for a refused SELECT, so each case states only the part
    // that varies.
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
    // The fixture's user creates the sequence, so the user below meets an existing generator it
    // may not use.
    run("CREATE SEQUENCE SEQ_TESTE");
    // The embedded engine takes any user name: this one was granted nothing.
    quorin::ConnectionParams params;
    params.database = m_path;
    params.user = "NINGUEM";
    params.password = "x";
    // A second connection under its own name, so the cases run as that user; errorOf picks it by
    // name.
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
    // Every case is tried and the SQL is printed with a mismatch, so one failure does not hide the
    // others.
    for (const auto &c : cases)
        EXPECT_EQ(errorOf("ninguem", c.sql), c.message) << c.sql.toStdString();
    // Closed, released and unregistered in that order, as TearDown does for data_test, because the
    // fixture does not know about this connection.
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
    // The first two inserts are refused and store nothing; the third, with accented letters,
    // currency and quote signs, is stored.
    for (const auto &c : cases)
        EXPECT_EQ(errorOf("data_test", "INSERT INTO GRUPO (COD_GRUPO, DES_GRUPO) VALUES (:C, :D)", c.values),
                  c.message)
            << c.values.value("D").toString().toStdString();
    // Only case 3's row can be in GRUPO, so the first row read back shows the text came back
    // unchanged.
    EXPECT_EQ(scalar("SELECT DES_GRUPO FROM GRUPO"), "Ação € Œ “ß” ?");
    // Other errors keep the database's words.
    EXPECT_TRUE(errorOf("data_test", "SELECT * FROM NADA").contains("Table unknown"));
}

// A procedure's or trigger's refusal reads as its own message: the engine's exception
// number and name before it and the call stack after it are gone, however deep the
// call and whatever the message itself holds. Other errors keep the database's text.
TEST_F(DatabaseErrorTest, ARefusalRaisedInTheDatabaseReadsAsItsOwnMessage)
{
    // The exception's default text already contains the engine's stack-frame wording, written with
    // doubled single quotes, so the stripping must leave a message's own "At procedure" text
    // intact.
    run("CREATE EXCEPTION EXC_RECUSA 'Recusado - At procedure ''X'' line: 1, col: 1 - fim.'");
    // N = 1 raises the default text, N = 2 a text built at run time from N, and N = 3 two lines
    // whose second line looks like a stack frame.
    run("CREATE PROCEDURE PRC_RECUSA (N INTEGER) AS BEGIN "
        "IF (N = 1) THEN EXCEPTION EXC_RECUSA; "
        "IF (N = 2) THEN EXCEPTION EXC_RECUSA 'Pedido ' || N || ' não encontrado na empresa 1.'; "
        "IF (N = 3) THEN EXCEPTION EXC_RECUSA 'Linha um' || ASCII_CHAR(10) || 'At procedure ''Y'' line: 2, col: 3'; "
        "END");
    // Calls PRC_RECUSA one level deeper, so the error carries one more frame and must still reduce
    // to the same message.
    run("CREATE PROCEDURE PRC_CHAMA (N INTEGER) AS BEGIN EXECUTE PROCEDURE PRC_RECUSA :N; END");
    // Refuses only the insert of code 9, giving a refusal that comes from an insert rather than a
    // procedure call.
    run("CREATE TRIGGER TRG_GRUPO_RECUSA FOR GRUPO BEFORE INSERT AS BEGIN "
        "IF (NEW.COD_GRUPO = 9) THEN EXCEPTION EXC_RECUSA 'Grupo 9 é reservado.'; END");
    const struct {
        QString sql;
        QString message;
        QString violatedKey;
    } cases[] = {
        {"EXECUTE PROCEDURE PRC_RECUSA 1", "Recusado - At procedure 'X' line: 1, col: 1 - fim.", ""},
        {"EXECUTE PROCEDURE PRC_RECUSA 2", "Pedido 2 não encontrado na empresa 1.", ""},
        {"EXECUTE PROCEDURE PRC_RECUSA 3", "Linha um\nAt procedure 'Y' line: 2, col: 3", ""},
        {"EXECUTE PROCEDURE PRC_CHAMA 2", "Pedido 2 não encontrado na empresa 1.", ""},
        {"INSERT INTO GRUPO (COD_GRUPO) VALUES (9)", "Grupo 9 é reservado.", ""},
        {"EXECUTE BLOCK AS BEGIN EXCEPTION EXC_RECUSA 'Bloco recusado.'; END", "Bloco recusado.", ""},
        {"INSERT INTO CHAVE (A, B, C) VALUES (1, 1, 3)",
         "Esse registro já existe em CHAVE (A = 1, B = 1); nada foi gravado.", "PK_CHAVE"},
        {"INSERT INTO CHAVE (A, B, C) VALUES (1, 2, 1)", "Esse registro já existe em CHAVE (C = 1); nada foi gravado.",
         "UQ_CHAVE"},
        {"INSERT INTO CHAVE (A, B, D) VALUES (1, 3, 'Sé \"1\" = 2')",
         "Esse registro já existe em CHAVE (D = 'Sé \"1\" = 2'); nada foi gravado.", "UQ_CHAVE_D"},
        {"EXECUTE BLOCK AS BEGIN INSERT INTO CHAVE (A, B) VALUES (1, 1); END",
         "Esse registro já existe em CHAVE (A = 1, B = 1); nada foi gravado.", "PK_CHAVE"},
        {"INSERT INTO CHAVE_FILHA (A, B) VALUES (2, 2)",
         "violation of FOREIGN KEY constraint \"FK_CHAVE\" on table \"CHAVE_FILHA\" - "
         "Foreign key reference target does not exist - Problematic key value is (\"A\" = 2, \"B\" = 2)",
         ""},
        {"INSERT INTO GRUPO (COD_GRUPO) VALUES (NULL)",
         "validation error for column \"GRUPO\".\"COD_GRUPO\", value \"*** null ***\"", ""},
    };
    // CHAVE has a two-column primary key and two single-column unique constraints, so each
    // duplicate case names a different constraint and a different set of columns.
    run("CREATE TABLE CHAVE (A INTEGER NOT NULL, B INTEGER NOT NULL, C INTEGER, D VARCHAR(20),"
        " CONSTRAINT PK_CHAVE PRIMARY KEY (A, B), CONSTRAINT UQ_CHAVE UNIQUE (C), CONSTRAINT UQ_CHAVE_D UNIQUE (D))");
    run("CREATE TABLE CHAVE_FILHA (A INTEGER, B INTEGER,"
        " CONSTRAINT FK_CHAVE FOREIGN KEY (A, B) REFERENCES CHAVE (A, B))");
    // The seed row A=1, B=1, C=1 with a D holding quotes and an equals sign collides with each
    // duplicate case on one constraint; the D case checks that the value comes back quoted and
    // intact.
    run("INSERT INTO CHAVE (A, B, C, D) VALUES (1, 1, 1, 'Sé \"1\" = 2')");
    // The foreign-key and null cases show that not every constraint error is rewritten: they keep
    // the engine's English and report no violated key.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            // If the statement runs, ADD_FAILURE records it and the loop goes on with the next
            // case.
            SqlQuery(connection(), c.sql).execSQL();
            ADD_FAILURE() << "ran";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.text(), c.message);
            EXPECT_EQ(e.violatedKey(), c.violatedKey);
        }
    }
}

// A number or a text beyond what its column or calculation holds is said in Portuguese,
// with the lengths the engine gives for a text; the engine's English never reaches a clerk.
TEST_F(DatabaseErrorTest, ANumberOrTextBeyondWhatTheDatabaseHoldsIsSaidInPortuguese)
{
    // N is an INTEGER, Q and C are fixed-point with 4 and 6 decimals, and T holds at most 8
    // characters.
    run("CREATE TABLE LIMITE (N INTEGER, Q NUMERIC(15,4), C NUMERIC(15,6), T VARCHAR(8))");
    // Q has 11 integer digits, so Q * C, about 26 billion, is past a 32-bit INTEGER and Q * C *
    // 10000 is larger still; T is already full, so appending one character gives the 9 of the last
    // message.
    run("INSERT INTO LIMITE (N, Q, C, T) VALUES (1, 99999999999, 0.26, 'ABC1D23X')");
    const QString number = "Um número passa do limite que o banco de dados guarda.";
    const struct {
        QString sql;
        QString message;
    } cases[] = {
        {"UPDATE LIMITE SET N = 99999999999", number},
        {"UPDATE LIMITE SET N = Q * C", number},
        {"UPDATE LIMITE SET Q = Q * C * 10000", number},
        {"UPDATE LIMITE SET T = T || 'Y'",
         "Um texto tem 9 caracteres, mais do que os 8 que o banco de dados guarda nesse campo."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf("data_test", c.sql), c.message) << c.sql.toStdString();
}

// The same through the procedure component, with its bound inputs.
TEST_F(DatabaseErrorTest, AProcedureComponentShowsTheProceduresOwnMessage)
{
    run("CREATE EXCEPTION EXC_RECUSA 'Recusado.'");
    run("CREATE PROCEDURE PRC_RECUSA (COD_EMP INTEGER, N INTEGER) AS BEGIN "
        "EXCEPTION EXC_RECUSA 'Pedido ' || N || ' não encontrado na empresa ' || COD_EMP || '.'; END");
    // Input names and types are given to the component explicitly; the procedure builds its
    // message from both inputs, so the expected text shows that both bound values arrived.
    StoredProc procedure(connection(), "PRC_RECUSA", {{"COD_EMP", FieldType::Integer}, {"N", FieldType::Integer}});
    procedure.paramByName("COD_EMP").setAsInteger(1);
    procedure.paramByName("N").setAsInteger(1827);
    try {
        procedure.execProc();
        // FAIL returns from the test, so only a thrown DatabaseError reaches the check below.
        FAIL() << "ran";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.text(), "Pedido 1827 não encontrado na empresa 1.");
    }
}
