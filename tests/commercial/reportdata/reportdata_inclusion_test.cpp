// Which rows each report dataset counts. The sales datasets: the period's ends,
// cancelled invoices and items, bonus conditions and sale types, series, companies,
// the order-item match and the seller filter. The stock, logistics and order datasets:
// the same invoices on their loads, with their deliverers, shipments and exchanges, and
// freights, kilometres, mobile sales, orders, incoming invoices and stock snapshots at
// and a day outside each end of the period, with codes that two companies share. Each
// row of a list is worth a distinct power of two, so a dataset's total tells exactly
// which rows it counted, and how many times.
#include "reportdata_fixture.h"

#include <set>

namespace {

struct FixtureInvoice {
    int number;
    const char *series = "01";
    int saleType = 4;
    int condition = 1; // 1 counts in sales, 2 is a bonus, 3 stays out of the sales reports
    const char *headerCancelled = "N";
    const char *itemCancelled = "N";
    int seller = 7;
    const char *orderLot = ""; // the order item's lot; "-" means the invoice has no order item
    int company = 1;
    const char *issued = "2026-03-10"; // the period of every case is March 2026
    int load = 50;                     // also the shipment number of its order
    int deliverer = 1;
};

// The invoices, known in the cases by their place in this list (from 1): numbers repeat
// across series and companies.
const FixtureInvoice Invoices[] = {
    {1},                                  // a plain sale
    {2, "01", 4, 1, "S"},                 // cancelled invoice whose item is not flagged
    {3, "01", 4, 1, "N", "S"},            // valid invoice whose item is flagged cancelled
    {4, "01", 4, 3},                      // condition left out of the sales reports
    // bonus sale type, on the period's first day
    {.number = 5, .saleType = 2, .issued = "2026-03-01"},
    // sale type 5 with a bonus condition, on the period's last day
    {.number = 6, .saleType = 5, .condition = 2, .issued = "2026-03-31"},
    {.number = 7, .saleType = 3, .load = 51, .deliverer = 2}, // another sale type, load and deliverer
    {8, "02"},                            // a series other than 01 and OC
    {9, "01", 4, 1, "N", "N", 7, "L1"},   // the order item carries another lot
    {10, "OC", 4, 1, "N", "N", 71},       // seller 71, whose code starts with 7
    {11, "01", 4, 1, "N", "N", 7, "-"},   // no order item at all
    {.number = 12, .issued = "2026-03-01"}, // a sale on the period's first day
    {.number = 13, .issued = "2026-03-31"}, // and on its last day
    {.number = 14, .issued = "2026-02-28"}, // the day before it
    {.number = 15, .issued = "2026-04-01"}, // the day after it
    {.number = 1, .series = "OC"},          // invoice 1's number in series OC, with an item of its own
    {.number = 1, .company = 2},            // and in another company
    {.number = 18, .saleType = 2, .issued = "2026-02-28"}, // a bonus the day before the period
    {.number = 19, .saleType = 2, .issued = "2026-04-01"}, // and the day after it
    // Cancelled with their items: invoice 2's number in series OC on the period's first
    // day and in company 2 on its last, and one a day outside each end.
    {.number = 2, .series = "OC", .headerCancelled = "S", .itemCancelled = "S", .issued = "2026-03-01"},
    {.number = 2, .headerCancelled = "S", .itemCancelled = "S", .company = 2, .issued = "2026-03-31"},
    {.number = 22, .headerCancelled = "S", .itemCancelled = "S", .issued = "2026-02-28"},
    {.number = 23, .headerCancelled = "S", .itemCancelled = "S", .issued = "2026-04-01"},
};

// Freights of carrier 1, a supplier code that both companies have.
struct FixtureFreight {
    int number;
    const char *issued;
    const char *paid = nullptr;
    const char *series = "01";
    int company = 1;
};

const FixtureFreight Freights[] = {
    {1, "2026-03-10"},                     // open
    {2, "2026-03-01"},                     // open, issued on the period's first day
    {3, "2026-03-31"},                     // and on its last
    {4, "2026-02-28"},                     // the day before it
    {5, "2026-04-01"},                     // the day after it
    {6, "2026-02-20", "2026-03-01"},       // paid on the period's first day
    {7, "2026-03-05", "2026-03-31"},       // and on its last
    {8, "2026-02-20", "2026-02-28"},       // the day before it
    {9, "2026-03-05", "2026-04-01"},       // the day after it
    {1, "2026-03-10", nullptr, "01", 2},   // freight 1's number in company 2
    {1, "2026-03-10", "2026-03-10", "OC"}, // and in series OC, paid
};

// Days driven (the kilometres of each are its worth).
struct FixtureDrive {
    const char *plate;
    const char *day;
};

const FixtureDrive Drives[] = {
    {"ABC1234", "2026-03-10"}, {"ABC1234", "2026-03-01"}, {"ABC1234", "2026-03-31"},
    {"ABC1234", "2026-02-28"}, {"ABC1234", "2026-04-01"},
    {"ABC12340", "2026-03-10"}, // a plate that starts like the other
};

// Items of mobile sales, each of a sale of its own; served: what of the quantity was
// served, "all" or an SQL value.
struct FixtureMobileItem {
    const char *sold;
    const char *served = "NULL";
};

const FixtureMobileItem MobileItems[] = {
    {"2026-03-10"}, {"2026-03-10", "all"}, {"2026-03-10", "0"}, {"2026-03-01"},
    {"2026-03-31"}, {"2026-02-28"},        {"2026-04-01"},
};

// Orders of customer 100 with one item each; quote is an SQL value: an order is a quote
// only when marked 'S', so none falls between the orders and the quotes.
struct FixtureOrder {
    int number;
    const char *registered = "2026-03-10";
    int condition = 1;
    int seller = 7;
    const char *cancelled = "N";
    const char *invoiced = "N";
    const char *quote = "'N'";
    int company = 1;
};

const FixtureOrder Orders[] = {
    {101},                                              // an open order
    {102, "2026-03-01"},                                // on the period's first day
    {103, "2026-03-31"},                                // and on its last
    {104, "2026-02-28"},                                // the day before it
    {105, "2026-04-01"},                                // the day after it
    {.number = 106, .cancelled = "S"},
    {.number = 107, .invoiced = "S"},
    {.number = 108, .quote = "'S'"},
    {.number = 109, .quote = "NULL"},
    {.number = 110, .condition = 2},                    // a bonus condition
    {.number = 111, .condition = 3},                    // a condition out of the sales reports
    {.number = 112, .seller = 71},                      // BRUNO
    {.number = 101, .company = 2},                      // order 101's number in company 2
    {.number = 114, .registered = "2026-03-31", .quote = "'S'"},
    {.number = 115, .registered = "2026-04-01", .quote = "'S'"},
    {.number = 116, .cancelled = "S", .quote = "'S'"},
    {.number = 117, .quote = "''"},  // blank, as orders typed elsewhere leave it
    {.number = 118, .quote = "' '"}, // a blank written as a space
};

// Incoming invoices of supplier 1, with one item each.
struct FixtureIncoming {
    int number;
    const char *entered;
    const char *series = "1";
    int company = 1;
};

const FixtureIncoming Incoming[] = {
    {500, "2026-03-10"}, {501, "2026-03-01"},      {502, "2026-03-31"},         {503, "2026-02-28"},
    {504, "2026-04-01"}, {500, "2026-03-10", "2"}, {500, "2026-03-10", "1", 2},
};

// Daily stock snapshots; product 10 is a code of both companies.
struct FixtureSnapshot {
    const char *day;
    int product;
    int quantity;
};

const FixtureSnapshot Snapshots[] = {
    {"2026-03-01", 10, 1}, {"2026-03-31", 10, 1}, {"2026-03-31", 11, 0}, {"2026-03-31", 12, -1}, {"2026-04-01", 10, 1},
};

// The value of the row at place n of a list, in every amount the row carries: an
// invoice's total and volumes, its one item's value, what was received and is due on
// it; a freight, a day's kilometres, a mobile item's quantity, an order's or an
// incoming invoice's value, a snapshot's cost.
qint64 worth(int place)
{
    return qint64(1) << (place - 1);
}

QString worthText(int place)
{
    return QString::number(worth(place));
}

QString dayOrNull(const char *day)
{
    return day ? QStringLiteral("'%1'").arg(QLatin1String(day)) : QStringLiteral("NULL");
}

} // namespace

