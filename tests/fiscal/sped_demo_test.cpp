#include "tests/fiscal/sped_fixture.h"
#include "tests/fiscal/sped_structure.h"

#include <QRegularExpression>
#include <QSqlQuery>

// The demo database: November 2026 with the inventory block, as a new user runs it.
// Its stock holds quantities with two decimals that a double cannot hold, products
// packed under two prefixes and raw materials never bought in the month; its incoming
// items have bases equal to their computed values.
class SpedDemo : public SpedFixture
{
protected:
    void SetUp() override
    {
        database = env.copyDatabase(quorin::test::Template::Demo);
        env.writeSettings(database);
        db = quorin::test::TestEnvironment::open(QStringLiteral("sped_fixture"), database);
        writeIdentification(identification());
    }

    static quorin::sped::SpedOptions november()
    {
        quorin::sped::SpedOptions options;
        options.dtInicial = QDate(2026, 11, 1);
        options.dtFinal = QDate(2026, 11, 30);
        options.dtInventario = QDate(2026, 11, 30);
        options.blocoH = true;
        return options;
    }

    // Product code -> the database's own text of its stock quantity at 30/11 (the
    // snapshot of 1/12), with a decimal comma and no trailing zeros.
    QHash<QString, QString> storedStock()
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("SELECT COD_PRODUTO, CAST(QTD_ESTOQUE AS VARCHAR(24)) FROM ESTOQUE_DIARIO "
                           "WHERE DATA = '2026-12-01' AND QTD_ESTOQUE > 0"));
        QHash<QString, QString> stock;
        while (q.next()) {
            QString text = q.value(1).toString();
            text.remove(QRegularExpression("\\.?0+$"));
            stock.insert(q.value(0).toString(), text.replace('.', ','));
        }
        return stock;
    }
};

TEST_F(SpedDemo, MonthWithInventoryIsSoundAndCarriesTheStoredFigures)
{
    const QByteArray file = generate(november());

    const QHash<QString, QString> stock = storedStock();
    int withCents = 0;
    QStringList inventoried;
    const QStringList lines = sped_test::linesOf(file);
    for (const QString &line : lines) {
        const QStringList f = line.split('|');
        if (f.value(1) == "H010" || f.value(1) == "K200") {
            const QString item = f.value(1) == "H010" ? f.value(2) : f.value(3);
            const QString quantity = f.value(4);
            EXPECT_EQ(quantity, stock.value(item)) << line.toStdString();
            withCents += quantity.contains(',') ? 1 : 0;
            if (f.value(1) == "H010")
                inventoried << item;
        }
    }
    EXPECT_GT(withCents, 10);

    // The month exercises the mends: stocked products packed under two prefixes, each
    // listed once; stocked raw materials that no invoice of the month bought.
    QSqlQuery twoPrefixes(db);
    ASSERT_TRUE(twoPrefixes.exec("SELECT COUNT(*) FROM (SELECT E.COD_PRODUTO FROM EMBALAGEM E "
                                 "JOIN ESTOQUE_DIARIO S ON S.COD_PRODUTO = E.COD_PRODUTO "
                                 "AND S.DATA = '2026-12-01' AND S.QTD_ESTOQUE > 0 GROUP BY E.COD_PRODUTO "
                                 "HAVING COUNT(DISTINCT SUBSTRING(E.DES_EMBALAGEM FROM 1 FOR 2)) > 1)"));
    ASSERT_TRUE(twoPrefixes.next());
    EXPECT_GT(twoPrefixes.value(0).toInt(), 0);
    EXPECT_EQ(inventoried.size(), QSet<QString>(inventoried.begin(), inventoried.end()).size());
    EXPECT_EQ(lines.filter(QRegularExpression("^\\|K200\\|")).size(), stock.size());
}

// Every month of the year, with the inventory block and without: sound files whose
// ICMS situations are one three-digit code each, also where a base was rounded from a
// half cent of the item's value.
TEST_F(SpedDemo, EveryMonthIsSoundWithOneCstPerLine)
{
    for (int month = 1; month <= 12; ++month) {
        for (const bool inventory : {true, false}) {
            quorin::sped::SpedOptions options;
            options.dtInicial = QDate(2026, month, 1);
            options.dtFinal = options.dtInicial.addMonths(1).addDays(-1);
            options.dtInventario = options.dtFinal;
            options.blocoH = inventory;
            const QByteArray file = generate(options);
            const std::string run = options.dtInicial.toString("MM/yyyy").toStdString()
                + (inventory ? " with the inventory" : " without it");
            for (const QString &line : sped_test::linesOf(file)) {
                const QStringList f = line.split('|');
                if (f.value(1) == "C170")
                    EXPECT_EQ(f.value(10).size(), 3) << run << ": " << line.toStdString();
                if (f.value(1) == "C190")
                    EXPECT_EQ(f.value(2).size(), 3) << run << ": " << line.toStdString();
            }
        }
    }
}
