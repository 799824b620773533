/*
 * Describes the records of the fiscal file as Layouts. Each Layout has a record name, a list of
 * named fields and, optionally, a subject function that names the row in messages. Each field
 * holds a function that turns a query row into that field's text; the field kinds here wrap the
 * formats of SpedFields around one column name, and format() runs each field in order over a row.
 * Number kinds refuse a negative result by throwing a private NegativeNumber. format() turns that
 * into a UserError naming the record, the field and the invoice or product, so a bad row stops the
 * file.
 */
#include "fiscal/sped/SpedLayouts.h"

#include "fiscal/sped/SpedCodes.h"
#include "fiscal/sped/SpedFields.h"
#include "platform/core/AbortError.h"
#include "shell/unt_auxiliar.h"

namespace quorin::sped {

namespace {

// A number the file would write with a minus sign, which the validator refuses; the
// layout that meets it names the record.
struct NegativeNumber {
    // The text as it would have been written, minus sign included, for the message.
    QString text;
};

QString unsignedNumber(const QString &text)
{
    if (text.startsWith(QLatin1Char('-')))
        throw NegativeNumber{text};
    return text;
}

} // namespace

// Fields are formatted in declaration order, giving one text per field in the order the record
// writes them.
QStringList Layout::format(const RowSet::Row &row) const
{
    QStringList texts;
    texts.reserve(qsizetype(fields.size()));
    for (const Field &f : fields) {
        // Only number kinds throw NegativeNumber, and every layout that uses a number kind has a
        // subject. participant, unit, item and nature have no subject and use no such kind, so
        // subject is never called on them here.
        try {
            texts << f.value(row);
        } catch (const NegativeNumber &negative) {
            throw UserError(QStringLiteral("%1: o campo %2 do registro %3 seria negativo (%4), o que o arquivo "
                                           "não aceita; corrija o valor e gere o arquivo de novo.")
                                .arg(subject(row), QLatin1String(f.name), reg, negative.text));
        }
    }
    return texts;
}

namespace layouts {

namespace {

// Field kinds, each reading one column of the row.
FieldValue literal(const QString &text)
{
    // The text is captured by value, so the field gives the same text for every row.
    return [text](const RowSet::Row &) { return text; };
}
FieldValue empty()
{
    return literal(QString());
}
FieldValue text(const QString &column)
{
    // Each column kind captures its column name by value and reads the row only when format()
    // calls it.
    return [column](const RowSet::Row &r) { return field::text(r[column]); };
}
FieldValue digits(const QString &column)
{
    return [column](const RowSet::Row &r) { return field::digits(r[column]); };
}
FieldValue date(const QString &column)
{
    return [column](const RowSet::Row &r) { return field::date(r[column]); };
}
FieldValue integer(const QString &column)
{
    return [column](const RowSet::Row &r) { return field::integer(r[column]); };
}
// The number kinds: a file's number is never negative.
FieldValue money(const QString &column)
{
    // The minus check runs on the finished text, after rounding.
    return [column](const RowSet::Row &r) { return unsignedNumber(field::money(r[column])); };
}
FieldValue fixed(const QString &column, int decimals)
{
    return [column, decimals](const RowSet::Row &r) { return unsignedNumber(field::fixed(r[column], decimals)); };
}
FieldValue stockQuantity(const QString &column)
{
    // stockQuantity already writes a negative zero as "0", so only a stock that is really negative
    // is refused.
    return [column](const RowSet::Row &r) { return unsignedNumber(field::stockQuantity(r[column])); };
}
// A base above the operation's value reduces nothing: a reduction below zero is zero.
FieldValue reduction(const QString &column)
{
    return [column](const RowSet::Row &r) {
        const QVariant value = r[column];
        // A negative value is written as a missing one would be. This kind does not wrap
        // unsignedNumber, so it never throws NegativeNumber, though a text that is not a number
        // still stops the file inside field::decimal.
        return field::money(field::decimal(value).isNegative() ? QVariant() : value);
    };
}

// Who a record is about, for the messages that name it.
FieldValue invoiceSubject(Direction direction)
{
    // An outgoing note is named by its number alone. An incoming note also names its supplier
    // code, e.g. "Nota de entrada 15 do fornecedor 7".
    if (direction == Direction::Outgoing)
        return [](const RowSet::Row &r) {
            return QStringLiteral("Nota fiscal %1").arg(field::integer(r[QStringLiteral("COD_NOTA_FISCAL")]));
        };
    return [](const RowSet::Row &r) {
        return QStringLiteral("Nota de entrada %1 do fornecedor %2")
            .arg(field::integer(r[QStringLiteral("COD_NOTA_FISCAL")]),
                 field::integer(r[QStringLiteral("COD_FORNECEDOR")]));
    };
}
FieldValue productSubject()
{
    return [](const RowSet::Row &r) {
        return QStringLiteral("Produto %1").arg(field::integer(r[QStringLiteral("COD_PRODUTO")]));
    };
}

const QString ZeroMoney = QStringLiteral("0,00");

// A CNPJ (14 digits) or a CPF (11 digits) from the one document column.
FieldValue documentDigits(const QString &column, int length)
{
    return [column, length](const RowSet::Row &r) {
        const QString d = field::digits(r[column]);
        // The same column fills both fields, and the digit count picks one: 14 digits fill CNPJ
        // and leave CPF empty, 11 digits do the reverse, and any other count leaves both empty.
        return d.size() == length ? d : QString();
    };
}

// A bar code shorter than 8 stored characters is left out.
FieldValue barCode(const QString &column)
{
    return [column](const RowSet::Row &r) {
        const QVariant stored = r[column];
        // The length is taken from the stored text before cleaning, so blanks count toward the 8.
        return stored.toString().size() >= 8 ? field::text(stored) : QString();
    };
}

// The PIS and COFINS situation of an incoming item, two digits at least.
FieldValue contributionCst(const QString &column, const QString &tax)
{
    return [column, tax](const RowSet::Row &r) {
        bool ok = false;
        // The cleaned text must parse as a whole number. An empty column fails too and stops the
        // file with the invoice, product and tax named.
        const qlonglong code = field::text(r[column]).toLongLong(&ok);
        if (!ok)
            throw UserError(QStringLiteral("Nota de entrada %1, produto %2: a situação tributária "
                                           "do %3 (SITTRIBPISCOFINS) está vazia ou não é um número.")
                                .arg(field::integer(r[QStringLiteral("COD_NOTA_FISCAL")]),
                                     field::integer(r[QStringLiteral("COD_PRODUTO")]), tax));
        return zeros_esquerda(code, 2);
    };
}

FieldValue outgoingTotalCst()
{
    return [](const RowSet::Row &r) {
        const QString stored = field::text(r[QStringLiteral("COD_CTF")]);
        bool ok = false;
        // The argument is evaluated first, so ok is set before the check. When the text is not a
        // number, the code 0 is still looked up, but the ok test rejects it either way.
        const std::optional<QString> cst = codes::outgoingTotalCst(stored.toLongLong(&ok));
        // Both a text that does not parse and a number that codes::outgoingTotalCst maps to
        // nothing stop the file, naming the invoice and its CFOP.
        if (!ok || !cst)
            throw UserError(QStringLiteral("Nota fiscal %1: os itens do CFOP %2 têm a situação "
                                           "tributária (COD_CTF) \"%3\", que não é um código de "
                                           "três dígitos.")
                                .arg(field::integer(r[QStringLiteral("COD_NOTA_FISCAL")]),
                                     field::text(r[QStringLiteral("COD_CFOP")]), stored));
        return *cst;
    };
}

// C190: the same fields in both directions but the ICMS situation.
Layout total(Direction direction, FieldValue cst)
{
    // Only the situation column differs by direction. The ST fields are always written as zero and
    // COD_OBS as empty.
    return {QStringLiteral("C190"),
            {
                {"CST_ICMS", std::move(cst)},
                {"CFOP", text(QStringLiteral("COD_CFOP"))},
                {"ALIQ_ICMS", money(QStringLiteral("ALQ_ICMS"))},
                {"VL_OPR", money(QStringLiteral("VL_OPR"))},
                {"VL_BC_ICMS", money(QStringLiteral("VLR_BASE_ICMS"))},
                {"VL_ICMS", money(QStringLiteral("VLR_ICMS"))},
                {"VL_BC_ICMS_ST", literal(ZeroMoney)},
                {"VL_ICMS_ST", literal(ZeroMoney)},
                {"VL_RED_BC", reduction(QStringLiteral("VL_RED_BC"))},
                {"VL_IPI", money(QStringLiteral("VLR_IPI"))},
                {"COD_OBS", empty()},
            },
            invoiceSubject(direction)};
}

QString issuer(Direction direction)
{
    return direction == Direction::Outgoing ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace

// The address number is not read from the row: every participant gets the literal "SN".
Layout participant()
{
    return {QStringLiteral("0150"),
            {
                {"COD_PART", text(QStringLiteral("CODIGO"))},
                {"NOME", text(QStringLiteral("NOM_RAZAO_SOCIAL"))},
                {"COD_PAIS", literal(QStringLiteral("01058"))},
                {"CNPJ", documentDigits(QStringLiteral("COD_CNPJ_CIC"), 14)},
                {"CPF", documentDigits(QStringLiteral("COD_CNPJ_CIC"), 11)},
                {"IE", digits(QStringLiteral("COD_INSC_ESTADUAL"))},
                {"COD_MUN", digits(QStringLiteral("COD_IBGE"))},
                {"SUFRAMA", empty()},
                {"END", text(QStringLiteral("DES_ENDERECO"))},
                {"NUM", literal(QStringLiteral("SN"))},
                {"COMPL", text(QStringLiteral("DES_COMPLEMENTO_ENDERECO"))},
                {"BAIRRO", text(QStringLiteral("DES_BAIRRO"))},
            }};
}

Layout unit()
{
    return {QStringLiteral("0190"),
            {
                {"UNID", text(QStringLiteral("CODEMB"))},
                {"DESCR", text(QStringLiteral("DESEMB"))},
            }};
}

Layout item()
{
    // UNID_INV reads the same CODEMB column that unit() writes as UNID.
    return {QStringLiteral("0200"),
            {
                {"COD_ITEM", integer(QStringLiteral("COD_PRODUTO"))},
                {"DESCR_ITEM", text(QStringLiteral("DES_PRODUTO"))},
                {"COD_BARRA", barCode(QStringLiteral("COD_BARRA"))},
                {"COD_ANT_ITEM", empty()},
                {"UNID_INV", text(QStringLiteral("CODEMB"))},
                {"TIPO_ITEM", text(QStringLiteral("TPPROD"))},
                {"COD_NCM", text(QStringLiteral("NCM"))},
                {"EX_IPI", empty()},
                {"COD_GEN", empty()},
                {"COD_LST", empty()},
                {"ALIQ_ICMS", literal(ZeroMoney)},
                {"CEST", empty()},
            }};
}

Layout nature()
{
    return {QStringLiteral("0400"),
            {
                {"COD_NAT", integer(QStringLiteral("COD_TIP_VENDA"))},
                {"DESCR_NAT", text(QStringLiteral("DES_TIP"))},
            }};
}

Layout invoice(Direction direction)
{
    // Outgoing invoices write their issue date in both DT_DOC and DT_E_S, while incoming ones
    // write the entry date in DT_E_S.
    const QString entryDate = direction == Direction::Outgoing ? QStringLiteral("DAT_EMISSAO")
                                                               : QStringLiteral("DAT_ENTRADA");
    return {QStringLiteral("C100"),
            {
                {"IND_OPER", text(QStringLiteral("IND_OPER"))},
                {"IND_EMIT", literal(issuer(direction))},
                {"COD_PART", text(QStringLiteral("CODIGO"))},
                {"COD_MOD", literal(QStringLiteral("55"))},
                {"COD_SIT", text(QStringLiteral("COD_SIT"))},
                {"SER", text(QStringLiteral("COD_SERIE"))},
                {"NUM_DOC", integer(QStringLiteral("COD_NOTA_FISCAL"))},
                {"CHV_NFE", text(QStringLiteral("CHAVE_NFE"))},
                {"DT_DOC", date(QStringLiteral("DAT_EMISSAO"))},
                {"DT_E_S", date(entryDate)},
                {"VL_DOC", money(QStringLiteral("VLR_TOT_NOTA"))},
                {"IND_PGTO", literal(QStringLiteral("2"))},
                {"VL_DESC", literal(ZeroMoney)},
                {"VL_ABAT_NT", literal(ZeroMoney)},
                {"VL_MERC", money(QStringLiteral("VLR_TOT_MERC"))},
                {"IND_FRT", integer(QStringLiteral("FRETE"))},
                {"VL_FRT", money(QStringLiteral("VLR_FRETE"))},
                {"VL_SEG", literal(ZeroMoney)},
                {"VL_OUT_DA", money(QStringLiteral("VLR_OUTRAS_DESP"))},
                {"VL_BC_ICMS", money(QStringLiteral("VLR_BASE_ICMS"))},
                {"VL_ICMS", money(QStringLiteral("VLR_ICMS"))},
                {"VL_BC_ICMS_ST", literal(ZeroMoney)},
                {"VL_ICMS_ST", literal(ZeroMoney)},
                {"VL_IPI", money(QStringLiteral("VLR_IPI"))},
                {"VL_PIS", money(QStringLiteral("VLR_PIS"))},
                {"VL_COFINS", money(QStringLiteral("VLR_COFINS"))},
                {"VL_PIS_ST", literal(ZeroMoney)},
                {"VL_COFINS_ST", literal(ZeroMoney)},
            },
            invoiceSubject(direction)};
}

Layout cancelledInvoice(Direction direction)
{
    // A cancelled invoice keeps its identification only: no participant, and every
    // field from the document date on is empty.
    static const QStringList kept = {"IND_OPER", "IND_EMIT", "COD_MOD", "COD_SIT",
                                     "SER",      "NUM_DOC",  "CHV_NFE"};
    // Starting from the full layout keeps the kept fields, the record name and the subject the
    // same as for a valid invoice in that direction.
    Layout layout = invoice(direction);
    for (Field &f : layout.fields) {
        // Fields are matched by name. Every other field, COD_PART and the amounts included, gets
        // the empty kind, so a cancelled note never throws NegativeNumber.
        if (!kept.contains(QLatin1String(f.name)))
            f.value = empty();
    }
    return layout;
}

Layout incomingItem()
{
    // NUM_ITEM is the row's index plus one, so index 0 writes 1. QTD is held to 4 decimals and
    // then written with 5: 2.123456 becomes 2.1235 and then 2,12350.
    return {QStringLiteral("C170"),
            {
                {"NUM_ITEM", [](const RowSet::Row &r) { return QString::number(r.index() + 1); }},
                {"COD_ITEM", integer(QStringLiteral("COD_PRODUTO"))},
                {"DESCR_COMPL", text(QStringLiteral("DES_PRODUTO"))},
                {"QTD", fixed(QStringLiteral("QTD_COMPRA"), 5)},
                {"UNID", text(QStringLiteral("UNID"))},
                {"VL_ITEM", money(QStringLiteral("VL_ITEM"))},
                {"VL_DESC", money(QStringLiteral("VL_DESC"))},
                {"IND_MOV", integer(QStringLiteral("IND_MOV"))},
                {"CST_ICMS", text(QStringLiteral("CST_ICMS"))},
                {"CFOP", text(QStringLiteral("COD_CFOP"))},
                {"COD_NAT", empty()},
                {"VL_BC_ICMS", money(QStringLiteral("VLR_BASE_ICMS"))},
                {"ALIQ_ICMS", money(QStringLiteral("ALQ_ICMS"))},
                {"VL_ICMS", money(QStringLiteral("VLR_ICMS"))},
                {"VL_BC_ICMS_ST", money(QStringLiteral("VL_BC_ICMS_ST"))},
                {"ALIQ_ST", money(QStringLiteral("ALIQ_ST"))},
                {"VL_ICMS_ST", money(QStringLiteral("VL_ICMS_ST"))},
                {"IND_APUR", integer(QStringLiteral("IND_APUR"))},
                {"CST_IPI", text(QStringLiteral("CST_IPI"))},
                {"COD_ENQ", empty()},
                {"VL_BC_IPI", money(QStringLiteral("VL_BC_IPI"))},
                {"ALIQ_IPI", money(QStringLiteral("ALIQ_IPI"))},
                {"VL_IPI", money(QStringLiteral("VL_IPI"))},
                {"CST_PIS", contributionCst(QStringLiteral("CST_PIS"), QStringLiteral("PIS"))},
                {"VL_BC_PIS", money(QStringLiteral("VL_BC_PIS"))},
                {"ALIQ_PIS", fixed(QStringLiteral("ALIQ_PIS"), 4)},
                {"QUANT_BC_PIS", fixed(QStringLiteral("QUANT_BC_PIS"), 3)},
                {"ALIQ_PIS", fixed(QStringLiteral("ALIQ_PISRS"), 4)},
                {"VL_PIS", money(QStringLiteral("VL_PIS"))},
                {"CST_COFINS", contributionCst(QStringLiteral("CST_COFINS"), QStringLiteral("COFINS"))},
                {"VL_BC_COFINS", money(QStringLiteral("VL_BC_COFINS"))},
                {"ALIQ_COFINS", fixed(QStringLiteral("ALIQ_COFINS"), 4)},
                {"QUANT_BC_COFINS", fixed(QStringLiteral("QUANT_BC_COFINS"), 3)},
                {"ALIQ_COFINS", fixed(QStringLiteral("ALIQ_COFINSRS"), 4)},
                {"VL_COFINS", money(QStringLiteral("VL_COFINS"))},
                {"COD_CTA", empty()},
                {"VL_ABAT_NT", empty()},
            },
            [subject = invoiceSubject(Direction::Incoming)](const RowSet::Row &r) {
                // An item's messages add its product to the incoming invoice's subject, e.g. "Nota
                // de entrada 15 do fornecedor 7, produto 42".
                return subject(r) + QStringLiteral(", produto ") + field::integer(r[QStringLiteral("COD_PRODUTO")]);
            }};
}

Layout outgoingTotal()
{
    // Outgoing totals map the stored COD_CTF through codes::outgoingTotalCst and fail on any code
    // that maps to nothing.
    return total(Direction::Outgoing, outgoingTotalCst());
}

// The ICMS situation its items' lines carry.
Layout incomingTotal()
{
    // Incoming totals write the stored CST_ICMS text as it is, with no check.
    return total(Direction::Incoming, text(QStringLiteral("CST_ICMS")));
}

Layout inventoryItem()
{
    // VL_ITEM and VL_ITEM_IR both read TOT_ITEM, so the two always match.
    return {QStringLiteral("H010"),
            {
                {"COD_ITEM", integer(QStringLiteral("COD_PRODUTO"))},
                {"UNID", text(QStringLiteral("UNID"))},
                {"QTD", stockQuantity(QStringLiteral("QTD_ESTOQUE"))},
                {"VL_UNIT", money(QStringLiteral("VLR_CUSTO"))},
                {"VL_ITEM", money(QStringLiteral("TOT_ITEM"))},
                {"IND_PROP", literal(QStringLiteral("0"))},
                {"COD_PART", empty()},
                {"TXT_COMPL", empty()},
                {"COD_CTA", text(QStringLiteral("COD_CTA"))},
                {"VL_ITEM_IR", money(QStringLiteral("TOT_ITEM"))},
            },
            productSubject()};
}

Layout stock(const QDate &dtFinal)
{
    // DT_EST is formatted once, when the layout is built from the period's final date, and every
    // row writes that same date.
    return {QStringLiteral("K200"),
            {
                {"DT_EST", literal(field::date(dtFinal))},
                {"COD_ITEM", integer(QStringLiteral("COD_PRODUTO"))},
                {"QTD", stockQuantity(QStringLiteral("QTD_ESTOQUE"))},
                {"IND_EST", literal(QStringLiteral("0"))},
                {"COD_PART", empty()},
            },
            productSubject()};
}

} // namespace layouts

} // namespace quorin::sped
