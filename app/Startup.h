#pragma once

#include <QStringList>

// Start-up in its fixed order: the general data module, the main window (shown while it
// is created), then the commercial, production and fiscal data modules. Returns false
// when a module could not load; its error has then been shown and the start ends.
bool startQuorin(const QStringList &arguments);

// Frees the modules and the main window in reverse order.
void shutdownQuorin();