class ReportDataInclusion : public ReportDataFixture
{
protected:
    void SetUp() override
    {
        load(quorin::test::Template::Schema);
        for (const char *sql : {
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (1, '30 DIAS', 'N', 'S', 30)",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (2, 'BONIFICAÇÃO', 'S', 'S', 0)",
                 "INSERT INTO COND_PGTO (COD_COND_PGTO, DES_COND_PGTO, BONIFICACAO, INCLUI_REL_VENDAS, PRZ_MEDIO) "
                 "VALUES (3, 'TROCA', 'N', 'N', 0)",
                 "INSERT INTO CIDADE (COD_CIDADE, DES_NOME, COD_UF, REGIAO) VALUES (1, 'SOROCABA', 'SP', 'SUDESTE')",
                 "INSERT INTO UF (COD_UF, DES_NOM) VALUES ('SP', 'SÃO PAULO')",
                 "INSERT INTO TIP_CLIENTE (COD_TIP_CLIENTE, DES_NOM) VALUES (1, 'HOSPITAL')"})
            run(QString::fromUtf8(sql));
        // Both companies hold the same registers, so that only the company tells their invoices apart.
        for (const char *company : {"1", "2"}) {
            for (const char *sql : {
                     "INSERT INTO EMPRESA (COD_EMP, NOM_FANTASIA) VALUES (%1, 'QVT %1')",
                     "INSERT INTO PARAM_EMP (COD_EMP, PER_CUSTO_OPERACIONAL, PER_DARF, PER_OUTROS_IMP, "
                     "PER_IMPOSTO_UNICO) VALUES (%1, 0, 0, 0, 0)",
                     "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (%1, 7, 'ANA')",
                     "INSERT INTO VENDEDOR (COD_EMP, COD_VENDEDOR, NOM_VENDEDOR) VALUES (%1, 71, 'BRUNO')",
                     "INSERT INTO REDE_VENDAS (COD_EMP, COD_REDE, DES_NOME) VALUES (%1, 1, 'REDE SUL')",
                     "INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CIDADE, COD_TIPO_CLIENTE, "
                     "COD_REDE) VALUES (%1, 100, 'HOSPITAL A', 1, 1, 1)",
                     "INSERT INTO FORNECEDOR (COD_EMP, COD_FORNECEDOR, NOM_RAZAO_SOCIAL) VALUES (%1, 1, 'QVT')",
                     "INSERT INTO ENTREGADOR (COD_EMP, COD_ENTREGADOR, NOM_ENTREGADOR) VALUES (%1, 1, 'CARLOS')",
                     "INSERT INTO ENTREGADOR (COD_EMP, COD_ENTREGADOR, NOM_ENTREGADOR) VALUES (%1, 2, 'DIEGO')",
                     "INSERT INTO GRUPO_PRODUTO (COD_EMP, COD_GRUPO_PRODUTO, DES_NOM) VALUES (%1, 1, 'FIOS')",
                     "INSERT INTO PRODUTO (COD_EMP, COD_PRODUTO, DES_PRODUTO, COD_FORNECEDOR, COD_GRUPO_PRODUTO, "
                     "QTD_UND_CX, VLR_CUE, QTD_EST) VALUES (%1, 10, 'NYLON 3-0', 1, 1, 1, 0, 0)"})
                run(QString::fromUtf8(sql).arg(QLatin1String(company)));
        }
        // Commissions also in the months next to the period, so that only the dates keep
        // the invoices outside it out.
        for (int month : {2, 3, 4}) {
            for (int seller : {7, 71})
                run(QStringLiteral("INSERT INTO COMISSAO_VENDEDOR (COD_ANO, COD_MES, COD_VENDEDOR, COD_PRODUTO, "
                                   "PER_COMISSAO) VALUES (2026, %1, %2, 10, 10)")
                        .arg(month)
                        .arg(seller));
        }
        for (int place = 1; place <= int(std::size(Invoices)); ++place)
            insert(place, Invoices[place - 1]);
        insertLogistics();
        insertOrdersAndStock();
    }

