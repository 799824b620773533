#include "platform/data/StoredProc.h"
#include "production/dm/NumberCounter.h"
#include "production/unt_dm_producao.h"
#include "tests/support/TestEnvironment.h"

#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

using namespace quorin::data;

class DmProducao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = env.copyDatabase(quorin::test::Template::Schema);
        env.writeSettings(database);
    }

    quorin::test::TestEnvironment env;
    QString database;
};

TEST_F(DmProducao, CountersHandOutConsecutiveNumbersFromOne)
{
    TdmProducao module;
    EXPECT_EQ(module.GeraNumero("COD_RHP"), 1); // a key without a row starts at 1
    EXPECT_EQ(module.GeraNumero("COD_RHP"), 2);
    EXPECT_EQ(module.GeraNumero("COD_LOTE"), 1);
    EXPECT_EQ(module.GeraNumero("COD_RHP"), 3);

    ClientDataSet &counter = module.cds("cdsContNum");
    module.query("sqldsContNum").paramByName("COD_EMP").setAsInteger(1);
    module.query("sqldsContNum").paramByName("DESC_OPE").setAsString("COD_RHP");
    counter.open();
    EXPECT_EQ(counter.fieldByName("VLR_CODIGO")->asInteger(), 3);
}

// Two workstations asking for numbers at the same moment.
TEST_F(DmProducao, TwoConnectionsAtOnceNeverGetTheSameNumber)
{
    constexpr int callsEach = 40;
    QVector<int> numbers[2];
    QVector<QString> errors(2);
    auto workstation = [&](int index) {
        const QString name = QStringLiteral("workstation%1").arg(index);
        {
            QSqlDatabase db = quorin::test::TestEnvironment::open(name, database);
            StoredProc spGeraContNum([db] { return db; }, "PRC_GERA_NUM",
                                     {{"COD_EMP", FieldType::Integer}, {"DESC_OPER", FieldType::String}});
            try {
                for (int i = 0; i < callsEach; ++i)
                    numbers[index] << dmproducao::nextNumber(spGeraContNum, "COD_ORDEM_PRODUCAO");
            } catch (const std::exception &e) {
                errors[index] = QString::fromStdString(e.what());
            }
        }
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    };
    std::unique_ptr<QThread> threads[2] = {
        std::unique_ptr<QThread>(QThread::create(workstation, 0)),
        std::unique_ptr<QThread>(QThread::create(workstation, 1)),
    };
    for (auto &t : threads)
        t->start();
    for (auto &t : threads)
        t->wait();

    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    QSet<int> distinct;
    for (const auto &list : numbers) {
        for (int n : list)
            distinct.insert(n);
    }
    EXPECT_EQ(distinct.size(), 2 * callsEach);
    EXPECT_EQ(*std::max_element(distinct.begin(), distinct.end()), 2 * callsEach);
}

TEST_F(DmProducao, LotChoiceFieldsLiveWithTheRowsOnly)
{
    TdmProducao module;
    ClientDataSet &lots = module.cds("cdsBuscaMatPri");
    module.query("sqldsBuscaMatPri").paramByName("COD_PROD").setAsInteger(1);
    lots.open();
    EXPECT_EQ(lots.fieldByName("Marcado")->kind(), FieldKind::InternalCalc);
    EXPECT_EQ(lots.fieldByName("Totalabaixar")->dataType(), FieldType::Float);
    EXPECT_EQ(module.cds("cdsFormProd").fieldByName("DESCRICAO2")->size(), 40);
}
