#pragma once

#include <QList>
#include <QObject>
#include <QVariantList>
#include <functional>

class QWidget;

namespace quorin {

// The fields a search reads (a company, a client, an invoice number, a period) and the
// fact that what the screen shows was found for them. Once the search has said so, a
// change of any of them (typed over, picked from a lookup, a date moved) leaves the
// screen naming another choice than the one found: the drop action then clears what
// was found and turns off what acts on it, once, until the next search has run.
class SearchKeys : public QObject
{
    Q_OBJECT
public:
    // Line edits (codes, numbers), date boxes, combos and check or radio buttons.
    SearchKeys(const QList<QWidget *> &fields, std::function<void()> drop, QObject *owner);

    // The search ran for the values the fields hold now: what it found is theirs.
    void searched();
    // Drops what was found now, as a change of a field would (a cancel, a close).
    void drop();
    // Whether the screen holds what a search found for the values the fields hold.
    bool holdsResult() const { return m_holdsResult; }

private:
    void fieldChanged();
    QVariantList values() const;

    QList<QWidget *> m_fields;
    std::function<void()> m_drop;
    QVariantList m_searched;
    bool m_holdsResult = false;
};

} // namespace quorin
