/*
 * Fills a report dataset's query parameters from the controls of its filter window, one
 * ReportParam at a time in table order. Each parameter's source decides how the control is read
 * and which type the parameter gets. Code sources go through typedCode, which parses the trimmed
 * text, and requiredCode, which also rejects blank. A ConversionError thrown there leaves the
 * later parameters unfilled, and its message carries the parameter's label.
 */
#include "commercial/reportdata/ReportParameterFiller.h"

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/data/Conversion.h"
#include "platform/data/SimpleDataSet.h"

using quorin::commercial::filterChecked;
using quorin::commercial::filterDate;
using quorin::commercial::filterItemIndex;
using quorin::commercial::filterText;
using quorin::commercial::filterValue;
using quorin::data::ConversionError;
using quorin::data::FieldType;
using quorin::data::Param;

namespace reportdata {

namespace {

// The typed code as a whole number; blank gives nothing.
std::optional<qint64> typedCode(const ReportParam &param, const QString &text)
{
    // Trimmed so that a code typed with surrounding spaces, such as " 12 ", still reads as 12.
    const QString code = text.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = code.toLongLong(&ok);
    // A partly numeric entry such as "12a" fails toLongLong and stops here instead of binding 0.
    if (!ok)
        throw ConversionError(QStringLiteral("%1: '%2' não é um número.").arg(param.label, code));
    return value;
}

qint64 requiredCode(const ReportParam &param, const QString &text)
{
    const std::optional<qint64> value = typedCode(param, text);
    // Blank is the one case typedCode lets through, so only here does it become an error.
    if (!value)
        throw ConversionError(QStringLiteral("%1: informe um número.").arg(param.label));
    return *value;
}

void fill(Param &target, const ReportParam &param, const QString &window)
{
    switch (param.source) {
    case ParamSource::Date:
        // The type is set before the value in every case.
        target.setDataType(FieldType::Date);
        target.setAsDate(filterDate(window, param.control));
        return;
    case ParamSource::Code:
        target.setDataType(FieldType::Integer);
        target.setAsInteger(requiredCode(param, filterText(window, param.control)));
        return;
    case ParamSource::CodeOrAll: {
        target.setDataType(FieldType::Integer);
        const std::optional<qint64> code = typedCode(param, filterText(window, param.control));
        // Clearing leaves the integer parameter without a value, which binds as null for "every
        // seller".
        code ? target.setAsInteger(*code) : target.clear();
        return;
    }
    case ParamSource::CodeOrZero:
        target.setDataType(FieldType::Integer);
        // A non-number still throws here; only blank becomes 0.
        target.setAsInteger(typedCode(param, filterText(window, param.control)).value_or(0));
        return;
    case ParamSource::Text: {
        // A combo with no name chosen shows no text: an empty one, which a prefix
        // filter reads as "every row", not a missing value.
        const QString text = filterText(window, param.control);
        target.setDataType(FieldType::String);
        target.setAsString(text.isNull() ? QStringLiteral("") : text);
        return;
    }
    case ParamSource::Choice: {
        const int item = filterItemIndex(window, param.control);
        // With values {"0","1","2"}, item 1 binds 1, while no choice (-1) or an index past the
        // list binds the last value, 2.
        const QString value = item >= 0 && item < param.values.size() ? param.values[item] : param.values.last();
        target.setDataType(FieldType::Integer);
        target.setAsInteger(value.toLongLong());
        return;
    }
    case ParamSource::Check:
        target.setDataType(FieldType::String);
        // QStringList::value gives an empty string when values has fewer items than the index.
        target.setAsString(param.values.value(filterChecked(window, param.control) ? 0 : 1));
        return;
    case ParamSource::Fixed:
        target.setDataType(FieldType::String);
        target.setAsString(param.values.value(0));
        return;
    case ParamSource::TrimmedText:
        target.setDataType(FieldType::String);
        target.setAsString(filterText(window, param.control).trimmed());
        return;
    case ParamSource::WindowValue:
        target.setDataType(FieldType::String);
        target.setAsString(filterValue(window, param.control).trimmed());
        return;
    }
}

} // namespace

void fillReportParameters(const ReportDataSetRow &row, quorin::data::SimpleDataSet &dataSet)
{
    for (const ReportParam &param : row.params)
        fill(dataSet.paramByName(param.name), param, row.window);
}

} // namespace reportdata
