#pragma once

#include <QString>

namespace reportdata {

// The statement of a report dataset, from ":/reportdata/sql/<dataset>.sql". A
// placeholder {{NAME}} stands for the shared piece sql/shared/NAME.sql (the sale value,
// the sales criterion, the order-item match...), which may hold placeholders itself.
// Throws UserError when a file is missing.
QString reportStatement(const QString &dataSet);

// A statement with its {{NAME}} placeholders replaced by the shared pieces.
QString expandSharedPieces(const QString &sql);

} // namespace reportdata
