/*
 * Small string helpers, an abort-with-message helper and DBGrid helpers: titles styled navy and
 * bold, click-to-sort that toggles between an ascending and a descending index, and a tooltip
 * showing the title and value of the hovered cell.
 */
#include "shell/unt_auxiliar.h"

#include "platform/core/AbortError.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QToolTip>

void mensagem_aborta(const QString &texto)
{
    quorin::showInformation(texto);
    throw quorin::AbortError();
}

QString zeros_esquerda(qint64 numero, int largura)
{
    // zeros_esquerda(42, 5) gives "00042"; a number longer than the width is kept whole.
    QString texto = QString::number(numero);
    while (texto.size() < largura)
        texto.prepend(QLatin1Char('0'));
    return texto;
}

QString somente_numeros(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        // Only ASCII digits are kept, so "12.345-6" becomes "123456".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    }
    return digitos;
}

QString remove_caractere(const QString &texto, QChar caractere)
{
    return QString(texto).remove(caractere);
}

QString normaliza_decimal(const QString &texto)
{
    // Dots are removed before the comma is replaced, so "1.234,56" becomes "1234.56"; the other
    // order would remove the new decimal point too.
    return QString(texto).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString troca_caracteres(const QString &texto, QChar primeiro, QChar segundo)
{
    // Character 203 (Ë) stands in for the second character while the first moves.
    const QChar marcador(0x00CB);
    QString s = texto;
    s.replace(segundo, marcador);
    s.replace(primeiro, segundo);
    // troca_caracteres("a,b.c", ',', '.') gives "a.b,c": the dot is parked as the marker, the
    // comma becomes a dot, then the marker becomes a comma.
    s.replace(marcador, primeiro);
    return s;
}

namespace {

const QColor Navy(0, 0, 128); // clNavy
const QColor Red(255, 0, 0);  // clRed

void navyBoldTitles(quorin::data::DBGrid *grid)
{
    QFont bold = grid->font();
    bold.setBold(true);
    for (int i = 0; i < grid->columnCount(); ++i) {
        quorin::data::DBGridColumn column = grid->column(i);
        column.setTitleFont(bold);
        column.setTitleColor(Navy);
    }
}

} // namespace

void ordena_por_coluna(quorin::data::DBGrid *grid, int coluna, quorin::data::DataSet *dataSet)
{
    using namespace quorin::data;
    dataSet->disableControls();
    // The destructor re-enables the controls on every exit, including the early return below.
    struct Resume {
        DataSet *ds;
        ~Resume() { ds->enableControls(); }
    } resume{dataSet};

    navyBoldTitles(grid);
    // The clicked title turns red even when the column cannot be sorted.
    grid->column(coluna).setTitleColor(Red);
    const Field *field = grid->column(coluna).field();
    if (!field || field->dataType() == FieldType::DataSet)
        return;
    // A lookup column sorts by its key fields rather than by the displayed value.
    const QString key = field->kind() == FieldKind::Lookup ? field->lookupKeyFields() : field->fieldName();
    // First click on "Nome" sets index "Nome"; a second click finds it current and sets "NomeDES";
    // a third finds "NomeDES" differs from "Nome" and goes back to ascending.
    if (dataSet->indexName() != key) {
        dataSet->addIndex(key, key, {false, true});
        dataSet->setIndexName(key);
    } else {
        const QString descending = key + QStringLiteral("DES");
        dataSet->addIndex(descending, key, {true, true});
        dataSet->setIndexName(descending);
    }
}

void formata_titulos_grid(quorin::data::DBGrid *grid)
{
    navyBoldTitles(grid);
}

void mostra_hint_celula(quorin::data::DBGrid *grid, Qt::KeyboardModifiers shift, int x, int y)
{
    Q_UNUSED(shift);
    using namespace quorin::data;
    const DBGrid::Cell cell = grid->mouseCoord(x, y);
    // A cell in row or column 0 clears the hint and restores the normal 500 pause.
    if (cell.column < 1 || cell.row < 1) {
        grid->setHint(QString());
        QToolTip::hideText();
        setApplicationHintPause(500);
        return;
    }
    const QString title = grid->column(cell.column - 1).title();
    // A column whose title contains "lookup" leaves the current hint unchanged.
    if (title.contains(QLatin1String("lookup")))
        return;
    QString text;
    if (!title.trimmed().isEmpty()) {
        const Field *field = grid->column(cell.column - 1).field();
        const int row = grid->rowAtLine(cell.row - 1);
        const QString value = field && grid->dataSet() ? convert::toText(grid->dataSet()->valueAt(row, field->index()))
                                                       : QString();
        // Character 13 puts the value under the title in the hint.
        text = title + QStringLiteral(": ") + QChar(13) + QStringLiteral("  ") + value;
    }
    // Moving within the same text keeps the shown hint and only restores the normal pause.
    if (text == grid->hint()) {
        setApplicationHintPause(500);
        return;
    }
    // A new cell's hint shows at once.
    setApplicationHintPause(1);
    QToolTip::hideText();
    grid->setHint(text);
    if (!text.isEmpty() && grid->isVisible())
        QToolTip::showText(grid->mapToGlobal(QPoint(x, y)), text, grid);
}
