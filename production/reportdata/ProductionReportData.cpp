#include "production/reportdata/ProductionReportData.h"

#include "commercial/reportdata/ReportParameterFiller.h"
#include "platform/core/AbortError.h"
#include "platform/data/DataModule.h"
#include "production/orders/ProductionOrder.h"

#include <QFile>
#include <QRegularExpression>

using reportdata::ParamSource;
using reportdata::ReportDataSetRow;
using reportdata::ReportParam;

namespace quorin::production {

namespace {

ReportParam date(const char *name, const char *picker)
{
    return {QString::fromLatin1(name), ParamSource::Date, QString::fromLatin1(picker), {}};
}

ReportParam trimmed(const char *name, const char *control)
{
    return {QString::fromLatin1(name), ParamSource::TrimmedText, QString::fromLatin1(control), {}};
}

QString expanded(QString sql)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(STATUS_REPORT_TEXT|STATUS_RHP_TEXT)\\(([\\w.]+)\\)\\}\\}"));
    for (auto match = placeholder.match(sql); match.hasMatch(); match = placeholder.match(sql)) {
        const QString column = match.captured(2);
        sql.replace(match.capturedStart(), match.capturedLength(),
                    match.captured(1) == QLatin1String("STATUS_REPORT_TEXT") ? statusReportTextSql(column)
                                                                            : statusRhpTextSql(column));
    }
    return sql;
}

} // namespace

const QVector<ReportDataSetRow> &productionReportDataSets()
{
    static const QVector<ReportDataSetRow> rows = {
        {"sdsOPAberto", "RvDsOPAberto", "frm_rel_rhps",
         {{"stini", ParamSource::WindowValue, "status_inicial", {}},
          {"stfim", ParamSource::WindowValue, "status_final", {}},
          date("DT_INICIO", "DtTmPckrIni"),
          date("DT_FIM", "DtTmPckrFim")},
         {}},
        {"sdsRastreabilidade", "RvDsRastreabilidade", "frm_rastreabilidade", {trimmed("NUM_LOTE", "edtNumLote")}, {}},
        {"sdsRastreabilidadeInversa", "RvDsRastreabilidadeInversa", "frm_rastreabilidade_Inversa",
         {trimmed("NUM_LOTE", "edtNumLote"),
          {"COD_MAT_PRI", ParamSource::Code, "DBEdtCodProd", QStringLiteral("Código da matéria prima")}},
         {}},
        {"sdsRelPerdas", "RvDsRelPerdas", "frm_rel_perdas",
         {date("DT_INICIO", "DateTimePicker1"), date("DT_FIM", "DateTimePicker2")}, {}},
        {"sdsMPDisp", "RvDsMPDisp", {}, {}, {}},
        {"sdsMPDispPro", "RvDsMPDispPro", {}, {}, {}},
    };
    return rows;
}

QString productionReportStatement(const QString &dataSet)
{
    QFile file(QStringLiteral(":/production/reportdata/sql/%1.sql").arg(dataSet));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("The statement of %1 is missing.").arg(dataSet));
    return expanded(QString::fromUtf8(file.readAll()));
}

void registerProductionReportData(data::DataModule &module)
{
    for (const ReportDataSetRow &row : productionReportDataSets()) {
        data::SimpleDataSet &dataSet =
            module.addReportDataSet(row.dataSet, productionReportStatement(row.dataSet), row.connection);
        if (row.params.isEmpty())
            continue;
        dataSet.beforeOpen = [&row](data::DataSet &ds) {
            reportdata::fillReportParameters(row, static_cast<data::SimpleDataSet &>(ds));
        };
    }
}

} // namespace quorin::production
