#pragma once

#include "platform/data/Decimal.h"
#include "tests/commercial/windows_fixture.h"

#include <QSqlQuery>

// An exact amount written as the database writes it ("1512.5").
inline quorin::data::Decimal d(const char *text)
{
    return *quorin::data::Decimal::parse(QString::fromLatin1(text));
}

// The demonstration database with the general and commercial data modules, the clock
// at 15 March 2026 10:00, dialogs and report calls recorded.
class OperationsFixture : public WindowsFixture
{
protected:
    OperationsFixture() { templateKind = quorin::test::Template::Demo; }

    static QSqlDatabase db() { return dmQuorin->SQLCntBanco().database(); }

    static QVariant scalar(const QString &sql)
    {
        QSqlQuery q(dm_modulo->conexao());
        if (!q.exec(sql) || !q.next())
            return QVariant();
        return q.value(0);
    }
};
