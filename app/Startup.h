#pragma once

#include <QStringList>

// Start-up in its fixed order: the general data module, the main window (shown while it
// is created), then the commercial, production and fiscal data modules. Returns false
// when a module could not load; its error has then been shown and the start ends.
bool startQuorin(const QStringList &arguments);

// Frees the modules and the main window in reverse order.
void shutdownQuorin();

// The whole program: the application object, start-up, the event loop and shutdown.
// SIGTERM and SIGINT end it at any moment, during start-up and under any modal window,
// through the same shutdown. Returns the exit code.
int runQuorin(int argc, char **argv);
