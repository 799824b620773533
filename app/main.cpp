// Quorin: desktop back-office client. The command line gives the user code, the login
// name and the password.
#include "app/ShutdownSignals.h"
#include "app/Startup.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ModalWindows.h"
#include "platform/ui/Translations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    ShutdownSignals::blockInEveryThread();
    quorin::GuardedApplication app(argc, argv);
    quorin::installQtTranslations();
    quorin::keepModalWindowsInSight(app);
    // Taken from the start on: a signal during a start-up message closes that message.
    ShutdownSignals shutdownSignals([] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    if (!startQuorin(QApplication::arguments().mid(1)))
        return 1;
    const int result = QApplication::exec();
    shutdownQuorin();
    return result;
}
