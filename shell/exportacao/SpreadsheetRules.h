#pragma once

#include "platform/data/FieldType.h"
#include "platform/xlsx/XlsxWorkbook.h"

#include <QString>
#include <functional>

namespace quorin::data {
class Field;
}

namespace quorin::exportacao {

// The cell look of a field's type: money with two decimals and negatives red in
// brackets, whole numbers the same without decimals, days and times as the office
// reads them; text keeps the general format. (Excel stores formats in its invariant
// notation; a Portuguese installation shows "#.##0,00" and "dd/mm/aaaa".)
xlsx::CellFormat cellFormatFor(data::FieldType type);

// The width in characters a field shows its values in (a text field its size).
int displayWidth(const data::Field &field);

// Where a workbook confirmed under a name is written, with ".xlsx". A name confirmed
// with its extension is written as it is: the save dialog asked before it replaced a
// file. For a bare name, when a workbook of that name exists (letter case aside), the
// first of name2, name3, ... that is free is taken.
QString freeWorkbookName(const QString &typed);

// Opens a saved workbook with the desktop's program for it; tests replace it.
void openDocument(const QString &path);
void setDocumentOpener(std::function<void(const QString &path)> opener); // empty: the desktop's

} // namespace quorin::exportacao
