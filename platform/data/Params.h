#pragma once

#include "platform/data/Decimal.h"
#include "platform/data/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace quorin::data {

// A named statement parameter: a declared type and the value set for it. The value
// is converted to the type only when the statement runs, so a text that is no number
// fails there with the conversion error and nothing runs.
class Param
{
public:
    Param(const QString &name, FieldType type = FieldType::Unknown) : m_name(name), m_type(type) {}

    QString name() const { return m_name; }
    FieldType dataType() const { return m_type; }
    void setDataType(FieldType type) { m_type = type; }

    QVariant value() const { return m_value; }
    bool isNull() const;
    void setValue(const QVariant &value) { m_value = value; }
    void setAsString(const QString &text) { m_value = text; }
    void setAsInteger(qint64 n) { m_value = n; }
    void setAsFloat(double d) { m_value = d; }
    void setAsDecimal(const Decimal &d) { m_value = QVariant::fromValue(d); }
    void setAsDate(const QDate &d) { m_value = d; }
    void setAsDateTime(const QDateTime &dt) { m_value = dt; }
    void clear() { m_value = QVariant(); }

    // The value to bind: converted to the declared type (throws ConversionError);
    // decimals go to the driver as exact text.
    QVariant bindValue() const;

private:
    QString m_name;
    FieldType m_type;
    QVariant m_value;
};

// The parameters of a statement, found by name without regard to letter case.
class Params
{
public:
    int count() const { return int(m_params.size()); }
    Param &operator[](int i) { return m_params.at(size_t(i)); }
    const Param &operator[](int i) const { return m_params.at(size_t(i)); }
    Param *findParam(const QString &name);
    const Param *findParam(const QString &name) const;
    // Throws UserError "Parameter 'X' not found".
    Param &paramByName(const QString &name);
    const Param &paramByName(const QString &name) const;
    Param &add(const QString &name, FieldType type = FieldType::Unknown);
    // Keeps the parameters named (declared types and values stay), adds the new ones,
    // in the order given.
    void reshape(const QStringList &names);
    void clear() { m_params.clear(); }
    // Copies the values of the parameters of the same names.
    void assignValues(const Params &other);

private:
    std::vector<Param> m_params;
};

} // namespace quorin::data
