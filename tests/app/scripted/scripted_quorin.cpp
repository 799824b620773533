// The program with its dialog service scripted: every message is answered at once, and
// a modal window is shown for real after its name is written to standard output, so
// that a test can signal the program while it waits in that window.
#include "app/Startup.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDialog>
#include <cstdio>

int main(int argc, char **argv)
{
    quorin::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog *window) {
        std::printf("%s\n", qPrintable(window->objectName()));
        std::fflush(stdout);
        return window->exec();
    });
    return runQuorin(argc, argv);
}
