#include "commercial/reportdata/ReportParameterFiller.h"

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/data/Conversion.h"
#include "platform/data/SimpleDataSet.h"

using quorin::commercial::filterDate;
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
    const QString code = text.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = code.toLongLong(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("%1: '%2' não é um número.").arg(param.label, code));
    return value;
}

qint64 requiredCode(const ReportParam &param, const QString &text)
{
    const std::optional<qint64> value = typedCode(param, text);
    if (!value)
        throw ConversionError(QStringLiteral("%1: informe um número.").arg(param.label));
    return *value;
}

void fill(Param &target, const ReportParam &param, const QString &window)
{
    switch (param.source) {
    case ParamSource::Date:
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
        code ? target.setAsInteger(*code) : target.clear();
        return;
    }
    case ParamSource::CodeOrZero:
        target.setDataType(FieldType::Integer);
        target.setAsInteger(typedCode(param, filterText(window, param.control)).value_or(0));
        return;
    case ParamSource::Text:
        target.setDataType(FieldType::String);
        target.setAsString(filterText(window, param.control));
        return;
    case ParamSource::TrimmedText:
        target.setDataType(FieldType::String);
        target.setAsString(filterText(window, param.control).trimmed());
        return;
    case ParamSource::WindowValue:
        target.setDataType(FieldType::String);
        target.setAsString(quorin::commercial::filterValue(window, param.control).trimmed());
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