    // The invoice with its one item, its order and the amount received on it, paid in
    // full on the day it was issued. Its place numbers its order and its receivable.
    void insert(int place, const FixtureInvoice &invoice)
    {
        const QString value = QString::number(worth(place));
        run(QStringLiteral("INSERT INTO NOTA_CAB (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_CLIENTE, COD_VENDEDOR, "
                           "COD_PEDIDO, COD_COND_PGTO, COD_TIP_VENDA, DAT_EMISSAO, STA_DEV_CANCEL, VLR_TOT_NOTA, "
                           "VLR_DESCONTO_COMERCIAL, VLR_FRETE, VLR_OUTRAS_DESP, COD_CARGA, COD_ENTREGADOR, VLR_TOT_VOL) "
                           "VALUES (%1, %2, '%3', 100, %4, %5, %6, %7, '%8', '%9', %10, 0, 0, 0, %11, %12, %10)")
                .arg(invoice.company)
                .arg(invoice.number)
                .arg(QLatin1String(invoice.series))
                .arg(invoice.seller)
                .arg(place)
                .arg(invoice.condition)
                .arg(invoice.saleType)
                .arg(QLatin1String(invoice.issued), QLatin1String(invoice.headerCancelled), value)
                .arg(invoice.load)
                .arg(invoice.deliverer));
        run(QStringLiteral("INSERT INTO NOTA_ITENS (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_PROD_EMB, COD_PRODUTO, "
                           "COD_PEDIDO, QTD_VENDA, VLR_PRC_TABELA, VLR_DESC, STA_DEV_CANCEL, VLR_INDENIZACAO) "
                           "VALUES (%1, %2, '%3', '1001', 10, %4, 1, %5, 0, '%6', %5)")
                .arg(invoice.company)
                .arg(invoice.number)
                .arg(QLatin1String(invoice.series))
                .arg(place)
                .arg(value, QLatin1String(invoice.itemCancelled)));
        run(QStringLiteral("INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_VENDEDOR, "
                           "COD_NOTA_FISCAL, COD_SERIE, DAT_PGTO_TOTAL, VLR_RECEBIDO, PER_COM, COD_PEDIDO, VLR_TITULO) "
                           "VALUES (%1, %2, 1, 100, %3, %4, '%5', '%6', %7, 100, %2, %7)")
                .arg(invoice.company)
                .arg(place)
                .arg(invoice.seller)
                .arg(invoice.number)
                .arg(QLatin1String(invoice.series), QLatin1String(invoice.issued), value));
        run(QStringLiteral("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, DAT_CADASTRO, SIT_FATURADO, STA_CANCELADO, "
                           "PERC_COM, NUM_REMESSA) VALUES (%1, %2, '2026-02-27', 'S', 'N', 0, '%3')")
                .arg(invoice.company)
                .arg(place)
                .arg(invoice.load));
        if (QLatin1String(invoice.orderLot) == QLatin1String("-"))
            return;
        run(QStringLiteral("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, NUM_LOTE, "
                           "QTD_VENDA, VLR_PRC_TABELA) VALUES (%1, %2, 10, '1001', %3, 1, %4)")
                .arg(invoice.company)
                .arg(place)
                .arg(*invoice.orderLot ? QStringLiteral("'%1'").arg(QLatin1String(invoice.orderLot))
                                       : QStringLiteral("NULL"),
                     value));
    }

