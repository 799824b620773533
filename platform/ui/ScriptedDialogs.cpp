/*
 * Stands in for the dialog service in tests. Each dialog call first appends a Shown record with
 * its kind and texts, then takes its reply from the front of a queue the test filled beforehand.
 * Questions, inputs and modal windows each have their own queue, while save and open dialogs share
 * one queue of file names. An empty queue gives the cancelling reply.
 */
#include "platform/ui/ScriptedDialogs.h"

#include <QDialog>

namespace quorin {

ScriptedDialogs::ScriptedDialogs()
{
    // The destructor installs nullptr again, so this object must outlive every dialog call the
    // test expects it to answer.
    DialogService::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    DialogService::install(nullptr);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out << s.text;
    return out;
}

QString ScriptedDialogs::lastText() const
{
    // An empty string when nothing has been shown yet.
    return m_shown.isEmpty() ? QString() : m_shown.last().text;
}

void ScriptedDialogs::message(const QString &title, const QString &text, MessageIcon icon)
{
    m_shown.append({QStringLiteral("message"), title, text, icon});
}

Answer ScriptedDialogs::ask(const QString &title, const QString &text, MessageIcon icon,
                            bool okCancel)
{
    m_shown.append({QStringLiteral("ask"), title, text, icon});
    // The record is appended before the answer is taken, so a question with no scripted answer
    // still appears in shown(). Such a question gets Cancel when it is an OK/Cancel question and
    // No otherwise.
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return okCancel ? Answer::Cancel : Answer::No;
}

bool ScriptedDialogs::inputText(const QString &title, const QString &label, QString &value)
{
    m_shown.append({QStringLiteral("input"), title, label, MessageIcon::None});
    // A false return reads as a cancelled input, and value is left as the caller set it.
    if (m_inputs.isEmpty())
        return false;
    value = m_inputs.dequeue();
    return true;
}

QString ScriptedDialogs::saveFileName(const QString &caption, const QString &proposedPath, const QString &,
                                      BareName)
{
    m_shown.append({QStringLiteral("save"), caption, proposedPath, MessageIcon::None});
    // Save and open draw from the same queue: after fileName("a") and fileName("b"), the first
    // file dialog of either kind gets "a".
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &folder,
                                      const QString &)
{
    m_shown.append({QStringLiteral("open"), caption, folder, MessageIcon::None});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

int ScriptedDialogs::execModal(QDialog *window)
{
    // The title and object name let a test tell which window was asked for; the window itself is
    // never shown.
    m_shown.append({QStringLiteral("modal"), window->windowTitle(), window->objectName(),
                    MessageIcon::None});
    if (m_modals.isEmpty())
        return QDialog::Rejected;
    ModalHandler handler = m_modals.dequeue();
    return handler(window);
}

} // namespace quorin
