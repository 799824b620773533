/*
 * Describes the production data module's components as static tables: plain lists with their
 * parameters, chains of query, provider and client dataset, and stored procedures with their
 * parameters. Each accessor builds its table once, as a function-local static, on the first call
 * and returns a reference that stays valid for the rest of the program. Most chains come from
 * chain(), which derives all three component names from one suffix. A few chains are then adjusted
 * field by field before being appended.
 */
#include "production/dm/ProducaoComponents.h"

using quorin::data::ChainSpec;
using quorin::data::FieldKind;
using quorin::data::FieldSpec;
using quorin::data::FieldType;
using quorin::data::ProcSpec;

namespace dmproducao {

namespace {
// Short aliases keep each parameter entry below on one line.
constexpr FieldType Int = FieldType::Integer;
constexpr FieldType Text = FieldType::String;
constexpr FieldType Date = FieldType::Date;

// A chain named sqldsX / dspX / cdsX over the statement "cdsX".
ChainSpec chain(const QString &suffix, const QVector<quorin::data::ParamSpec> &params)
{
    ChainSpec definition;
    // For the suffix "GerarPP" the three names are sqldsGerarPP, dspGerarPP and cdsGerarPP.
    definition.query = QStringLiteral("sqlds") + suffix;
    definition.provider = QStringLiteral("dsp") + suffix;
    definition.client = QStringLiteral("cds") + suffix;
    definition.params = params;
    return definition;
}

// A numbering list: its boxes (QTDCX, units / 24) shown rounded to two decimals.
ChainSpec boxesList(const QString &suffix, const QVector<quorin::data::ParamSpec> &params)
{
    ChainSpec definition = chain(suffix, params);
    // Only QTDCX gets a field entry, and it carries just the display format: 12.5 boxes show as
    // 12.50, and 1234.5 as 1,234.50.
    definition.fields = {{"QTDCX", {}, "#,##0.00"}};
    return definition;
}

// The lots a window picks from: how much to take, and whether the lot is chosen.
const QVector<FieldSpec> lotChoiceFields = {
    {"Totalabaixar", FieldType::Float, FieldKind::InternalCalc},
    {"Marcado", FieldType::Boolean, FieldKind::InternalCalc},
};
} // namespace

const QVector<ListSpec> &simpleDataSets()
{
    // Built on the first call; C++ makes that initialisation run once even if two threads call at
    // the same time.
    static const QVector<ListSpec> lists = {
        {"sdsProdAcab", {}},
        {"sdsProdMatPrima", {}},
        {"sdsProdAcabForm", {}},
        {"sdsCliente", {}},
        {"sdsTransportadora", {}},
        {"sdsFasesProducao", {}},
        {"sdsListaPerdas", {{"COD_RHP", Text}}},
    };
    return lists;
}

const QVector<ChainSpec> &chains()
{
    // The lambda runs once to fill the static. Chains that need more than names and parameters are
    // built as locals, adjusted, and then appended.
    static const QVector<ChainSpec> all = [] {
        QVector<ChainSpec> c;
        c << chain("ContNum", {{"COD_EMP", Int}, {"DESC_OPE", Text}});

        ChainSpec formProd = chain("FormProd", {{"COD_PROD_ACAB", Int}});
        // The query keeps the name sqlDsFormProd, with a capital D, instead of the derived
        // sqldsFormProd; the provider and the client keep their derived names.
        formProd.query = QStringLiteral("sqlDsFormProd");
        // Rows are located by the finished product and the raw material together.
        // FormulaStore::save deletes formula lines by the same pair.
        formProd.locator = {"COD_PROD_ACAB", "COD_PROD_MATPRI"};
        // Two InternalCalc text fields of 40 characters, DESCRICAO2 and DESCRICAO, are added
        // beside the statement's columns.
        formProd.internalFields = {{"DESCRICAO2", Text, FieldKind::InternalCalc, 40},
                                   {"DESCRICAO", Text, FieldKind::InternalCalc, 40}};
        c << formProd;
        c << chain("ConFormCad", {{"COD_PROD_ACAB", Int}});
        c << chain("ValidaMatPrima", {{"COD_PROD", Int}});
        c << chain("ValidaEstMatPrima", {{"COD_PROD", Int}});
        ChainSpec buscaMatPri = chain("BuscaMatPri", {{"COD_PROD", Int}});
        // Both raw material lot searches share lotChoiceFields, so each lot row can carry a
        // quantity to take and a chosen mark.
        buscaMatPri.internalFields = lotChoiceFields;
        c << buscaMatPri;
        c << chain("OrdemProd", {});
        // The four numbering lists after this one are filtered by COD_PP or COD_RHP, and each
        // shows QTDCX formatted by boxesList.
        c << boxesList("GerarPP", {});
        c << boxesList("GerarRHP", {{"COD_PP", Text}});
        c << boxesList("RHPGerada", {{"COD_PP", Text}});
        c << boxesList("GerarLote", {{"COD_RHP", Text}});
        c << boxesList("LoteGerado", {{"COD_RHP", Text}});
        // Corrects the dates of every row of an RHP at once; never deletes.
        ChainSpec altData = chain("AltData", {{"COD_RHP", Text}});
        altData.table = QStringLiteral("ORDEM_PRODUCAO");
        altData.multiRecordUpdates = true;
        altData.disableDeletes = true;
        altData.allowCommandText = true;
        altData.fields = {{"DATA_PRODUCAO", {}, "dd/mm/yyyy"},
                          {"DATA_FABRICACAO", {}, "dd/mm/yyyy"},
                          {"DATA_VENCIMENTO", {}, "dd/mm/yyyy"},
                          {"COD_ORDEM_PROD", {}, {}, false}};
        c << altData;
        c << chain("MovOPEsterilizacao", {{"COD_RHP", Text}});
        c << chain("MovOPRetEsterilizacao", {{"COD_REMESSA", Int}});
        c << chain("MovOPEnvTesteEst", {{"COD_REMESSA", Int}});
        c << chain("MovOPRetTesteEst", {{"COD_REMESSA", Int}});
        c << chain("LogMovOP", {});
        c << chain("OPAberto", {});
        c << chain("GeraPedido", {});
        c << chain("GeraPedItem", {});
        c << chain("LiberarRHPVenda", {{"COD_RHP", Text}});
        ChainSpec buscaMatPriSec = chain("BuscaMatPriSec", {{"COD_PROD", Int}});
        buscaMatPriSec.internalFields = lotChoiceFields;
        c << buscaMatPriSec;
        c << chain("IncluiEstLote", {});
        c << chain("ManOrdemProducao", {{"COD_RHP", Text}});
        c << chain("PerdasOP", {});
        c << chain("ConsRastInv", {{"COD_LOTE", Text}});
        c << chain("ConsPerdasRHP", {{"COD_RHP", Text}, {"DT_INI", Date}, {"DT_FIM", Date}});
        return c;
    }();
    return all;
}

const QVector<ProcSpec> &storedProcedures()
{
    // nextNumber fills exactly the COD_EMP and DESC_OPER parameters of spGeraContNum. spAtuNumLote
    // is declared with no parameters.
    static const QVector<ProcSpec> procs = {
        {"spGeraContNum", "PRC_GERA_NUM", {{"COD_EMP", Int}, {"DESC_OPER", Text}}},
        {"spAtuNumLote", "PRC_ATU_NUMLOTE", {}},
    };
    return procs;
}

} // namespace dmproducao
