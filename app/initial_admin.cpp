// quorin-initial-admin: re-creates the initial administrator (ADMIN, with its initial
// password and the rights of a first start) when it is gone, for instance after the
// users table was emptied by hand. Installed beside the program, it reads the same
// connection settings and the same key file (quorin.key) as the program, so only
// someone who can read that key file can run it.
#include "platform/access/UserControl.h"
#include "platform/data/NamedConnection.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/acesso/ControleAcessoComercial.h"
#include "shell/menu/MainMenuBuilder.h"

#include <QApplication>
#include <QMenuBar>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        quorin::NamedConnection connection(QStringLiteral("initial-admin"));
        connection.connect();
        // The rights of a first start name the items of the real menu.
        QMenuBar menu;
        quorin::menu::buildMainMenu(&menu);
        quorin::access::UserControl(connection.name(), controle_acesso::settings(&menu, {}))
            .restoreInitialAdministrator();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(quorin::errorText(e)));
        return 1;
    }
    std::printf("Usuário %s recriado com a senha inicial %s: troque-a ao entrar.\n",
                controle_acesso::InitialLogin, controle_acesso::InitialPassword);
    return 0;
}
