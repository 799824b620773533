/*
 * Gives named report datasets their calculated float fields and handlers. A fixed table maps a
 * dataset name to its field definitions and handler. addCalculatedFields matches the dataset's
 * object name against that table, adds the fields and sets onCalcFields. The dataset later calls
 * the handler per row. Both handlers do the arithmetic in Decimal and convert to double only when
 * writing the result.
 */
#include "commercial/dm/CalculatedFields.h"

#include "platform/data/DataSet.h"

#include <functional>

using namespace quorin::data;

namespace dmquorin {

namespace {

// Decimals kept by the divisions before the result becomes the field's float.
constexpr int QuotientScale = 10;

// handler is a plain function pointer, assigned directly to the dataset's onCalcFields.
struct CalculatedFieldSet {
    const char *dataSet;
    QVector<FieldSpec> fields;
    void (*handler)(DataSet &);
};

FieldSpec floatField(const char *name, const char *format)
{
    FieldSpec definition{QString::fromLatin1(name), FieldType::Float, FieldKind::Calculated};
    definition.displayFormat = QString::fromLatin1(format);
    return definition;
}

const QVector<CalculatedFieldSet> &calculatedFieldSets()
{
    static const QVector<CalculatedFieldSet> sets = {
        {"sdscomvend", {floatField("PERCENT", "#,###,##0.00")}, &percentCalcFields},
        {"sdscomvndcliente", {floatField("PERCENT", "#,###,##0.00")}, &percentCalcFields},
        {"sdscomvndforn", {floatField("PERCENT", "#,###,##0.00")}, &percentCalcFields},
        {"sdsvlrmedioprod",
         {floatField("VLR_MEDIO", "##,##0.00"), floatField("VLR_CUE_MEDIO", "##,##0.00")},
         &valorMedioCalcFields},
    };
    return sets;
}

} // namespace

void percentCalcFields(DataSet &ds)
{
    const Decimal sold = ds.fieldByName("VNDTOT")->asDecimal();
    // On a zero sale the return leaves PERCENT unset.
    if (sold.isZero())
        return;
    const Decimal commission = ds.fieldByName("COMISSAO")->asDecimal();
    // COMISSAO 150 and VNDTOT 3000 give 15000 / 3000 = 5.
    const Decimal percent = (commission * Decimal::fromInteger(100)).divided(sold, QuotientScale);
    ds.fieldByName("PERCENT")->setAsFloat(percent.toDouble());
}

void valorMedioCalcFields(DataSet &ds)
{
    // HalfEven rounds 2.5 to 2 and 3.5 to 4.
    const qint64 boxes = ds.fieldByName("TOTQTDEVND")->asDecimal().toInteger(Rounding::HalfEven);
    if (boxes == 0)
        return;
    const Decimal n = Decimal::fromInteger(boxes);
    ds.fieldByName("VLR_MEDIO")->setAsFloat(ds.fieldByName("TOTVND")->asDecimal().divided(n, QuotientScale).toDouble());
    ds.fieldByName("VLR_CUE_MEDIO")
        ->setAsFloat(ds.fieldByName("CUETOT")->asDecimal().divided(n, QuotientScale).toDouble());
}

void addCalculatedFields(DataSet &ds)
{
    for (const CalculatedFieldSet &set : calculatedFieldSets()) {
        // The name match ignores case: "sdsComVend" still gets PERCENT.
        if (ds.objectName().compare(QLatin1String(set.dataSet), Qt::CaseInsensitive) != 0)
            continue;
        for (const FieldSpec &definition : set.fields)
            ds.addField(definition);
        // Field definitions are added before the handler is set; each table name is distinct, so
        // at most one set applies.
        ds.onCalcFields = set.handler;
    }
}

} // namespace dmquorin
