#pragma once

#include <QDate>
#include <QString>

namespace quorin {

// The digits a clerk types into a date field, read together rather than part by part,
// so that no part is checked against parts still to come. Digits and separators typed
// in a row fill the parts from the one the typing began in; when they run past the
// year (eight digits, or a date typed with its two separators) they are the whole date
// from the day, whichever part the typing began in. Parts not typed are kept from the
// date shown before.
class TypedDate
{
public:
    enum Part { Day, Month, Year, Past };

    TypedDate(const QDate &before, int startPart);

    // Takes one digit; false when there is no room left for it.
    bool addDigit(QChar digit);
    // Backspace: takes back the part selected, or else the digit before the cursor (in a
    // plain run, the last key, digit or separator); false when there is none.
    bool removeKey();
    // Delete: erases the part selected, or the part the cursor stands at the start of
    // with none of its digits typed yet; false when there is none.
    bool erasePart();
    // The next digits go into this part and replace it (a move inside the field).
    void moveTo(int part);
    // A separator ends the part being typed: the next digit goes into the next part.
    void endPart();

    // The date is complete: typed from the day, or run on into it, up to the year's end.
    bool isWhole() const;
    bool isEmpty() const;
    // The part the next digit goes into (Past once the year is full).
    int nextPart() const;
    // The date typed, or an invalid date when the digits make none.
    QDate date() const;
    // What the field shows while typing ("31/11/2012", "31/12/2"), where the cursor is
    // and how many characters from it are selected (a part moved into, to be replaced).
    QString text() const;
    int cursor() const;
    int selected() const;

private:
    struct Laid {
        QString parts[3];
        int next = Day;
        bool whole = false; // each part as typed, none kept from the date before
        bool overflow = false; // digits left over past the year
    };
    Laid laid() const;
    // Ends the plain run: each part from now on is what the field shows, so that a part
    // erased stays empty.
    void edit();
    Laid layFrom(int part) const;
    int partValue(const Laid &laid, int part) const;

    QDate m_before;
    int m_start;
    // A plain run: digits and separators typed one after the other, no move between.
    bool m_plain = true;
    QString m_keys;
    // After a move: the digits of each part and the part typed into.
    Laid m_edited;
    bool m_fresh = false;
};

} // namespace quorin
