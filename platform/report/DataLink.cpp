/*
 * Keeps the identifier in a function-local static. While it is empty, reading it gives the process
 * id as text.
 */
#include "platform/report/DataLink.h"

#include <QCoreApplication>

namespace quorin::report {

namespace {
QString &identifierStore()
{
    static QString identifier;
    return identifier;
}
} // namespace

void setDataLinkIdentifier(const QString &identifier)
{
    identifierStore() = identifier;
}

QString dataLinkIdentifier()
{
    const QString &identifier = identifierStore();
    return identifier.isEmpty() ? QString::number(QCoreApplication::applicationPid()) : identifier;
}

} // namespace quorin::report
