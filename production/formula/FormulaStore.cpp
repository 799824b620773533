/*
 * Reads and writes the FORM_PROD rows that make up a finished product's formula, using OrderStep
 * for both the queries and the write. lines() and hasFormula() only read. requireLines() and
 * sterilisationOf() are static checks on a line list. save() calls requireLines() first, then
 * deletes and inserts inside OrderStep::run. A UserError from that step is rethrown as one that
 * says whether the old formula was kept.
 */
#include "production/formula/FormulaStore.h"

#include "production/orders/ProductionOrder.h"

#include <QMap>

namespace quorin::production {

using data::Decimal;

QVector<FormulaLine> FormulaStore::lines(int product) const
{
    OrderStep reader(m_db);
    // The quantities come back cast to text and are parsed as Decimal, so they never pass through
    // a floating type. Text that does not parse falls back to a default Decimal, and trimmed()
    // strips any padding from the text columns.
    QSqlQuery query = reader.select(
        QStringLiteral("SELECT COD_PROD_MATPRI, CAST(QTD_PROD_ACAB AS VARCHAR(40)),"
                       " CAST(QTD_PROD_MATPRI AS VARCHAR(40)), TIPO_ESTERILIZACAO, TIPO_MAT_PRIMA"
                       " FROM FORM_PROD WHERE COD_PROD_ACAB = :P ORDER BY COD_PROD_MATPRI"),
        {{QStringLiteral("P"), product}});
    QVector<FormulaLine> result;
    while (query.next()) {
        result.append({query.value(0).toInt(),
                       Decimal::parse(query.value(1).toString().trimmed()).value_or(Decimal()),
                       Decimal::parse(query.value(2).toString().trimmed()).value_or(Decimal()),
                       query.value(3).toString().trimmed(), query.value(4).toString().trimmed()});
    }
    return result;
}

bool FormulaStore::hasFormula(int product) const
{
    OrderStep reader(m_db);
    // ROWS 1 stops after the first match; the result is only whether next() finds a row.
    return reader.select(QStringLiteral("SELECT 1 FROM FORM_PROD WHERE COD_PROD_ACAB = :P ROWS 1"),
                         {{QStringLiteral("P"), product}})
        .next();
}

void FormulaStore::requireLines(const QVector<FormulaLine> &lines, const std::optional<FormulaEdit> &edit)
{
    // The cases are: a new formula with no lines fails; an edit with no lines but at least one
    // material removed passes and deletes the formula; an edit with no lines and nothing removed
    // fails.
    if (lines.isEmpty() && (!edit || edit->removed.isEmpty()))
        throw UserError(QStringLiteral("A fórmula não tem itens.\nInclua ao menos uma matéria prima antes de salvar."));
}

QString FormulaStore::sterilisationOf(const QVector<FormulaLine> &lines)
{
    if (lines.isEmpty())
        return QStringLiteral("ETO");
    QMap<QString, int> counts;
    for (const FormulaLine &line : lines)
        ++counts[line.sterilisation];
    // Starting from the first line's type means a tie keeps it, since only a strictly greater
    // count replaces it. For example, ETO, RY, RY gives RY (2 > 1), while RY, ETO gives RY because
    // the tie keeps the first.
    QString chosen = lines.first().sterilisation;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(chosen))
            chosen = it.key();
    }
    return chosen;
}

void FormulaStore::save(int product, const QVector<FormulaLine> &lines, const std::optional<FormulaEdit> &edit,
                        const QDate &today) const
{
    requireLines(lines, edit);
    // Only UserError is rewrapped below; any other exception leaves this method unchanged.
    try {
        OrderStep::run(m_db, [&](OrderStep &step) {
            if (edit) {
                // Every removed material and every material in the grid is deleted, so each grid
                // line is then inserted fresh. A material that is both removed and in the grid is
                // deleted twice, and the second delete matches nothing.
                QVector<int> replaced = edit->removed;
                for (const FormulaLine &line : lines)
                    replaced.append(line.material);
                for (int material : replaced) {
                    step.exec(QStringLiteral("DELETE FROM FORM_PROD WHERE COD_PROD_ACAB = :P AND COD_PROD_MATPRI = :M"),
                              {{QStringLiteral("P"), product}, {QStringLiteral("M"), material}});
                }
            }
            // Every inserted line gets today as DATA_CAD, so an edit redates all the lines kept in
            // the grid.
            for (const FormulaLine &line : lines) {
                step.exec(QStringLiteral("INSERT INTO FORM_PROD (COD_PROD_ACAB, COD_PROD_MATPRI, QTD_PROD_ACAB,"
                                         " QTD_PROD_MATPRI, DATA_CAD, TIPO_ESTERILIZACAO, TIPO_MAT_PRIMA)"
                                         " VALUES (:P, :M, :QA, :QM, :D, :TE, :TM)"),
                          {{QStringLiteral("P"), product},
                           {QStringLiteral("M"), line.material},
                           {QStringLiteral("QA"), QVariant::fromValue(line.productQuantity)},
                           {QStringLiteral("QM"), QVariant::fromValue(line.materialQuantity)},
                           {QStringLiteral("D"), today},
                           {QStringLiteral("TE"), line.sterilisation},
                           {QStringLiteral("TM"), line.materialType}});
            }
        });
    } catch (const UserError &e) {
        // The step's own message follows after a blank line, under the note on what was kept.
        throw UserError(QStringLiteral("A fórmula não foi gravada; %1\n\n%2")
                            .arg(edit ? QStringLiteral("a fórmula anterior foi mantida.")
                                      : QStringLiteral("nada foi cadastrado."),
                                 e.text()));
    }
}

} // namespace quorin::production
