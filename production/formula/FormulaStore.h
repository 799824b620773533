#pragma once

#include "platform/data/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <optional>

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

// An edit of a stored formula: the materials the planner took out of its grid.
struct FormulaEdit {
    QVector<int> removed;
};

class FormulaStore
{
public:
    explicit FormulaStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // The stored lines of a product, with their own sterilisation and material types.
    QVector<FormulaLine> lines(int product) const;
    bool hasFormula(int product) const;

    // A new formula needs a line; an edit needs a line left or one taken out.
    static void requireLines(const QVector<FormulaLine> &lines, const std::optional<FormulaEdit> &edit);
    // The one sterilisation of a formula: the type most of its lines carry (the first
    // line's on a tie, "ETO" without lines), so lines stored with two types come back as one.
    static QString sterilisationOf(const QVector<FormulaLine> &lines);

    // Writes the product's formula, every line dated today, in one transaction: on
    // failure the old formula stays and the UserError says so. A new formula only adds
    // its lines. An edit deletes the stored lines the planner took out and rewrites the
    // lines of its grid (all taken out removes the formula); a stored line neither taken
    // out nor in the grid stays, so lines lost from the grid are never deleted.
    void save(int product, const QVector<FormulaLine> &lines, const std::optional<FormulaEdit> &edit,
              const QDate &today) const;

private:
    QSqlDatabase m_db;
};

} // namespace quorin::production
