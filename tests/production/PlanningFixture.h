/*
 * Builds a small planning world in SQL on top of the order fixture: company 1, two suppliers,
 * finished product 100, its four-material formula, and one or two lots per material. The helpers
 * insert with bound parameters, so values such as the lot E'1 need no quoting. order() assembles a
 * PlannedOrder against exactly these rows. used() reads back how much of a lot a save consumed, so
 * tests can compare what saving wrote with what the fixture seeded.
 */
#pragma once

#include "production/planning/PlannedOrder.h"
#include "production/unt_dm_producao.h"
#include "tests/production/OrderFixture.h"

// A finished product 100 with a formula of four raw materials (thread, needle, outer
// envelope, pouch envelope), lots of them at two suppliers, and the production data
// module on the same database.
class PlanningFixture : public OrderFixture
{
protected:
    void SetUp() override
    {
        // Runs first, since every insert below needs the database it prepares.
        OrderFixture::SetUp();
        // Writes settings that name the fixture's database file, so a data module constructed
        // afterwards opens that same file.
        env.writeSettings(path);
        sql("INSERT INTO EMPRESA (COD_EMP, NOM_FANTASIA) VALUES (1, 'QUORIN SUTURAS')");
        sql("INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 7, 'FIOS DO SUL')");
        sql("INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (1, 8, 'AGULHAS SA')");
        product(100, "FIO NYLON 3-0 C/ AGULHA", "PA", "QN300");
        product(10, "FIO NYLON PRETO 3-0", "MP", "MPF10");
        product(11, "AGULHA 3/8 CIRC 20MM", "MP", "MPA11");
        product(12, "ENVELOPE EXTERNO PAPEL", "MP", "MPE12");
        product(13, "ENVELOPE INTERNO POUCH PAPEL", "MP", "MPE13");
        // QTD_PROD_ACAB is 1 in every row, so perUnit is the material needed for a single finished
        // unit: two of thread 10 and one of each other material.
        formula(100, 10, "2", "PRIMARIA");
        formula(100, 11, "1", "PRIMARIA");
        formula(100, 12, "1", "SECUNDARIA");
        formula(100, 13, "1", "SECUNDARIA");
        lot(10, 7, "F-1", "2024-01-10", "5000", "0", "1.50");
        lot(10, 8, "F-2", "2024-02-10", "900", "0", "1.75");
        // A-1 already has 100 used, so order() offers 2000 − 100 = 1900 of it.
        lot(11, 8, "A-1", "2024-01-05", "2000", "100", "2.25");
        lot(12, 7, "E'1", "2024-01-05", "5000", "0", "0.10"); // an apostrophe in a lot
        lot(13, 7, "P-1", "2024-01-05", "5000", "0", "0.20");
    }

    void product(int code, const char *description, const char *type, const char *reference)
    {
        // Every product belongs to company 1 and shares box quantity 24 and the same ranges; only
        // code, description, type and reference vary.
        sql("INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, TIPO_PROD, COD_PROD_FORN, QTD_UND_CX,"
            " RANGE_ENCASTOAMENTO, RANGE_RESISTENCIA) VALUES (1, :C, :D, :T, :R, 24, 'E1', 'R1')",
            {{"C", code}, {"D", QString::fromUtf8(description)}, {"T", type}, {"R", reference}});
    }
    void formula(int product, int material, const char *perUnit, const char *kind)
    {
        sql("INSERT INTO FORM_PROD (COD_PROD_ACAB, COD_PROD_MATPRI, QTD_PROD_ACAB, QTD_PROD_MATPRI, DATA_CAD,"
            " TIPO_ESTERILIZACAO, TIPO_MAT_PRIMA) VALUES (:P, :M, 1, :Q, DATE '2024-01-01', 'ETO', :K)",
            {{"P", product}, {"M", material}, {"Q", perUnit}, {"K", kind}});
    }
    void lot(int material, int supplier, const char *number, const char *entry, const char *qtd,
             const char *used, const char *cost)
    {
        sql("INSERT INTO ESTOQUE_LOTE (COD_PRODUTO, COD_FORNECEDOR, NUM_LOTE, DAT_ENTRADA, QTD, QTD_UTILIZADA,"
            " VLR_CUSTO) VALUES (:M, :F, :L, :E, :Q, :U, :C)",
            {{"M", material}, {"F", supplier}, {"L", number}, {"E", QDate::fromString(entry, Qt::ISODate)},
             {"Q", qtd}, {"U", used}, {"C", cost}});
    }

    // The text must parse as a decimal, because the result of parse is dereferenced without a
    // check.
    static quorin::data::Decimal dec(const char *text) { return *quorin::data::Decimal::parse(QString::fromLatin1(text)); }

    // An order of `units` from the first lot of each material (F-1, A-1, E'1, P-1).
    quorin::production::PlannedOrder order(const QString &number, const char *units)
    {
        using quorin::production::LotChoice;
        // Product 100 on 2024-03-15 with the requested unit count; lots and cost start empty and
        // are filled below.
        quorin::production::PlannedOrder o{number, QDate(2024, 3, 15), 100, "ETO ", dec(units), {}, {}};
        // For 1000 units at 2 per unit the thread lots take 2000, which is the figure the
        // numbering test expects used() to report for F-1.
        const auto take = [&](const char *perUnit) { return quorin::production::quantityToTake(dec(units), dec(perUnit)); };
        // The last field marks the chosen lot: F-2 is listed but unmarked. The available figure
        // repeats each lot's QTD minus QTD_UTILIZADA.
        o.lots = {
            {10, "FIO NYLON PRETO 3-0", 7, "F-1", "PRIMARIA", dec("5000"), dec("1.50"), take("2"), true},
            {10, "FIO NYLON PRETO 3-0", 8, "F-2", "PRIMARIA", dec("900"), dec("1.75"), take("2"), false},
            {11, "AGULHA 3/8 CIRC 20MM", 8, "A-1", "PRIMARIA", dec("1900"), dec("2.25"), take("1"), true},
            {12, "ENVELOPE EXTERNO PAPEL", 7, "E'1", "SECUNDARIA", dec("5000"), dec("0.10"), take("1"), true},
            {13, "ENVELOPE INTERNO POUCH PAPEL", 7, "P-1", "SECUNDARIA", dec("5000"), dec("0.20"), take("1"), true},
        };
        // Cost accumulates over all five listed lots, marked or not: 1.50 + 1.75 + 2.25 + 0.10 +
        // 0.20 = 5.80.
        o.cost = quorin::production::accumulatedCost(o.lots);
        return o;
    }

    QString used(const char *lotNumber)
    {
        // COALESCE turns a null used amount into 0, and trimmed() removes any surrounding blanks
        // from the cast text. Each fixture lot number is distinct, so looking up by number alone
        // finds one row.
        return value("SELECT CAST(COALESCE(QTD_UTILIZADA, 0) AS VARCHAR(30)) FROM ESTOQUE_LOTE WHERE NUM_LOTE = :L",
                     {{"L", lotNumber}})
            .toString()
            .trimmed();
    }
};
