#pragma once

#include "tests/commercial/windows_fixture.h"

#include <QSqlQuery>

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