    // The freights, the kilometres driven and the items of the mobile sales.
    void insertLogistics()
    {
        for (int place = 1; place <= int(std::size(Freights)); ++place) {
            const FixtureFreight &freight = Freights[place - 1];
            run(QStringLiteral("INSERT INTO CONTROLE_FRETE (COD_EMP, NUM_NOTA, COD_FORNECEDOR, COD_SERIE, DATA_EMISSAO, "
                               "DATA_PAGAMENTO, VLR_FRETE) VALUES (%1, %2, 1, '%3', '%4', %5, %6)")
                    .arg(freight.company)
                    .arg(freight.number)
                    .arg(QLatin1String(freight.series), QLatin1String(freight.issued), dayOrNull(freight.paid),
                         worthText(place)));
        }
        for (const char *plate : {"ABC1234", "ABC12340"})
            run(QStringLiteral("INSERT INTO VEICULO (COD_PLACA, DES_VEICULO) VALUES ('%1', 'FURGAO')")
                    .arg(QLatin1String(plate)));
        for (int place = 1; place <= int(std::size(Drives)); ++place)
            run(QStringLiteral("INSERT INTO CONTROLE_KM (COD_PLACA, DATA, KM_INICIAL, KM_FINAL, VLR_LITRO_KM) "
                               "VALUES ('%1', '%2', 1000, 1000 + %3, 1)")
                    .arg(QLatin1String(Drives[place - 1].plate), QLatin1String(Drives[place - 1].day),
                         worthText(place)));
        for (int place = 1; place <= int(std::size(MobileItems)); ++place) {
            const FixtureMobileItem &item = MobileItems[place - 1];
            run(QStringLiteral("INSERT INTO MB_VENDA_CABECALHOS (ID, ID_CLIENTE, DATA_VENDA) VALUES (%1, 100, '%2')")
                    .arg(place)
                    .arg(QLatin1String(item.sold)));
            run(QStringLiteral("INSERT INTO MB_VENDA_DETALHES (ID, ID_VENDA_CABECALHO, ITEM, ID_PRODUTO, QUANTIDADE, "
                               "QTD_ATENDIDA) VALUES (%1, %1, 1, 10, %2, %3)")
                    .arg(place)
                    .arg(worthText(place),
                         QLatin1String(item.served) == QLatin1String("all") ? worthText(place)
                                                                             : QString::fromLatin1(item.served)));
        }
    }

