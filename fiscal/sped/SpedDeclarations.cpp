/*
 * Completes the declarations once the queries have run. First it keeps, from the named items,
 * those that the incoming item, stock or inventory lines use but neither 0200 list declares. Then
 * it appends to the unit rows every unit used anywhere that is not yet declared. Codes are
 * compared as text sets throughout.
 */
#include "fiscal/sped/SpedDeclarations.h"

#include "fiscal/sped/SpedCodes.h"
#include "fiscal/sped/SpedFields.h"

#include <QSet>

namespace quorin::sped {

namespace {

const QString Item = QStringLiteral("COD_PRODUTO");

QSet<QString> textsOf(const RowSet &rows, const QString &column)
{
    QSet<QString> texts;
    for (const RowSet::Row row : rows)
        texts.insert(field::text(row[column]));
    return texts;
}

// The units of the rows not yet in `declared`, in order of first use; each is added.
void collectUnits(const RowSet &rows, const QString &column, QSet<QString> &declared, QStringList &added)
{
    for (const RowSet::Row row : rows) {
        const QString unit = field::text(row[column]);
        // Empty units are skipped, and the shared set keeps each unit only once across all the
        // calls.
        if (!unit.isEmpty() && !declared.contains(unit)) {
            declared.insert(unit);
            added << unit;
        }
    }
}

} // namespace

void declareNamed(SpedData &data, const RowSet &named)
{
    const QSet<QString> listed = textsOf(data.reg200, Item) + textsOf(data.reg200K, Item);
    const QSet<QString> used = textsOf(data.regEntC170.all(), Item) + textsOf(data.regK200, Item)
        + textsOf(data.regH010, Item);
    data.reg200Named = named.filtered([&](const RowSet::Row &r) {
        const QString item = field::text(r[Item]);
        return used.contains(item) && !listed.contains(item);
    });

    const QString unit = QStringLiteral("CODEMB");
    QSet<QString> declared = textsOf(data.reg190, unit);
    QStringList added;
    // Call order fixes the order of the added units. Incoming items and inventory rows carry the
    // unit in UNID; the other lists carry it in CODEMB.
    collectUnits(data.regEntC170.all(), QStringLiteral("UNID"), declared, added);
    collectUnits(data.reg200, unit, declared, added);
    collectUnits(data.reg200K, unit, declared, added);
    collectUnits(data.reg200Named, unit, declared, added);
    collectUnits(data.regH010, QStringLiteral("UNID"), declared, added);
    // One buffer is reused for every row: only CODEMB and DESEMB are set, and the other columns
    // stay empty QVariants. Example: reg190 has CX and UN, and the incoming items use CX and PC,
    // so one row is appended with PC and PACOTE.
    QVariantList values(data.reg190.columns().size());
    for (const QString &code : added) {
        values[data.reg190.columnIndex(unit)] = code;
        values[data.reg190.columnIndex(QStringLiteral("DESEMB"))] = codes::unitName(code);
        data.reg190.append(values);
    }
}

} // namespace quorin::sped
