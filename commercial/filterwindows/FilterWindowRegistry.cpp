/*
 * Keeps a process-wide map from global name to open filter dialog, and reads those dialogs'
 * controls by name for the report datasets. HeldAsGlobal adds the entry when it is constructed
 * and, when destroyed, removes it only if the entry still points at its own window. Entries are
 * QPointer, so a freed dialog already reads as null before its entry is removed. Each reader
 * throws UserError when the window is not held, the control is missing, or the control has the
 * wrong type.
 */
#include "commercial/filterwindows/FilterWindowRegistry.h"

#include "platform/core/AbortError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace quorin::commercial {

namespace {

QHash<QString, QPointer<QDialog>> &heldWindows()
{
    // A function-local static, so the map exists from the first call on.
    static QHash<QString, QPointer<QDialog>> windows;
    return windows;
}

} // namespace

void holdFilterWindow(const QString &globalName, QDialog *window)
{
    // insert replaces any entry of the same name, so a newer window takes over the name.
    heldWindows().insert(globalName, window);
}

void releaseFilterWindow(const QString &globalName)
{
    heldWindows().remove(globalName);
}

HeldAsGlobal::HeldAsGlobal(const QString &globalName, QDialog *window)
    : m_globalName(globalName), m_window(window)
{
    holdFilterWindow(globalName, window);
}

HeldAsGlobal::~HeldAsGlobal()
{
    // The entry is removed only while it still names this window. Freeing an older window of the
    // same name therefore keeps the newer window's entry.
    if (heldWindows().value(m_globalName) == m_window)
        releaseFilterWindow(m_globalName);
}

QWidget *filterWindow(const QString &globalName)
{
    // value gives a null QPointer for an unknown name, so a window never held and an already freed
    // one both come back as nullptr.
    return heldWindows().value(globalName).data();
}

QWidget *filterControl(const QString &globalName, const QString &controlName)
{
    QWidget *window = filterWindow(globalName);
    if (!window)
        throw UserError(QStringLiteral("A janela %1 não está aberta.").arg(globalName));
    // The search covers all descendants, so controls inside group boxes or nested layouts are
    // found.
    auto *control = window->findChild<QWidget *>(controlName);
    if (!control)
        throw UserError(QStringLiteral("A janela %1 não tem o controle %2.").arg(globalName, controlName));
    return control;
}

QDate filterDate(const QString &globalName, const QString &controlName)
{
    auto *picker = qobject_cast<QDateEdit *>(filterControl(globalName, controlName));
    if (!picker)
        throw UserError(QStringLiteral("%1.%2 não é uma data.").arg(globalName, controlName));
    return picker->date();
}

QString filterText(const QString &globalName, const QString &controlName)
{
    QWidget *control = filterControl(globalName, controlName);
    // The types are tried in order: line edit, then combo, then label. Any other widget throws.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    throw UserError(QStringLiteral("%1.%2 não tem texto.").arg(globalName, controlName));
}

bool filterChecked(const QString &globalName, const QString &controlName)
{
    auto *box = qobject_cast<QAbstractButton *>(filterControl(globalName, controlName));
    // A plain push button is refused too, because it is not checkable.
    if (!box || !box->isCheckable())
        throw UserError(QStringLiteral("%1.%2 não é uma caixa de marcação.").arg(globalName, controlName));
    return box->isChecked();
}

QString filterValue(const QString &globalName, const QString &valueName)
{
    QWidget *window = filterWindow(globalName);
    if (!window)
        throw UserError(QStringLiteral("A janela %1 não está aberta.").arg(globalName));
    // The window is read as a Qt dynamic property. An invalid QVariant means the property was
    // never set, which is reported as its own error rather than as empty text.
    const QVariant value = window->property(valueName.toLatin1().constData());
    if (!value.isValid())
        throw UserError(QStringLiteral("A janela %1 não tem o valor %2.").arg(globalName, valueName));
    return value.toString();
}

int filterItemIndex(const QString &globalName, const QString &controlName)
{
    auto *group = qobject_cast<QGroupBox *>(filterControl(globalName, controlName));
    if (!group)
        throw UserError(QStringLiteral("%1.%2 não é um grupo de opções.").arg(globalName, controlName));
    // Only direct children of the group are counted. FilterWindow creates its radios with the
    // group as their parent, so they qualify. The first checked button gives the index.
    const QList<QAbstractButton *> items = group->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            return i;
    }
    return -1;
}

} // namespace quorin::commercial
