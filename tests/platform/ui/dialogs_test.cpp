/*
 * Checks the error guard and the scripted dialogs. runGuarded returns whether its callable ran to
 * the end. A UserError or a std::runtime_error shows one error box with the exception's text,
 * while an AbortError shows none. A ScriptedDialogs object answers confirmations and modal windows
 * from its script and records each text shown.
 */
#include "platform/core/AbortError.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace quorin;

TEST(ErrorGuard, ShowsErrorsInTheStandardBoxAndAbortsSilently)
{
    ScriptedDialogs dialogs;
    EXPECT_TRUE(runGuarded([] {}));
    EXPECT_FALSE(runGuarded([] { throw UserError("Nenhum registro encontrado !"); }));
    EXPECT_FALSE(runGuarded([] { throw AbortError(); }));
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("falha"); }));
    // Two boxes for three throws, because the AbortError added none.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).text, "Nenhum registro encontrado !");
    EXPECT_EQ(dialogs.shown().at(0).title, "Quorin");
    EXPECT_EQ(dialogs.shown().at(0).icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.shown().at(1).text, "falha");
}

TEST(ScriptedDialogs, AnswersFromTheScriptAndNeverBlocksOnAModalWindow)
{
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(confirm("Confirma ?"));
    EXPECT_FALSE(confirm("De novo ?")); // unscripted: No

    QuorinWindow window;
    window.setWindowTitle("Janela");
    // With no onModal handler, the modal window returns Rejected at once rather than waiting for
    // input.
    EXPECT_EQ(window.showModal(), QDialog::Rejected);
    dialogs.onModal([](QDialog *w) { return w->windowTitle() == "Janela" ? 7 : 0; });
    EXPECT_EQ(window.showModal(), 7);
    // Each showModal call is recorded with an empty text after the two questions.
    EXPECT_EQ(dialogs.texts(), QStringList({"Confirma ?", "De novo ?", "", ""}));
}
