#include "platform/ui/TypedDate.h"

#include <QStringList>

namespace quorin {

namespace {
const int Width[] = {2, 2, 4};
// The digits that fit from a part to the end of the date.
const int Room[] = {8, 6, 4};
} // namespace

TypedDate::TypedDate(const QDate &before, int startPart)
    : m_before(before), m_start(startPart)
{
}

bool TypedDate::addDigit(QChar digit)
{
    if (m_plain) {
        if (m_keys.size() == Room[Day])
            return false;
        m_keys += digit;
        return true;
    }
    if (m_edited.next == Past)
        return false;
    QString &part = m_edited.parts[m_edited.next];
    if (m_fresh)
        part.clear();
    part += digit;
    m_fresh = part.size() == Width[m_edited.next];
    if (m_fresh)
        ++m_edited.next;
    return true;
}

bool TypedDate::removeDigit()
{
    if (!m_plain || m_keys.isEmpty())
        return false;
    m_keys.chop(1);
    return true;
}

void TypedDate::moveTo(int part)
{
    if (m_plain) {
        m_edited = laid();
        m_plain = false;
    }
    m_edited.next = part;
    m_fresh = true;
}

void TypedDate::endPart()
{
    if (m_plain) {
        m_edited = laid();
        m_plain = false;
        m_fresh = m_edited.next == Past || m_edited.parts[m_edited.next].isEmpty();
    }
    if (!m_fresh && m_edited.next != Past) {
        ++m_edited.next;
        m_fresh = true;
    }
}

bool TypedDate::isWhole() const
{
    return m_plain && m_keys.size() == Room[Day];
}

bool TypedDate::isEmpty() const
{
    return m_plain && m_keys.isEmpty();
}

int TypedDate::nextPart() const
{
    return laid().next;
}

TypedDate::Laid TypedDate::laid() const
{
    if (!m_plain)
        return m_edited;
    Laid result;
    // More digits than the parts from the first one hold: a whole date was typed.
    result.whole = m_keys.size() > Room[m_start];
    result.next = result.whole ? Day : m_start;
    for (QChar key : m_keys) {
        result.parts[result.next] += key;
        if (result.parts[result.next].size() == Width[result.next])
            ++result.next;
    }
    return result;
}

int TypedDate::partValue(const Laid &laid, int part) const
{
    if (!laid.parts[part].isEmpty())
        return laid.parts[part].toInt();
    const int kept[] = {m_before.day(), m_before.month(), m_before.year()};
    return kept[part];
}

QDate TypedDate::date() const
{
    const Laid typed = laid();
    // A whole date takes nothing from the date before: each part must be typed in full.
    for (int part = Day; typed.whole && part <= Year; ++part) {
        if (typed.parts[part].size() != Width[part])
            return {};
    }
    return QDate(partValue(typed, Year), partValue(typed, Month), partValue(typed, Day));
}

QString TypedDate::text() const
{
    const Laid typed = laid();
    const QString kept[] = {m_before.toString(QStringLiteral("dd")), m_before.toString(QStringLiteral("MM")),
                            m_before.toString(QStringLiteral("yyyy"))};
    QStringList shown;
    for (int part = Day; part <= Year; ++part)
        shown << (typed.parts[part].isEmpty() && !typed.whole ? kept[part] : typed.parts[part]);
    return shown.join(QLatin1Char('/'));
}

int TypedDate::cursor() const
{
    const Laid typed = laid();
    if (typed.next == Past)
        return text().size();
    // The start of the part being typed, then the digits already typed into it.
    const QStringList shown = text().split(QLatin1Char('/'));
    int position = 0;
    for (int part = Day; part < typed.next; ++part)
        position += shown.at(part).size() + 1;
    return position + (m_plain || !m_fresh ? typed.parts[typed.next].size() : 0);
}

int TypedDate::selected() const
{
    if (m_plain || !m_fresh || m_edited.next == Past)
        return 0;
    return text().split(QLatin1Char('/')).at(m_edited.next).size();
}

} // namespace quorin
