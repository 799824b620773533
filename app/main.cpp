// Quorin: desktop back-office client. The command line gives the user code, the login
// name and the password.
#include "app/Startup.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ModalWindows.h"
#include "platform/ui/Translations.h"

int main(int argc, char **argv)
{
    quorin::GuardedApplication app(argc, argv);
    quorin::installQtTranslations();
    quorin::keepModalWindowsInSight(app);
    if (!startQuorin(QApplication::arguments().mid(1)))
        return 1;
    const int result = QApplication::exec();
    shutdownQuorin();
    return result;
}
