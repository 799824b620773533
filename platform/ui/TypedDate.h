#pragma once

#include <QDate>
#include <QString>

namespace quorin {

// The digits a clerk types into a date field, read together rather than part by part,
// so that no part is checked against parts still to come: eight digits in a row are
// the whole date (ddMMyyyy) whichever part the typing began in; fewer replace the
// parts they were typed into, the other parts kept from the date shown before.
class TypedDate
{
public:
    enum Part { Day, Month, Year, Past };

    TypedDate(const QDate &before, int startPart);

    // Takes one digit; false when there is no room left for it.
    bool addDigit(QChar digit);
    // Takes back the last digit of a plain run; false when there is none.
    bool removeDigit();
    // The next digits go into this part and replace it (a move inside the field).
    void moveTo(int part);
    // A separator ends the part being typed: the next digit goes into the next part.
    void endPart();

    // Eight digits in a row: the date is complete.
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
        bool whole = false; // laid from the day whatever part the typing began in
    };
    Laid laid() const;
    int partValue(const Laid &laid, int part) const;

    QDate m_before;
    int m_start;
    // A plain run: digits only, typed one after the other.
    bool m_plain = true;
    QString m_keys;
    // After a move: the digits of each part and the part typed into.
    Laid m_edited;
    bool m_fresh = false;
};

} // namespace quorin
