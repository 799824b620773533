#pragma once

#include "platform/data/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

// A finished product's formula: its lines as the window builds or edits them, and the
// save that replaces the stored lines of the product in one transaction.
namespace quorin::production {

struct FormulaLine {
    int material = 0;             // COD_PROD_MATPRI
    data::Decimal productQuantity; // QTD_PROD_ACAB
    data::Decimal materialQuantity; // QTD_PROD_MATPRI, per unit of finished product
    QString sterilisation;        // "ETO" or "RY"
    QString materialType;         // "PRIMARIA" or "SECUNDARIA"
};

class FormulaStore
{
public:
    explicit FormulaStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // The stored lines of a product, with their own sterilisation and material types.
    QVector<FormulaLine> lines(int product) const;
    bool hasFormula(int product) const;

    // A new formula needs a line; an edited one may be left with none (and is removed).
    static void requireLines(const QVector<FormulaLine> &lines, bool replacing);
    // The one sterilisation of a formula: the type most of its lines carry (the first
    // line's on a tie, "ETO" without lines), so lines stored with two types come back as one.
    static QString sterilisationOf(const QVector<FormulaLine> &lines);

    // Writes the product's formula: when replacing, the stored lines of the product go
    // first (an edit left with no line removes the formula); then every line is
    // inserted, dated today. One transaction: on failure the
    // old formula stays and the UserError says so.
    void save(int product, const QVector<FormulaLine> &lines, bool replacing, const QDate &today) const;

private:
    QSqlDatabase m_db;
};

} // namespace quorin::production
