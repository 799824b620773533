#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/ui/QuorinWindow.h"

class QDateEdit;
class QGridLayout;
class QPushButton;

namespace quorin::production {

// What the production report windows share: held under their global name while they
// exist (the report datasets read their values through it), a body for their filters,
// a print and a cancel button. The print button runs print() behind the error guard.
class ProductionReportWindow : public QuorinWindow
{
    Q_OBJECT
public:
    ProductionReportWindow(const QString &globalName, const QString &caption, const QString &printButton,
                           QWidget *parent = nullptr);

    QPushButton *printButton() const { return m_print; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    virtual void print() = 0;

    QGridLayout *body() const { return m_body; }
    // A labelled date picker placed in the body at that row and column.
    QDateEdit *addPicker(const QString &name, const QString &label, int row, int column);
    // Both pickers on the first and the last day of the current month.
    static void showCurrentMonth(QDateEdit *start, QDateEdit *end);

    static void setParameter(const QString &name, const QString &value);
    static void setDateParameter(const QString &name, QDateEdit *picker);
    static void runReport(const QString &report);

private:
    commercial::HeldAsGlobal m_global;
    QGridLayout *m_body;
    QPushButton *m_print;
    QPushButton *m_cancel;
};

} // namespace quorin::production
