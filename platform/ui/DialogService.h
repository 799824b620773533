#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace quorin {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No };
// What a save dialog does with a name typed without an extension: gives it the
// filter's (and asks before replacing that file), or returns it as typed, for a caller
// with its own rule for names already taken.
enum class BareName { TakesExtension, StaysBare };

// Every message box, confirmation, input box, file dialog and modal window of the
// program goes through the current DialogService; tests install a scripted one.
class DialogService
{
public:
    virtual ~DialogService() = default;

    static DialogService &current();
    // Installs a service (not owned); nullptr restores the interactive one.
    static void install(DialogService *service);

    virtual void message(const QString &title, const QString &text, MessageIcon icon) = 0;
    // Yes/No (or OK/Cancel when okCancel) question; returns the button pressed.
    virtual Answer ask(const QString &title, const QString &text, MessageIcon icon,
                       bool okCancel = false) = 0;
    virtual bool inputText(const QString &title, const QString &label, QString &value) = 0;
    // The name the user confirmed; empty when the dialog was cancelled.
    virtual QString saveFileName(const QString &caption, const QString &proposedPath, const QString &filter,
                                 BareName bare = BareName::TakesExtension) = 0;
    virtual QString openFileName(const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    // Shows a window modally and returns its result code.
    virtual int execModal(QDialog *window) = 0;
};

// The interactive service: real Qt dialogs.
class InteractiveDialogs : public DialogService
{
public:
    void message(const QString &title, const QString &text, MessageIcon icon) override;
    Answer ask(const QString &title, const QString &text, MessageIcon icon, bool okCancel) override;
    bool inputText(const QString &title, const QString &label, QString &value) override;
    QString saveFileName(const QString &caption, const QString &proposedPath, const QString &filter,
                         BareName bare = BareName::TakesExtension) override;
    QString openFileName(const QString &caption, const QString &folder,
                         const QString &filter) override;
    int execModal(QDialog *window) override;
};

// Shortcuts with the application title as caption.
QString applicationTitle();
void showInformation(const QString &text);
void showWarning(const QString &text);
void showError(const QString &text);
bool confirm(const QString &text); // Yes/No question, true on Yes

} // namespace quorin
