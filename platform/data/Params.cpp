/*
 * Binds named statement parameters. Each Param holds a declared type and a raw value, and
 * bindValue converts the value only when asked. Params keeps them in insertion order and finds
 * them by name without regard to case.
 */
#include "platform/data/Params.h"

#include "platform/data/Conversion.h"

namespace quorin::data {

bool Param::isNull() const
{
    return convert::isNull(m_value);
}

QVariant Param::bindValue() const
{
    // FixedChar and Memo are bound as plain strings.
    const FieldType type = m_type == FieldType::FixedChar || m_type == FieldType::Memo ? FieldType::String : m_type;
    // A null is bound as a null of a concrete type. A null Decimal goes as a null double, and a
    // null of any type not listed goes as a null string.
    if (isNull()) {
        switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
            return QVariant(QMetaType::fromType<int>());
        case FieldType::LargeInt:
            return QVariant(QMetaType::fromType<qlonglong>());
        case FieldType::Float:
        case FieldType::Decimal:
            return QVariant(QMetaType::fromType<double>());
        case FieldType::Date:
            return QVariant(QMetaType::fromType<QDate>());
        case FieldType::DateTime:
            return QVariant(QMetaType::fromType<QDateTime>());
        case FieldType::Time:
            return QVariant(QMetaType::fromType<QTime>());
        default:
            return QVariant(QMetaType::fromType<QString>());
        }
    }
    const QVariant v = convert::toType(m_value, type);
    // The driver reads a decimal's text exactly up to the column's scale.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return QVariant(v.value<Decimal>().toString());
    return v;
}

Param *Params::findParam(const QString &name)
{
    for (Param &p : m_params) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const Param *Params::findParam(const QString &name) const
{
    // Both const lookups reuse the non-const ones, which only search.
    return const_cast<Params *>(this)->findParam(name);
}

Param &Params::paramByName(const QString &name)
{
    Param *p = findParam(name);
    if (!p)
        throw UserError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
    return *p;
}

const Param &Params::paramByName(const QString &name) const
{
    return const_cast<Params *>(this)->paramByName(name);
}

Param &Params::add(const QString &name, FieldType type)
{
    // Adding an existing name only changes its type; its value and position stay.
    if (Param *p = findParam(name)) {
        p->setDataType(type);
        return *p;
    }
    m_params.emplace_back(name, type);
    return m_params.back();
}

void Params::reshape(const QStringList &names)
{
    std::vector<Param> shaped;
    shaped.reserve(size_t(names.size()));
    for (const QString &name : names) {
        const Param *old = findParam(name);
        // A name not found before gets Unknown type and no value; a name listed twice gets two
        // separate copies of the same old parameter.
        shaped.push_back(old ? *old : Param(name));
    }
    m_params = std::move(shaped);
}

void Params::assignValues(const Params &other)
{
    for (Param &p : m_params) {
        // Parameters with no match in other keep their current values.
        if (const Param *o = other.findParam(p.name()))
            p.setValue(o->value());
    }
}

} // namespace quorin::data
