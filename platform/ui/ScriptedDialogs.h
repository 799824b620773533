#pragma once

#include "platform/ui/DialogService.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

namespace quorin {

// A DialogService for tests: records what the program showed and answers from a script.
// Unscripted questions answer No, inputs and file dialogs cancel, modal windows are
// not shown and return 0 (rejected). Installs itself while it lives.
class ScriptedDialogs : public DialogService
{
public:
    struct Shown {
        QString kind; // "message", "ask", "input", "save", "open", "modal"
        QString title;
        QString text;
        MessageIcon icon = MessageIcon::None;
    };
    using ModalHandler = std::function<int(QDialog *)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answer(Answer a) { m_answers.enqueue(a); }
    void input(const QString &text) { m_inputs.enqueue(text); }
    void fileName(const QString &path) { m_files.enqueue(path); }
    // The next modal window is handed to the handler, which may drive it and returns its result.
    void onModal(ModalHandler handler) { m_modals.enqueue(std::move(handler)); }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;      // texts of everything shown, in order
    QString lastText() const;
    void clear() { m_shown.clear(); }

    void message(const QString &title, const QString &text, MessageIcon icon) override;
    Answer ask(const QString &title, const QString &text, MessageIcon icon, bool okCancel) override;
    bool inputText(const QString &title, const QString &label, QString &value) override;
    QString saveFileName(const QString &caption, const QString &proposedPath, const QString &filter,
                         BareName bare = BareName::TakesExtension) override;
    QString openFileName(const QString &caption, const QString &folder,
                         const QString &filter) override;
    int execModal(QDialog *window) override;

private:
    QList<Shown> m_shown;
    QQueue<Answer> m_answers;
    QQueue<QString> m_inputs;
    QQueue<QString> m_files;
    QQueue<ModalHandler> m_modals;
};

} // namespace quorin
