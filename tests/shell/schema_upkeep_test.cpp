/*
 * Tests SchemaUpkeep against the general module's connection. criar_tabela_campos creates the
 * NOMEDATABELA table and its NOMECAMPO and NOMECAMPO2 columns only where they are missing.
 * statementsRun counts the DDL statements it actually ran.
 */
#include "platform/core/AbortError.h"
#include "shell/SchemaUpkeep.h"
#include "tests/shell/ShellFixture.h"

#include <QSqlQuery>

class SchemaUpkeepTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        createGeneralModule();
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(dm_modulo->conexao());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
};

TEST_F(SchemaUpkeepTest, CreatesOnlyWhatIsMissing)
{
    const struct {
        const char *state;
        QStringList before;
        int statements;
    } cases[] = {
        {"no table", {}, 3},
        {"table without columns", {"create table NOMEDATABELA(id integer)"}, 2},
        {"table without the second column",
         {"create table NOMEDATABELA(id integer)", "alter table NOMEDATABELA add NOMECAMPO varchar(20)"}, 1},
    };
    for (const auto &c : cases) {
        // Recreate then drop leaves no table, whatever earlier cases built.
        exec("recreate table NOMEDATABELA(id integer)");
        exec("drop table NOMEDATABELA");
        for (const QString &sql : c.before)
            exec(sql);
        SchemaUpkeep upkeep(dm_modulo->conexao());
        upkeep.criar_tabela_campos();
        EXPECT_EQ(upkeep.statementsRun(), c.statements) << c.state;

        SchemaUpkeep again(dm_modulo->conexao());
        again.criar_tabela_campos();
        // A second run on the same database runs nothing.
        EXPECT_EQ(again.statementsRun(), 0) << c.state;
    }
    QSqlQuery q(dm_modulo->conexao());
    ASSERT_TRUE(q.exec("select RDB$FIELD_NAME from RDB$RELATION_FIELDS "
                       "where RDB$RELATION_NAME = 'NOMEDATABELA' order by RDB$FIELD_POSITION"));
    QStringList columns;
    while (q.next())
        columns << q.value(0).toString().trimmed();
    EXPECT_EQ(columns, QStringList({"ID", "NOMECAMPO", "NOMECAMPO2"}));
}

TEST_F(SchemaUpkeepTest, LooksUpNamesAsBoundValues)
{
    SchemaUpkeep upkeep(dm_modulo->conexao());
    // Both checks return true when the name is missing. The quote in D'AVILA would break the query
    // if names were spliced into the SQL text.
    EXPECT_TRUE(upkeep.verifica_tabela("D'AVILA"));
    EXPECT_FALSE(upkeep.verifica_tabela("RDB$DATABASE"));
    EXPECT_TRUE(upkeep.verifica_campotabela("RDB$DATABASE", "NO_SUCH"));
    EXPECT_FALSE(upkeep.verifica_campotabela("RDB$DATABASE", "RDB$RELATION_ID"));
}

TEST_F(SchemaUpkeepTest, AnErrorEndsTheUpkeep)
{
    exec("create view NOMEDATABELA as select 1 as ID from RDB$DATABASE");
    SchemaUpkeep upkeep(dm_modulo->conexao());
    // A view of that name: the table "exists", the column step fails.
    EXPECT_THROW(upkeep.criar_tabela_campos(), quorin::UserError);
    EXPECT_EQ(upkeep.statementsRun(), 0);
}
