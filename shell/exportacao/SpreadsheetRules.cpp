/*
 * Holds the rules the spreadsheet export follows. They pick a cell format and a column width from
 * a field's type and find the name a workbook is saved under. The file holds one process-wide
 * opener function in a function-local static; openDocument uses it when it is set and the desktop
 * otherwise.
 */
#include "shell/exportacao/SpreadsheetRules.h"

#include "platform/data/Field.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace quorin::exportacao {

using data::FieldType;

xlsx::CellFormat cellFormatFor(FieldType type)
{
    switch (type) {
    case FieldType::Float:
    case FieldType::Decimal: return {QStringLiteral("#,##0.00_);[Red](#,##0.00)")};
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return {QStringLiteral("#,##0_);[Red](#,##0)")};
    case FieldType::Date: return {QStringLiteral("dd/mm/yyyy")};
    case FieldType::Time: return {QStringLiteral("hh:mm:ss AM/PM")};
    case FieldType::DateTime: return {QStringLiteral("dd/mm/yyyy hh:mm:ss AM/PM")};
    default: return {};
    }
}

int displayWidth(const data::Field &field)
{
    switch (field.dataType()) {
    case FieldType::String:
    // A text field with no declared size is given 20 characters.
    case FieldType::FixedChar: return field.size() > 0 ? field.size() : 20;
    case FieldType::SmallInt: return 6;
    case FieldType::Integer: return 11;
    case FieldType::LargeInt: return 15;
    case FieldType::Float:
    case FieldType::Decimal: return 10;
    case FieldType::Date:
    case FieldType::Time: return 10;
    case FieldType::DateTime: return 18;
    case FieldType::Boolean: return 5;
    default: return 10;
    }
}

QString freeWorkbookName(const QString &typed)
{
    static const QString extension = QStringLiteral(".xlsx");
    // The extension check ignores letter case, so "Lista.XLSX" comes back exactly as typed.
    if (typed.endsWith(extension, Qt::CaseInsensitive))
        return typed;
    const QFileInfo info(typed);
    QStringList present;
    // Every entry is lowered once, so comparisons ignore letter case. Directories count as well,
    // so a folder named "lista.xlsx" also makes that name taken.
    for (const QString &name : QDir(info.absolutePath()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden))
        present << name.toLower();
    const auto taken = [&](const QString &candidate) {
        // Only the file-name part is compared with the folder's entries. For example, typed
        // "c:/p/Lista" with "lista.xlsx" present and no "lista2.xlsx" gives "c:/p/Lista2.xlsx".
        return present.contains((QFileInfo(candidate).fileName() + extension).toLower());
    };
    if (!taken(typed))
        return typed + extension;
    for (int n = 2;; ++n) {
        const QString candidate = typed + QString::number(n);
        if (!taken(candidate))
            return candidate + extension;
    }
}

namespace {
std::function<void(const QString &)> &opener()
{
    static std::function<void(const QString &)> instance;
    return instance;
}
} // namespace

void openDocument(const QString &path)
{
    // An empty function means no opener was set, so the desktop's handler for the file opens it.
    if (opener())
        opener()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDocumentOpener(std::function<void(const QString &)> open)
{
    opener() = std::move(open);
}

} // namespace quorin::exportacao
