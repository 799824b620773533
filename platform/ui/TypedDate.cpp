/*
 * Collects what a clerk types into a date field, in one of two forms. A plain run keeps every
 * digit and separator in m_keys, and laid() lays those keys out afresh on each query. edit() turns
 * the run into m_edited, whose parts are edited one by one, with m_fresh marking a part that the
 * next digit replaces. text(), cursor() and selected() work out the display from either form,
 * filling parts not typed from the date shown before.
 */
#include "platform/ui/TypedDate.h"

#include <QStringList>

namespace quorin {

namespace {
// Widths of the day, month and year, indexed by Part. A part this long is full and typing moves on
// to the next one.
const int Width[] = {2, 2, 4};
const QChar Separator = QLatin1Char('/');
} // namespace

TypedDate::TypedDate(const QDate &before, int startPart)
    : m_before(before), m_start(startPart)
{
}

bool TypedDate::addDigit(QChar digit)
{
    // A key is kept only while the run still lays out. Nine digits from the day overflow past the
    // year, so the ninth is taken back and false is returned.
    if (m_plain) {
        m_keys += digit;
        if (laid().overflow) {
            m_keys.chop(1);
            return false;
        }
        return true;
    }
    if (m_edited.next == Past)
        return false;
    QString &part = m_edited.parts[m_edited.next];
    // A part moved into is replaced by its first digit: after moveTo(Month) on 31/12/2012, typing
    // "0" leaves the month "0".
    if (m_fresh)
        part.clear();
    part += digit;
    // A full part makes the next one fresh, so that part is replaced by the next digit as well.
    m_fresh = part.size() == Width[m_edited.next];
    if (m_fresh)
        ++m_edited.next;
    return true;
}

bool TypedDate::removeKey()
{
    if (m_plain) {
        if (m_keys.isEmpty())
            return false;
        m_keys.chop(1);
        return true;
    }
    // A selected part is taken back whole.
    if (m_fresh && m_edited.next != Past)
        return erasePart();
    // Otherwise the code backs up from the cursor's part (the year once past it) to the last part
    // holding a digit and drops that digit. The cursor then stays in that part, which is no longer
    // selected.
    int part = m_edited.next == Past ? int(Year) : m_edited.next;
    while (part > Day && m_edited.parts[part].isEmpty())
        --part;
    if (m_edited.parts[part].isEmpty())
        return false;
    m_edited.parts[part].chop(1);
    m_edited.next = part;
    m_fresh = false;
    return true;
}

bool TypedDate::erasePart()
{
    if (m_plain) {
        const Laid typed = laid();
        // In a plain run, Delete acts only at an untyped part the run has reached. From the day,
        // "12/" leaves the month next and empty, so the run becomes edited with that month
        // cleared.
        if (typed.next == Past || !typed.parts[typed.next].isEmpty())
            return false;
        edit();
    } else if (!m_fresh || m_edited.next == Past) {
        return false;
    }
    m_edited.parts[m_edited.next].clear();
    m_fresh = false;
    return true;
}

void TypedDate::edit()
{
    if (!m_plain)
        return;
    const Laid typed = laid();
    // The parts start from what the field shows, kept parts included. whole makes an emptied part
    // show empty rather than fall back to the date before.
    const QStringList kept = text().split(Separator);
    m_edited = typed;
    for (int part = Day; part <= Year; ++part)
        m_edited.parts[part] = kept.at(part);
    m_edited.whole = true;
    m_plain = false;
    // A part the run had reached and typed nothing into yet is replaced by the next digit.
    m_fresh = typed.next != Past && typed.parts[typed.next].isEmpty();
}

void TypedDate::moveTo(int part)
{
    edit();
    // The part moved into is selected until a digit replaces it.
    m_edited.next = part;
    m_fresh = true;
}

void TypedDate::endPart()
{
    if (m_plain) {
        // Stored with the digits; layFrom decides which part it ends.
        m_keys += Separator;
        return;
    }
    // A separator right after a move skips nothing, and past the year there is no part to move on
    // to.
    if (!m_fresh && m_edited.next != Past) {
        ++m_edited.next;
        m_fresh = true;
    }
}

bool TypedDate::isWhole() const
{
    if (!m_plain)
        return false;
    const Laid typed = laid();
    // Begun on the month, "12/2013" fills the year without being whole. "31122013" overflows and
    // is relaid from the day as 31/12/2013, which is whole.
    return typed.next == Past && (typed.whole || m_start == Day);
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
    // Relaid on every call, so each new key can change the whole layout.
    const Laid fromStart = layFrom(m_start);
    if (!fromStart.overflow)
        return fromStart;
    // More than the parts from the first one hold: a whole date was typed.
    Laid whole = layFrom(Day);
    whole.whole = true;
    return whole;
}

TypedDate::Laid TypedDate::layFrom(int part) const
{
    Laid result;
    result.next = part;
    for (QChar key : m_keys) {
        if (key == Separator) {
            // Ends a part typed short; after a full part the next one has begun already.
            if (result.next != Past && !result.parts[result.next].isEmpty())
                ++result.next;
        } else if (result.next == Past) {
            result.overflow = true;
        } else {
            result.parts[result.next] += key;
            // From the day, "3/4" gives day "3", which the separator ends, then month "4".
            if (result.parts[result.next].size() == Width[result.next])
                ++result.next;
        }
    }
    return result;
}

int TypedDate::partValue(const Laid &laid, int part) const
{
    if (!laid.parts[part].isEmpty())
        return laid.parts[part].toInt();
    // A part not typed falls back to the date before: "15" typed on the day of 31/12/2012 gives
    // 15/12/2012.
    const int kept[] = {m_before.day(), m_before.month(), m_before.year()};
    return kept[part];
}

QDate TypedDate::date() const
{
    const Laid typed = laid();
    // A whole date, or one edited part by part, takes nothing from the date before: each
    // part must be there, the year in full.
    if (typed.whole && (typed.parts[Day].isEmpty() || typed.parts[Month].isEmpty()
                        || typed.parts[Year].size() != Width[Year]))
        return {};
    // QDate makes an invalid date from out-of-range parts, so 31/11/2012 yields an invalid date
    // rather than a rolled-over one.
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
    return shown.join(Separator);
}

int TypedDate::cursor() const
{
    const Laid typed = laid();
    // Once past the year, the cursor goes to the end of the text.
    if (typed.next == Past)
        return text().size();
    // The start of the part being typed, then the digits already typed into it.
    const QStringList shown = text().split(Separator);
    int position = 0;
    for (int part = Day; part < typed.next; ++part)
        position += shown.at(part).size() + 1;
    // In a selected part the cursor stands at the part's start, and selected() spans the part.
    return position + (m_plain || !m_fresh ? typed.parts[typed.next].size() : 0);
}

int TypedDate::selected() const
{
    // Only a part that was moved into and has not yet been typed is selected.
    if (m_plain || !m_fresh || m_edited.next == Past)
        return 0;
    return text().split(Separator).at(m_edited.next).size();
}

} // namespace quorin
