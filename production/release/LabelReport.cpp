/*
 * Chooses the label report name for a product's needle from a fixed table, and converts a typed
 * label count into the number of rows to print, two labels to a row.
 */
#include "production/release/LabelReport.h"

#include "platform/core/AbortError.h"

#include <QRegularExpression>

namespace quorin::production {

namespace {
struct NeedleLabel {
    const char *type;
    const char *length;
    const char *report;
};

const NeedleLabel needleLabels[] = {
    {"3/8", "30", "rptEtqProd3830"}, {"3/8", "20", "rptEtqProd3820"}, {"3/8", "25", "rptEtqProd3825"},
    {"3/8", "40", "rptEtqProd3840"}, {"3/8", "24", "rptEtqProd3824"}, {"3/8", "16", "rptEtqProd3816"},
    {"1/2", "15", "rptEtqProd1215"}, {"1/2", "17", "rptEtqProd1217"}, {"1/2", "25", "rptEtqProd1225"},
    {"1/2", "20", "rptEtqProd1220"}, {"1/2", "30", "rptEtqProd1230"}, {"1/2", "35", "rptEtqProd1235"},
    {"1/2", "40", "rptEtqProd1240"},
};
} // namespace

QString labelReport(const QString &needleType, const QString &needleLength)
{
    // Tested before any prefix is cut, so the length plays no part for a product without a needle.
    if (needleType.trimmed() == QLatin1String("sem agulha"))
        return QStringLiteral("rptEtqProdSemAgulha");
    // Prefixes are compared exactly: type "3/8 circ" and length "30mm" give "3/8" and "30", which
    // picks rptEtqProd3830.
    const QString type = needleType.left(3);
    const QString length = needleLength.left(2);
    for (const NeedleLabel &label : needleLabels) {
        if (type == QLatin1String(label.type) && length == QLatin1String(label.length))
            return QString::fromLatin1(label.report);
    }
    return {};
}

int labelRows(const QString &typedCount)
{
    // One to nine digits only, so signs, spaces inside and decimals are rejected, and toInt cannot
    // overflow an int.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d{1,9}$"));
    const QString text = typedCount.trimmed();
    if (!wholeNumber.match(text).hasMatch())
        throw UserError(QStringLiteral("Permitido somente números"));
    const int count = text.toInt();
    if (count < 2)
        throw UserError(QStringLiteral("Número de etiquetas não pode ser menor que 2"));
    // Integer division rounded up: 5 labels give 3 rows, 6 give 3.
    return (count + 1) / 2;
}

} // namespace quorin::production
