/*
 * Checks that the text holds one or more ASCII digits and nothing else, so empty text fails.
 */
#include "commercial/filterwindows/FilterControls.h"

#include <QRegularExpression>

namespace quorin::commercial {

bool isWholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

} // namespace quorin::commercial
