/*
 * Keeps one value in the user's INI settings, under organisation Borland and application
 * DBExpress, and reads it as text. An empty path removes the key, so reading it afterwards gives
 * an empty text.
 */
#include "platform/core/UserRegistry.h"

#include <QSettings>

namespace quorin {

namespace {
QSettings dbExpressKey()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QStringLiteral("Borland"), QStringLiteral("DBExpress"));
}
const QString kConnectionRegistryFile = QStringLiteral("Connection Registry File");
} // namespace

QString UserRegistry::connectionRegistryFile()
{
    return dbExpressKey().value(kConnectionRegistryFile).toString();
}

void UserRegistry::setConnectionRegistryFile(const QString &path)
{
    QSettings key = dbExpressKey();
    if (path.isEmpty())
        key.remove(kConnectionRegistryFile);
    else
        key.setValue(kConnectionRegistryFile, path);
}

} // namespace quorin