    // The orders with their items, the incoming invoices with theirs and the stock
    // snapshots.
    void insertOrdersAndStock()
    {
        for (int place = 1; place <= int(std::size(Orders)); ++place) {
            const FixtureOrder &order = Orders[place - 1];
            run(QStringLiteral("INSERT INTO PEDIDO_CAB (COD_EMP, COD_PEDIDO, COD_CLIENTE, COD_VENDEDOR, COD_COND_PGTO, "
                               "DAT_CADASTRO, SIT_FATURADO, STA_CANCELADO, ORCAMENTO, VLR_TOTAL_BRUTO) "
                               "VALUES (%1, %2, 100, %3, %4, '%5', '%6', '%7', %8, %9)")
                    .arg(order.company)
                    .arg(order.number)
                    .arg(order.seller)
                    .arg(order.condition)
                    .arg(QLatin1String(order.registered), QLatin1String(order.invoiced),
                         QLatin1String(order.cancelled), QLatin1String(order.quote), worthText(place)));
            run(QStringLiteral("INSERT INTO PEDIDO_ITEM (COD_EMP, COD_PEDIDO, COD_PRODUTO, COD_PROD_EMB, QTD_PEDIDO, "
                               "VLR_PRC_TABELA) VALUES (%1, %2, 10, '1001', 1, %3)")
                    .arg(order.company)
                    .arg(order.number)
                    .arg(worthText(place)));
        }
        for (int place = 1; place <= int(std::size(Incoming)); ++place) {
            const FixtureIncoming &invoice = Incoming[place - 1];
            const QString key = QStringLiteral("%1, %2, '%3', 1").arg(invoice.company).arg(invoice.number).arg(
                QLatin1String(invoice.series));
            run(QStringLiteral("INSERT INTO NOTA_CAB_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, "
                               "DAT_EMISSAO, DAT_ENTRADA, VLR_TOT_NOTA) VALUES (%1, '%2', '%2', %3)")
                    .arg(key, QLatin1String(invoice.entered), worthText(place)));
            run(QStringLiteral("INSERT INTO NOTA_ITENS_ENT (COD_EMP, COD_NOTA_FISCAL, COD_SERIE, COD_FORNECEDOR, "
                               "COD_PRODUTO, QTD_COMPRA, VLR_TOTAL) VALUES (%1, 10, 1, %2)")
                    .arg(key, worthText(place)));
        }
        for (int place = 1; place <= int(std::size(Snapshots)); ++place) {
            const FixtureSnapshot &snapshot = Snapshots[place - 1];
            run(QStringLiteral("INSERT INTO ESTOQUE_DIARIO (DATA, COD_PRODUTO, QTD_ESTOQUE, VLR_CUSTO) "
                               "VALUES ('%1', %2, %3, %4)")
                    .arg(QLatin1String(snapshot.day))
                    .arg(snapshot.product)
                    .arg(snapshot.quantity)
                    .arg(worthText(place)));
        }
    }

    // The places of the rows whose value the dataset's column adds up.
    std::set<int> counted(const QString &dataSetName, const QString &column)
    {
        quorin::data::SimpleDataSet &ds = dataSet(dataSetName);
        qint64 total = 0;
        for (ds.first(); !ds.eof(); ds.next())
            total += ds.fieldByName(column)->asDecimal().toInteger();
        std::set<int> places;
        for (int place = 1; place < 63; ++place) {
            if (total & worth(place))
                places.insert(place);
        }
        if (total < 0)
            places.insert(0);
        return places;
    }
};

