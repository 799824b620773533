/*
 * Writes the blocks in file order through one SpedLines, whose running counts feed every closing
 * line, so the order of the calls in write decides each count. Block 0 takes the identification
 * and the register rows, and block C takes the invoices with their details. Block H holds the
 * inventory only when it is chosen, block K holds the stock, and block 9 lists one 9900 line per
 * register in Summaries before its own closing counts. Notice receives some row counts before
 * their registers are written.
 */
#include "fiscal/sped/SpedWriter.h"

#include "fiscal/sped/SpedCodes.h"
#include "fiscal/sped/SpedFields.h"
#include "fiscal/sped/SpedLayouts.h"
#include "fiscal/sped/SpedLines.h"

namespace quorin::sped {

namespace {

const QString ZeroMoney = QStringLiteral("0,00");
const QString NoPhone = QStringLiteral("00000000000");

// The registers block 9 counts, in the order of its 9900 lines.
struct Summary {
    const char *reg;
    // Entries marked inventoryOnly are listed only when options.blocoH is set.
    bool inventoryOnly = false;
};

// A listed register with no lines still gets a 9900 line with count 0, because the count of an
// unseen register is zero.
constexpr Summary Summaries[] = {
    {"0000"}, {"0001"}, {"0005"}, {"0100"}, {"0150"}, {"0190"}, {"0200"}, {"0400"},
    {"0450"}, {"0990"}, {"B001"}, {"C001"}, {"C100"}, {"C170"}, {"C190"}, {"B990"},
    {"C990"}, {"D001"}, {"D990"}, {"E001"}, {"E100"}, {"E110"}, {"E990"}, {"G001"},
    {"G990"}, {"H001"}, {"H005", true}, {"H010", true}, {"H990"}, {"K001"}, {"K100"},
    {"K200"}, {"K990"}, {"1001"}, {"1010"}, {"1990"}, {"9001"}, {"9900"}, {"9990"},
    {"9999"},
};

void writeRows(SpedLines &out, const Layout &layout, const RowSet &rows)
{
    for (const RowSet::Row row : rows)
        out.write(layout.reg, layout.format(row));
}

// The block's closing line counts every line of the block, itself included.
void closeBlock(SpedLines &out, QChar block)
{
    // With three C lines already written, this writes "|C990|4|".
    out.write(QString(block) + QStringLiteral("990"), {QString::number(out.blockLines(block) + 1)});
}

QString indicator(bool withData)
{
    // "0" when the block has data, "1" when it has none.
    return withData ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace

SpedWriter::SpedWriter(const SpedIdentification &identification, Notice notice)
    : m_id(identification), m_notice(std::move(notice))
{
}

void SpedWriter::write(const SpedOptions &options, const SpedData &data, WholeFile &file) const
{
    SpedLines out(file);
    block0(options, data, out);
    // Block B is always empty: B001 marks no data and B990 then counts 2.
    out.write(QStringLiteral("B001"), {indicator(false)});
    closeBlock(out, QLatin1Char('B'));
    blockC(data, out);
    blocksDtoG(options, out);
    blockH(options, data, out);
    blockK(options, data, out);
    blocks1And9(options, out);
    // Lines below the flush size are still in the buffer here, and without this call they would
    // never reach the file.
    out.flush();
}

void SpedWriter::block0(const SpedOptions &options, const SpedData &data, SpedLines &out) const
{
    const auto &tp = m_id.contribuinte;
    const auto &ac = m_id.contabilista;
    out.write(QStringLiteral("0000"),
              {QStringLiteral("014"), QStringLiteral("0"), field::date(options.dtInicial),
               field::date(options.dtFinal), tp.nome, tp.cnpj, QString(), tp.uf, tp.ie,
               tp.codMunicipio, QStringLiteral("ISENTO"), QString(), QStringLiteral("A"),
               QStringLiteral("1")});
    out.write(QStringLiteral("0001"), {indicator(true)});
    out.write(QStringLiteral("0005"), {tp.fantasia, tp.cep, tp.endereco, tp.numero, tp.complemento,
                                       tp.bairro, NoPhone, NoPhone, QString()});
    out.write(QStringLiteral("0100"), {ac.nome, ac.cpf, ac.crc, ac.cnpj, ac.cep, ac.endereco,
                                       ac.numero, QString(), ac.bairro, NoPhone, NoPhone, ac.email,
                                       ac.codMunicipio});

    const Layout participant = layouts::participant();
    // Both participant sets share one layout and are written one after the other.
    writeRows(out, participant, data.reg150);
    writeRows(out, participant, data.reg150F);
    writeRows(out, layouts::unit(), data.reg190);

    const Layout item = layouts::item();
    // Each notice gives a bare count before the rows it counts. reg200Named gets no notice.
    m_notice(QString::number(data.reg200.size()));
    writeRows(out, item, data.reg200);
    m_notice(QString::number(data.reg200K.size()));
    writeRows(out, item, data.reg200K);
    writeRows(out, item, data.reg200Named);

    writeRows(out, layouts::nature(), data.reg400);
    out.write(QStringLiteral("0450"), {QStringLiteral("0001"), QStringLiteral("INFORMACAO COMPLEMENTAR")});
    closeBlock(out, QLatin1Char('0'));
}

void SpedWriter::blockC(const SpedData &data, SpedLines &out) const
{
    out.write(QStringLiteral("C001"), {indicator(true)});

    // Each invoice: its C100 by situation (none for an unknown one), then its details.
    const auto writeInvoices = [&out](const RowSet &invoices, Direction direction,
                                      const std::vector<std::pair<Layout, const InvoiceRows *>> &details) {
        const Layout regular = layouts::invoice(direction);
        // One pair of C100 layouts per direction, built once for all invoices.
        const Layout cancelled = layouts::cancelledInvoice(direction);
        for (const RowSet::Row invoice : invoices) {
            const QString situation = field::text(invoice[QStringLiteral("COD_SIT")]);
            if (situation == codes::Cancelled)
                out.write(cancelled.reg, cancelled.format(invoice));
            else if (situation == codes::Regular)
                out.write(regular.reg, regular.format(invoice));
            // Details follow their invoice in the listed order, so an incoming invoice writes its
            // C170 lines before its C190 lines.
            for (const auto &[layout, rows] : details)
                writeRows(out, layout, rows->of(invoice));
        }
    };
    // Outgoing invoices carry only totals, while incoming ones carry items and totals.
    writeInvoices(data.regC100, Direction::Outgoing, {{layouts::outgoingTotal(), &data.regC190}});
    writeInvoices(data.regEntC100, Direction::Incoming,
                  {{layouts::incomingItem(), &data.regEntC170},
                   {layouts::incomingTotal(), &data.regEntC190}});
    closeBlock(out, QLatin1Char('C'));
}

void SpedWriter::blocksDtoG(const SpedOptions &options, SpedLines &out) const
{
    out.write(QStringLiteral("D001"), {indicator(false)});
    closeBlock(out, QLatin1Char('D'));

    out.write(QStringLiteral("E001"), {indicator(true)});
    out.write(QStringLiteral("E100"), {field::date(options.dtInicial), field::date(options.dtFinal)});
    // A zero assessment: the fourteen values from the total debits to the special debits.
    out.write(QStringLiteral("E110"), QStringList(14, ZeroMoney));
    closeBlock(out, QLatin1Char('E'));

    out.write(QStringLiteral("G001"), {indicator(false)});
    closeBlock(out, QLatin1Char('G'));
}

void SpedWriter::blockH(const SpedOptions &options, const SpedData &data, SpedLines &out) const
{
    out.write(QStringLiteral("H001"), {indicator(options.blocoH)});
    // Without blocoH, only H001 with the no-data indicator and an H990 of 2 are written.
    if (options.blocoH) {
        // The inventory's value is the sum of its items' values as their lines write them.
        data::Decimal total;
        // H005 comes before the H010 lines, so the total needs its own pass over the rows first.
        for (const RowSet::Row item : data.regH010)
            total = total + field::moneyAmount(item[QStringLiteral("TOT_ITEM")]);
        out.write(QStringLiteral("H005"), {field::date(options.dtInventario),
                                           field::money(QVariant::fromValue(total)), QStringLiteral("01")});
        writeRows(out, layouts::inventoryItem(), data.regH010);
    }
    closeBlock(out, QLatin1Char('H'));
}

void SpedWriter::blockK(const SpedOptions &options, const SpedData &data, SpedLines &out) const
{
    out.write(QStringLiteral("K001"), {indicator(true)});
    out.write(QStringLiteral("K100"), {field::date(options.dtInicial), field::date(options.dtFinal)});
    m_notice(QString::number(data.regK200.size()));
    // Each stock row is formed with the period's final date.
    writeRows(out, layouts::stock(options.dtFinal), data.regK200);
    closeBlock(out, QLatin1Char('K'));
}

void SpedWriter::blocks1And9(const SpedOptions &options, SpedLines &out) const
{
    out.write(QStringLiteral("1001"), {indicator(true)});
    out.write(QStringLiteral("1010"), QStringList(13, QStringLiteral("N")));
    closeBlock(out, QLatin1Char('1'));

    out.write(QStringLiteral("9001"), {indicator(true)});
    QStringList summarised;
    for (const Summary &s : Summaries) {
        if (!s.inventoryOnly || options.blocoH)
            summarised << QLatin1String(s.reg);
    }
    for (const QString &reg : summarised) {
        // Registers already written report their own counts.
        int lines = out.count(reg);
        // The 9900, 9990 and 9999 lines are not all written yet, so their counts are set here.
        // With blocoH off the list has 38 registers, so the 9900 entry reads 38.
        if (reg == QLatin1String("9900"))
            lines = int(summarised.size());
        else if (reg == QLatin1String("9990") || reg == QLatin1String("9999"))
            lines = 1;
        out.write(QStringLiteral("9900"), {reg, QString::number(lines)});
    }
    // Block 9's count takes in this line and the 9999 line still to come.
    out.write(QStringLiteral("9990"), {QString::number(out.blockLines(QLatin1Char('9')) + 2)});
    // The file's total counts every line so far plus this last one.
    out.write(QStringLiteral("9999"), {QString::number(out.total() + 1)});
}

} // namespace quorin::sped
