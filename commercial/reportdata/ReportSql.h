#pragma once

#include <QString>

namespace reportdata {

// The statement of a report dataset, from ":/reportdata/sql/<dataset>.sql". A
// placeholder {{NAME}} stands for the shared piece sql/shared/NAME.sql (the sale value,
// the sales criterion, the order-item match...), which may hold placeholders itself.
// Throws UserError when a file is missing.
QString reportStatement(const QString &dataSet);

// The statement with its placeholders replaced by the shared pieces.
QString expandSharedPieces(QString sql);

} // namespace reportdata
