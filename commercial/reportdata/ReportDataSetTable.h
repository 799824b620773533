#pragma once

#include "platform/data/DataModule.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The report datasets of the commercial data module as rows of a table: each names
// its dataset, its report data connection, the filter window whose controls fill
// its parameters, and the display formats of its columns. The statement is the file
// sql/<dataset>.sql.
namespace reportdata {

// Where a query parameter takes its value from, in the window that asked for the report.
enum class ParamSource {
    Date,       // a date picker's day
    Code,       // a whole-number code that must be filled in
    CodeOrAll,  // a seller code: blank takes every seller (bound as null)
    CodeOrZero, // a seller code: blank is 0, which the statement reads as every seller
    Text,       // the text the control shows
    TrimmedText, // the same, trimmed
    WindowValue, // a value the window holds rather than shows (a print number), trimmed
    Choice,     // a radio group: values[item], the last one also when none is chosen
    Check,      // a check box: values[0] ticked, values[1] clear
    Fixed,      // values[0], whatever the window shows
};

struct ReportParam {
    QString name;    // as the statement names it
    ParamSource source;
    QString control; // objectName in the window (the value's name for WindowValue)
    QString label;   // names a code in the messages about it
    QStringList values = {};
};

struct ColumnFormat {
    QString column;
    QString format;
};

struct ReportDataSetRow {
    QString dataSet;
    QString connection;
    QString window; // the window's global name
    QVector<ReportParam> params;
    QVector<ColumnFormat> formats; // beyond the shared ones (columnFormat)
    // Reopened by every report, or (the stock list) opened by the report when closed
    // and put back as it was.
    quorin::data::ReportOpen open = quorin::data::ReportOpen::Reopen;
};

// The sales, commission and profitability datasets.
const QVector<ReportDataSetRow> &salesReportDataSets();
// The stock, register, logistics, order, exchange, purchase, lot and fiscal datasets.
const QVector<ReportDataSetRow> &otherReportDataSets();

// The display format that a column carries in every dataset that has it ("" when none).
QString columnFormat(const QString &column);

} // namespace reportdata
