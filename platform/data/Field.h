#pragma once

#include "platform/data/Decimal.h"
#include "platform/data/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quorin::data {

class DataSet;

// What a field is, before any dataset opens: persistent fields are declared with it.
struct FieldSpec {
    QString name;
    FieldType type = FieldType::String;
    FieldKind kind = FieldKind::Data;
    int size = 0;  // characters of a text field
    int scale = 0; // decimals of a Decimal field
    QString displayLabel;
    QString displayFormat;
    int tag = 0;
    bool visible = true;
    int providerFlags = InUpdate | InWhere;
};

// A column of a dataset: its description, and access to its value in the
// dataset's current row (or the row being calculated or filtered).
class Field
{
public:
    Field(DataSet *owner, const FieldSpec &definition, int index);

    DataSet *dataSet() const { return m_owner; }
    int index() const { return m_index; }
    QString fieldName() const { return m_spec.name; }
    FieldType dataType() const { return m_spec.type; }
    FieldKind kind() const { return m_spec.kind; }
    int size() const { return m_spec.size; }
    int scale() const { return m_spec.scale; }
    const FieldSpec &definition() const { return m_spec; }

    QString displayLabel() const { return m_spec.displayLabel.isEmpty() ? m_spec.name : m_spec.displayLabel; }
    void setDisplayLabel(const QString &label) { m_spec.displayLabel = label; }
    QString displayFormat() const { return m_spec.displayFormat; }
    void setDisplayFormat(const QString &format) { m_spec.displayFormat = format; }
    // The smallest column width in pixels for the grid routines; 0 keeps the width.
    int tag() const { return m_spec.tag; }
    void setTag(int tag) { m_spec.tag = tag; }
    bool isVisible() const { return m_spec.visible; }
    void setVisible(bool visible) { m_spec.visible = visible; }
    int providerFlags() const { return m_spec.providerFlags; }
    void setProviderFlags(int flags) { m_spec.providerFlags = flags; }
    bool hasFlag(ProviderFlag flag) const { return (m_spec.providerFlags & flag) != 0; }
    // The table the column was read from ("" for expressions), as the driver tells.
    QString originTable() const { return m_originTable; }
    void setOriginTable(const QString &table) { m_originTable = table; }
    // Key fields of a lookup field ("COD_A;COD_B").
    QString lookupKeyFields() const { return m_lookupKeyFields; }
    void setLookupKeyFields(const QString &fields) { m_lookupKeyFields = fields; }

    // The value in the current row; null is an invalid QVariant.
    QVariant value() const;
    bool isNull() const;
    QString asString() const;  // regional text (decimal comma, dd/MM/yyyy)
    int asInteger() const;     // throws ConversionError when it does not convert
    qint64 asLargeInt() const;
    double asFloat() const;
    Decimal asDecimal() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    // The value through the display format; the regional text without one.
    QString displayText() const;
    static QString displayText(const QVariant &value, const Field &field);

    // Sets the value in the row being edited (or calculated), converted to the
    // field's type; throws ConversionError when it does not convert.
    void setValue(const QVariant &value);
    void setAsString(const QString &text) { setValue(text); }
    void setAsInteger(qint64 n) { setValue(n); }
    void setAsFloat(double d) { setValue(d); }
    void setAsDecimal(const Decimal &d) { setValue(QVariant::fromValue(d)); }
    void setAsDate(const QDate &d) { setValue(d); }
    void setAsDateTime(const QDateTime &dt) { setValue(dt); }
    void clear() { setValue(QVariant()); }

    // The value converted to this field's type (the type's null for a null).
    QVariant coerce(const QVariant &value) const;

private:
    friend class DataSet;
    void redefine(const FieldSpec &definition, int index);

    DataSet *m_owner;
    FieldSpec m_spec;
    int m_index;
    bool m_persistent = false; // declared before open, kept across opens
    QString m_originTable;
    QString m_lookupKeyFields;
};

} // namespace quorin::data
