#pragma once

#include "fiscal/sped/SpedData.h"

#include <QSqlDatabase>
#include <functional>

namespace quorin::sped {

// One run of the monthly fiscal file: reads the installation's identification, opens
// the register queries, checks that the file will declare what it refers to, and
// writes "c:\SPED\MM_YYYY.txt" (the month and year of the period's start), replacing
// an older file of that name. The file is written aside and takes its name only once
// complete: a run that fails leaves an older file as it was, and no file otherwise.
class SpedGeneration
{
public:
    // Shows a notice and waits until the user has seen it.
    using Notice = std::function<void(const QString &)>;

    SpedGeneration(const QSqlDatabase &database, Notice notice);

    // Returns the local path of the file written; throws UserError.
    QString run(const SpedOptions &options) const;

    // "c:\SPED\03_2024.txt" for a period that starts in March 2024.
    static QString fileName(const QDate &dtInicial);
    static QString folder() { return QStringLiteral("C:\\SPED"); }

private:
    QSqlDatabase m_database;
    Notice m_notice;
};

} // namespace quorin::sped
