#pragma once

#include <QStringList>
#include <functional>

class Tfrm_quorin;

namespace quorin::update {

// Starts a program without waiting for it and, once it has started, ends this one
// through endProgram; when it cannot start, shows the system's error text and
// returns false.
bool ShellExecute_AndWait(const QString &program, const QStringList &arguments,
                          const std::function<void()> &endProgram);

// The update button's handler: after the user agrees, starts the updater
// "atualizador" of the program's folder with the argument "1" and ends the program.
void Button1Click(const std::function<void()> &endProgram);

// Makes the main window run the update check on its first show, with Button1 wired
// to the updater.
void installUpdateCheck();

} // namespace quorin::update