TEST_F(ReportDataInclusion, EachDataSetCountsTheInvoicesOfItsRule)
{
    struct Case {
        const char *dataSet;
        const char *column;
        const char *seller; // the window's seller code
        std::set<int> invoices;
    };
    // Sales criterion: 1, 3, 8, 9, 10, 11 (not 2, 4, 5, 6, 7, nor the cancelled 20 to 23).
    // Series 01/OC leaves out 8;
    // the order-item match leaves out 9 and 11; seller 7 leaves out 10. 12 and 13, on the
    // period's first and last day, and 16 and 17, invoice 1's number in series OC and in
    // company 2, count wherever 1 does; 14, 15, 18 and 19, a day outside each end, never.
    const Case cases[] = {
        {"sdsvndcliente", "TOTNOTA", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdsvndclieprod", "TOTITEM", "", {1, 3, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndclieprodAgrup", "TOTITEM", "", {1, 3, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndclieprodvend", "TOTITEM", "7", {1, 3, 9, 11, 12, 13, 16, 17}},
        {"sdsvndvendedor", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndlinha", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsRelvndforn", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndcidsinte", "TOTNOTA", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndtipsint", "TOTNOTA", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsVndSinteticoRegiao", "TOTITEM", "", {1, 3, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsVndAnaliticoRegiao", "TOTITEM", "", {1, 3, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndprzmd", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndprzmdvend", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndprzmdclie", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvndclienvend", "TOTNOTA", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdsvndclievendanalitico", "TOTNOTA", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdsvndclievendanalitico", "TOTNOTA", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndprodutosvend", "TOTVND", "7", {1, 3, 8, 12, 13, 16, 17}},
        {"sdsvndprodutosvend", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdscomvend", "VNDTOT", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdscomvndcliente", "VNDTOT", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdscomvndforn", "VNDTOT", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdscomvndclieprod", "VNDTOT", "7", {1, 3, 8, 9, 11, 12, 13, 16, 17}},
        {"sdscomvndclieprod", "VNDTOT", "71", {10}},
        {"sdsComissaoPedido", "VLR_TOT_NOTA", "", {1, 3, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsComissaoPedido", "VLR_TOT_NOTA", "71", {10}},
        // What was received in the period, whatever the invoice.
        {"sdsComissaoLiquidez", "VLR_RECEBIDO", "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 20, 21}},
        {"sdsComissaoLiquidez", "VLR_RECEBIDO", "7", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16, 17, 20, 21}},
        {"sdsvlrmedioprod", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsvlrmedioprod", "TOTVND", "7", {1, 3, 8, 12, 13, 16, 17}},
        {"sdscmv", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsCmvCliente", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        {"sdsCmvVend", "TOTVND", "", {1, 3, 8, 10, 12, 13, 16, 17}},
        // The item's cancellation flag instead of the invoice's.
        {"sdsvndvendprod", "TOTVND", "", {1, 2, 8, 10, 12, 13, 16, 17}},
        {"sdsvndprodclie", "TOTVND", "", {1, 2, 8, 10, 12, 13, 16, 17}},
        // Bonus: sale type 2, or 5 with a bonus condition (5 and 6 lie on the period's ends).
        {"sdsBoni", "TOTNOTA", "", {5, 6}},
        {"sdsBoniProd", "TOTVND", "", {5, 6}},
        {"sdsBoniProd", "TOTVND", "71", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataSet) + " seller '" + c.seller + "'");
        const reportdata::ReportDataSetRow *row = &rowOf(c.dataSet);
        FilterWindowStandIn window(row->window);
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        for (const char *control : {"DBEdit1", "dbedtCodVend", "edt_codvendedor"})
            window.setText(control, QString::fromLatin1(c.seller));
        if (row->window == "frm_vndvendedorprod")
            window.setText("DBEdit1", "10");
        openForReport(row->connection);
        EXPECT_EQ(counted(c.dataSet, c.column), c.invoices);
    }
}

TEST_F(ReportDataInclusion, TheCustomerCityAndNetworkFiltersTakeTheirCodesWhole)
{
    run("INSERT INTO CIDADE (COD_CIDADE, DES_NOME, COD_UF) VALUES (11, 'ITU', 'SP')");
    run("INSERT INTO CLIENTE (COD_EMP, COD_CLIENTE, NOM_RAZAO_SOCIAL, COD_CIDADE, COD_REDE) "
        "VALUES (1, 1000, 'HOSPITAL B', 11, 11)");
    run("UPDATE NOTA_CAB SET COD_CLIENTE = 1000 WHERE COD_NOTA_FISCAL = 3");
    struct Case {
        const char *dataSet;
        const char *window;
        const char *first;
        const char *second;
        const char *column;
        std::set<int> invoices;
    };
    const Case cases[] = {
        {"sdsvndcidade", "frm_vnd_cidade", "1", "", "TOTNOTA", {1, 8, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsvndcidade", "frm_vnd_cidade", "11", "", "TOTNOTA", {3}},
        {"sdsVendaRede", "frm_venda_redes", "1", "1", "TOTNOTA", {1, 8, 9, 10, 11, 12, 13, 16}},
        {"sdsVendaRede", "frm_venda_redes", "2", "1", "TOTNOTA", {17}},
        {"sdsVendaRede", "frm_venda_redes", "1", "11", "TOTNOTA", {3}},
        {"sdsVndClieProdIndividual", "frm_rel_VndClieProdIndividual", "100", "", "TOTITEM",
         {1, 9, 10, 11, 12, 13, 16, 17}},
        {"sdsVndClieProdIndividual", "frm_rel_VndClieProdIndividual", "1000", "", "TOTITEM", {3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dataSet) + " " + c.first + "/" + c.second);
        FilterWindowStandIn window(QString::fromLatin1(c.window));
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        window.setText("DBEdit1", QString::fromLatin1(c.first));
        window.setText("DBEdit2", QString::fromLatin1(c.second));
        dataSet(c.dataSet).close();
        dataSet(c.dataSet).open();
        EXPECT_EQ(counted(c.dataSet, c.column), c.invoices);
    }
}

TEST_F(ReportDataInclusion, EachStockLogisticsAndOrderDataSetCountsTheRowsOfItsRule)
{
    struct Case {
        const char *dataSet;
        QList<QPair<const char *, const char *>> typed; // control, text
        const char *column;
        std::set<int> rows; // places in the list the dataset reads
    };
    // Invoices on load 50: all but 7 (load 51); valid ones: all but 2 and 20 to 23.
    const std::set<int> validOnLoad50 = {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const Case cases[] = {
        // Freights: open ones issued in the period, or those paid in it.
        {"sdsRelFrete", {}, "VLR_FRETE", {1, 2, 3, 10}},
        {"sdsRelFretesPagos", {}, "VLR_FRETE", {6, 7, 11}},
        {"sdsRelKmRodado", {{"DBEdit1", "ABC1234"}}, "KM_RODADO", {1, 2, 3}},
        // Loads: valid invoices of any day; the label of a number in any company.
        {"sdsRomaneio", {{"edtCarga", "50"}}, "TOTAL", validOnLoad50},
        {"sdsRomaneio", {{"edtCarga", "51"}}, "TOTAL", {7}},
        {"sdsRomaneioNew", {{"edtCarga", "50"}, {"SerieRomaneio", "01"}}, "VLR_TITULO",
         {1, 3, 4, 5, 6, 9, 11, 12, 13, 14, 15, 17, 18, 19}},
        {"sdsRomaneioNew", {{"edtCarga", "50"}, {"SerieRomaneio", "OC"}}, "VLR_TITULO", {10, 16}},
        {"sdsRelCargas", {{"DBEdtCodEnt", "1"}}, "VLR_TOT_NOTA",
         {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 16, 17, 20, 21}},
        {"sdsRelCargas", {{"DBEdtCodEnt", "2"}}, "VLR_TOT_NOTA", {7}},
        {"sdsEtqDespacho", {{"edtQtdVol", "2"}, {"edtCarga", "1"}, {"edtCS", "01"}}, "NUMVOL", {1, 17}},
        {"sdsEtqDespacho", {{"edtQtdVol", "1"}, {"edtCarga", "1"}, {"edtCS", "OC"}}, "NUMVOL", {16}},
        {"sdsEtqDespacho", {{"edtQtdVol", "2"}, {"edtCarga", "2"}, {"edtCS", "01"}}, "NUMVOL", {}},
        {"sdsEtqDespacho", {{"edtQtdVol", "2"}, {"edtCarga", "2"}, {"edtCS", "OC"}}, "NUMVOL", {}},
        {"sdsNotasRemessa", {{"DBEdit1", "50"}}, "TOT_NOTA", validOnLoad50},
        {"sdsNotasRemessa", {{"DBEdit1", "51"}}, "TOT_NOTA", {7}},
        {"sdsCortesPedMb", {}, "QUANTIDADE", {1, 3, 4, 5}},
        // Orders, as places in their own list.
        {"sdsPedidos", {}, "VLR_TOTAL_BRUTO", {1, 2, 3, 7, 9, 12, 13, 17, 18}},
        {"sdsPedidos", {{"DBEdit1", "7"}}, "VLR_TOTAL_BRUTO", {1, 2, 3, 7, 9, 13, 17, 18}},
        {"sdsPedidos", {{"DBLookupComboBox1", "BR"}}, "VLR_TOTAL_BRUTO", {12}},
        {"sdsOrcAbertos", {}, "VLR_TOTAL_BRUTO", {8, 14}},
        {"sdsPedidosAberto", {}, "VLR_TOTAL_BRUTO", {1, 2, 3, 4, 5, 9, 12, 13, 17, 18}},
        {"sdsPedidoAbertoProd", {}, "VLR_TOT_ITEM", {1, 2, 3, 4, 5, 9, 12, 13, 17, 18}},
        // Fiscal lists.
        {"sdsNFCanceladas", {}, "VLR_TOT_NOTA", {2, 20, 21}},
        {"sdsNotasEntradas", {}, "VLR_TOT_NOTA", {1, 2, 3, 6, 7}},
        {"sdsEspelhoNFEnt", {{"edtNumNf", "500"}, {"edtSerie", "1"}, {"dbedtForn", "1"}}, "VLR_TOTAL", {1}},
        {"sdsEspelhoNFEnt", {{"edtNumNf", "500"}, {"edtSerie", "2"}, {"dbedtForn", "1"}}, "VLR_TOTAL", {6}},
        // Exchanges: valid invoices of the condition with an order-item match, any sale type.
        {"sdsreltroca", {{"DBEdtCodcond", "1"}}, "TOTVND", {1, 3, 5, 7, 8, 10, 12, 13, 16, 17}},
        {"sdsreltroca", {{"DBEdtCodcond", "3"}}, "TOTVND", {4}},
        {"sdsRelTrocaSint", {{"DBEdtCodcond", "1"}}, "TOTVND", {1, 3, 5, 7, 8, 10, 12, 13, 16, 17}},
        {"sdsSugCompras", {{"DBEdit1", "1"}, {"edtDiasVenda", "30"}, {"edtQtdDiasEst", "30"}}, "TOTVND",
         {1, 3, 8, 10, 12, 13, 16, 17}},
        // Stock at a date: the first snapshot after the last one on or before it, above 0.
        {"sdsPosicaoEst", {{"DateTimePicker1", "2026-02-28"}}, "VLR_CUSTO", {}},
        {"sdsPosicaoEst", {{"DateTimePicker1", "2026-03-01"}}, "VLR_CUSTO", {2}},
        {"sdsPosicaoEst", {{"DateTimePicker1", "2026-03-30"}}, "VLR_CUSTO", {2}},
        {"sdsPosicaoEst", {{"DateTimePicker1", "2026-03-31"}}, "VLR_CUSTO", {5}},
        {"sdsPosicaoEst", {{"DateTimePicker1", "2026-04-01"}}, "VLR_CUSTO", {}},
    };
    for (const Case &c : cases) {
        std::string typed;
        for (const auto &[control, text] : c.typed)
            typed += std::string(" ") + control + "=" + text;
        SCOPED_TRACE(c.dataSet + typed);
        const reportdata::ReportDataSetRow *row = findRowOf(c.dataSet);
        if (!row) { // a report of the menu, with no window
            dataSet(c.dataSet).close();
            dataSet(c.dataSet).open();
            EXPECT_EQ(counted(c.dataSet, c.column), c.rows);
            continue;
        }
        FilterWindowStandIn window(row->window);
        window.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        window.chooseItem("RadioGroup1", 0);
        for (const auto &[control, text] : c.typed)
            window.setText(control, QString::fromLatin1(text));
        openForReport(row->connection);
        EXPECT_EQ(counted(c.dataSet, c.column), c.rows);
    }
}
