/*
 * Connects the main window's update button to the updater. installUpdateCheck stores a hook that,
 * on the window's first show, wires Button1 to Button1Click and shows the button only when
 * UpdateCheck offers a version other than the window's. Button1Click asks first, then starts the
 * updater and quits the application.
 */
#include "shell/update/Atualizador.h"

#include "platform/core/WindowsPath.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/unt_principal.h"
#include "shell/update/VerificaVersao.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>

namespace quorin::update {

bool ShellExecute_AndWait(const QString &program, const QStringList &arguments,
                          const std::function<void()> &endProgram)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!process.startDetached()) {
        DialogService::current().message(applicationTitle(), process.errorString(),
                                         MessageIcon::None);
        return false;
    }
    // endProgram runs only after a successful start, so a failed start leaves this program
    // running.
    endProgram();
    return true;
}

void Button1Click(const std::function<void()> &endProgram)
{
    const Answer answer = DialogService::current().ask(
        QStringLiteral("Atenção"),
        QStringLiteral("O sistema sera fechado para atualização. Deseja continuar ?"),
        MessageIcon::Warning);
    // Any answer but Yes leaves the program untouched.
    if (answer != Answer::Yes)
        return;
    ShellExecute_AndWait(programFolder() + QStringLiteral("atualizador"), {QStringLiteral("1")},
                         endProgram);
}

void installUpdateCheck()
{
    Tfrm_quorin::setUpdateCheck([](Tfrm_quorin *window) {
        QObject::connect(window->Button1, &QPushButton::clicked, window,
                         guarded([] { Button1Click([] { QCoreApplication::quit(); }); }));
        if (UpdateCheck().offersOtherVersion(window->versao()))
            window->Button1->show();
    });
}

} // namespace quorin::update
