/*
 * Sends every message, question, text input, file dialog and modal window through a replaceable
 * service. current() returns the installed service if there is one, otherwise a function-local
 * static InteractiveDialogs built on first use. The interactive methods parent each Qt dialog on
 * the active window, and message boxes get the close-button-only frame from frame(). The free
 * helpers showInformation, showWarning, showError and confirm take applicationTitle() as their
 * caption and go through current(), so an installed scripted service receives them too.
 */
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace quorin {

namespace {
// A raw pointer that is never deleted here, so the caller must keep an installed service alive
// until it is replaced or reset to nullptr.
DialogService *g_installed = nullptr;

// A message box with only a close button, as every window of the program. The frame
// is chosen before the text is set, so that the box sizes its text for that frame
// (it makes room for its caption itself).
void frame(QMessageBox &box, QMessageBox::Icon icon, const QString &title, const QString &text,
           QMessageBox::StandardButtons buttons)
{
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(buttons);
}

// MessageIcon::Error maps to Critical. None, or any value outside the enum, falls through to
// NoIcon.
QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

DialogService &DialogService::current()
{
    static InteractiveDialogs interactive;
    return g_installed ? *g_installed : interactive;
}

void DialogService::install(DialogService *service)
{
    g_installed = service;
}

void InteractiveDialogs::message(const QString &title, const QString &text, MessageIcon icon)
{
    QMessageBox box(QApplication::activeWindow());
    frame(box, toQt(icon), title, text, QMessageBox::Ok);
    box.exec();
}

Answer InteractiveDialogs::ask(const QString &title, const QString &text, MessageIcon icon,
                               bool okCancel)
{
    const auto buttons = okCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                  : QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(QApplication::activeWindow());
    frame(box, toQt(icon), title, text, buttons);
    // Any result other than Yes, Ok or Cancel is reported as No.
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::No;
    }
}

bool InteractiveDialogs::inputText(const QString &title, const QString &label, QString &value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, label,
                                               QLineEdit::Normal, value, &ok);
    // On cancel, value keeps what the caller passed in, so its default survives.
    if (ok)
        value = text;
    return ok;
}

QString InteractiveDialogs::saveFileName(const QString &caption, const QString &proposedPath, const QString &filter,
                                         BareName bare)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without its extension gets the filter's, before the dialog asks
    // whether to replace an existing file of that name.
    const auto extension = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    // Only the first "*.ext" pattern counts. For example, a filter of "Text (*.txt)" captures
    // "txt", so a typed "report" becomes "report.txt". A filter with no such pattern sets no
    // suffix.
    if (bare == BareName::TakesExtension && extension.hasMatch())
        dialog.setDefaultSuffix(extension.captured(1));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when nothing is selected, which is the same result as a
    // cancel.
    return dialog.selectedFiles().value(0);
}

QString InteractiveDialogs::openFileName(const QString &caption, const QString &folder,
                                         const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

int InteractiveDialogs::execModal(QDialog *window)
{
    return window->exec();
}

QString applicationTitle()
{
    const QString name = QCoreApplication::applicationName();
    // Falls back to a fixed caption when the application has no name set.
    return name.isEmpty() ? QStringLiteral("Quorin") : name;
}

void showInformation(const QString &text)
{
    DialogService::current().message(applicationTitle(), text, MessageIcon::Information);
}

void showWarning(const QString &text)
{
    DialogService::current().message(applicationTitle(), text, MessageIcon::Warning);
}

void showError(const QString &text)
{
    DialogService::current().message(applicationTitle(), text, MessageIcon::Error);
}

bool confirm(const QString &text)
{
    // With the default Yes/No buttons, only Yes gives true; No or any other way of closing gives
    // false.
    return DialogService::current().ask(applicationTitle(), text, MessageIcon::Question)
        == Answer::Yes;
}

} // namespace quorin
