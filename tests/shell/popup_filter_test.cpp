/*
 * Tests the status pop-up run by runWithStatus and the period filter window. runWithStatus shows
 * frmStatus with the given text and a wait cursor around the task. It shows the completion message
 * while the pop-up is still up, then hides the pop-up and restores the cursor. A throwing task
 * skips the message. WatchingDialogs hooks the message call to capture the pop-up's visibility at
 * that moment.
 */
#include "platform/core/AbortError.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/ufrmStatus.h"
#include "shell/unt_filtro.h"

#include <QApplication>
#include <QDialog>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Records what the pop-up showed when the completion message came up.
class WatchingDialogs : public quorin::ScriptedDialogs
{
public:
    void message(const QString &title, const QString &text, quorin::MessageIcon icon) override
    {
        // frmStatus is tested for null first, so a message raised when no pop-up exists records
        // false rather than dereferencing a null pointer.
        popupVisibleAtMessage = frmStatus && frmStatus->isVisible();
        ScriptedDialogs::message(title, text, icon);
    }
    bool popupVisibleAtMessage = false;
};

} // namespace

TEST(StatusPopup, ShowsItsTextBeforeTheWorkAndHidesAfterTheMessage)
{
    WatchingDialogs dialogs;
    QString textDuringWork;
    bool visibleDuringWork = false;
    runWithStatus("Aguarde, processando ...", "Atualização completada com sucesso.", [&] {
        textDuringWork = frmStatus->lblStatus()->text();
        visibleDuringWork = frmStatus->isVisible();
        EXPECT_TRUE(QApplication::overrideCursor() != nullptr);
    });
    EXPECT_EQ(textDuringWork, "Aguarde, processando ...");
    EXPECT_TRUE(visibleDuringWork);
    // Together with the later check that the pop-up is hidden, this shows the hide comes only
    // after the completion message.
    EXPECT_TRUE(dialogs.popupVisibleAtMessage);
    EXPECT_EQ(dialogs.lastText(), "Atualização completada com sucesso.");
    EXPECT_FALSE(frmStatus->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The second use shows the same pop-up with its own text.
    TfrmStatus *first = frmStatus;
    runWithStatus("Aguarde, processando registro ...", "Arquivo do SPED gerado ", [&] {
        EXPECT_EQ(frmStatus->lblStatus()->text(), "Aguarde, processando registro ...");
    });
    // The same frmStatus object is reused across calls, and its size stays at 481 by 45.
    EXPECT_EQ(frmStatus, first);
    EXPECT_EQ(frmStatus->size(), QSize(481, 45));
}

TEST(StatusPopup, AFailedTaskLeavesNoPopupOrWaitCursor)
{
    quorin::ScriptedDialogs dialogs;
    // The task's exception leaves runWithStatus with its type intact, yet the pop-up and the wait
    // cursor are still cleaned up.
    EXPECT_THROW(runWithStatus("Aguarde, processando ...", "feito",
                               [] { throw quorin::UserError("falhou"); }),
                 quorin::UserError);
    EXPECT_FALSE(frmStatus->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.shown().isEmpty()); // no completion message
}

TEST(StatusPopup, StaysInFrontOfTheWindowThatRunsTheTask)
{
    quorin::ScriptedDialogs dialogs;
    QDialog window;
    window.show();
    QApplication::setActiveWindow(&window);
    QWindow *ownerDuringWork = nullptr;
    runWithStatus("Aguarde, processando registro ...", "Arquivo do SPED gerado ",
                  [&] { ownerDuringWork = frmStatus->windowHandle()->transientParent(); });
    // The pop-up's transient parent is whichever window was active when the task ran.
    EXPECT_EQ(ownerDuringWork, window.windowHandle());
    EXPECT_EQ(frmStatus->windowType(), Qt::Tool) << "X11 keeps only such windows in front of their owner";
}

TEST(FilterWindow, HasItsPeriodControlsAndCancelCloses)
{
    TFrm_filtro window;
    EXPECT_EQ(window.windowTitle(), "Rel. títulos em aberto");
    EXPECT_EQ(window.findChild<QLabel *>("Label1")->text(), "Data Inicial");
    EXPECT_EQ(window.findChild<QLabel *>("Label2")->text(), "Data Final");
    ASSERT_NE(window.findChild<QDateEdit *>("DateTimePicker1"), nullptr);
    ASSERT_NE(window.findChild<QDateEdit *>("DateTimePicker2"), nullptr);
    EXPECT_EQ(window.BitBtn1->text(), "OK");
    window.show();
    ASSERT_TRUE(window.isVisible());
    // BitBtn2 acts as cancel: clicking it closes the window.
    QTest::mouseClick(window.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}
