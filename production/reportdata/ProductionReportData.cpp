/*
 * Declares the production report datasets and registers them on a data module. Each row ties a
 * dataset to its report data connection, to the window whose values fill its parameters, to those
 * parameters and to any field display formats; each small helper builds parameters of one source
 * kind. Registration passes expandStatusTexts as the statement filter, so the status-text markers
 * in a statement become SQL before it runs.
 */
#include "production/reportdata/ProductionReportData.h"

#include "commercial/reportdata/ReportData.h"
#include "production/orders/ProductionOrder.h"

#include <QRegularExpression>

namespace quorin::production {

using reportdata::ParamSource;
using reportdata::ReportDataSetRow;
using reportdata::ReportParam;

namespace {

// The print number the window asks for and holds while its report runs.
reportdata::ReportParam printNumber(const char *name)
{
    // WindowValue reads the named value from the row's window, here numero_impressao.
    return {QString::fromLatin1(name), ParamSource::WindowValue, QStringLiteral("numero_impressao"), {}};
}

ReportParam date(const char *name, const char *picker)
{
    return {QString::fromLatin1(name), ParamSource::Date, QString::fromLatin1(picker), {}};
}

ReportParam trimmed(const char *name, const char *control)
{
    return {QString::fromLatin1(name), ParamSource::TrimmedText, QString::fromLatin1(control), {}};
}

// A whole number the window keeps while its report runs (a status range).
ReportParam windowNumber(const char *name, const char *value)
{
    return {QString::fromLatin1(name), ParamSource::WindowValue, QString::fromLatin1(value), {}};
}

// The six RHP print datasets all take COD_RHP from frm_gerar_RHP's print number and have no
// formats.
ReportDataSetRow rhpRow(const char *dataSet, const char *connection)
{
    return {dataSet, connection, "frm_gerar_RHP", {printNumber("COD_RHP")}, {}};
}

} // namespace

const QVector<ReportDataSetRow> &productionReportDataSets()
{
    // Built once on the first call and returned by reference. Rows with no window, such as
    // sdsMPDisp, have no parameters to fill.
    static const QVector<ReportDataSetRow> rows = {
        rhpRow("sdsRHP", "rvdsRHP"),
        rhpRow("sdsRHPFio", "RvDsRHPFio"),
        rhpRow("sdsRHPAgulha", "RvDsRHPAgulha"),
        rhpRow("sdsRHPRotulo", "RvDsRHPRotulo"),
        rhpRow("sdsRHPEnvelope", "RvDsRHPEnvelope"),
        rhpRow("sdsRHPEnvPouch", "RvdsRHPEnvPouch"),
        {"sdsPP", "rvdsPP", "frm_GerarPP", {printNumber("COD_PP")}, {{"QTDCX", "#,##0.00"}}},
        {"sdsREMESSA", "rvdsREMESSA", "frm_GeraRemessaEsterilizacao", {printNumber("COD_REMESSA")}, {}},
        {"sdsEtqProd", "RvDsEtqProd", "frm_liberar_rhp_venda",
         {{"COD_RHP", ParamSource::WindowValue, "rhp_etiqueta", {}},
          {"NUMREG", ParamSource::WindowValue, "linhas_etiqueta", {}}},
         {}},
        {"sdsOPAberto", "RvDsOPAberto", "frm_rel_rhps",
         {windowNumber("stini", "status_inicial"), windowNumber("stfim", "status_final"),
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

// Replaces each [[RHP_STATUS_TEXT col]] or [[REPORT_STATUS_TEXT col]] marker with the status-text
// SQL for col, which may be alias-qualified. For example, "[[RHP_STATUS_TEXT o.STATUS]]" becomes
// statusRhpTextSql("o.STATUS"). Each pass searches again from the start, so the loop stops only
// once the text produced holds no marker.
QString expandStatusTexts(QString sql)
{
    static const QRegularExpression marker(QStringLiteral("\\[\\[(RHP|REPORT)_STATUS_TEXT ([\\w.]+)\\]\\]"));
    for (auto match = marker.match(sql); match.hasMatch(); match = marker.match(sql)) {
        const QString column = match.captured(2);
        sql.replace(match.capturedStart(), match.capturedLength(),
                    match.captured(1) == QLatin1String("RHP") ? statusRhpTextSql(column)
                                                              : statusReportTextSql(column));
    }
    return sql;
}

void registerProductionReportData(data::DataModule &module)
{
    registerReportDataSets(module, productionReportDataSets(), expandStatusTexts);
}

} // namespace quorin::production
