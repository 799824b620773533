// The preview and the report run as the user meets them: turning pages from the
// keyboard and the wheel, and the status window with the wait cursor from the start.
#include "ReportTestSupport.h"

#include "platform/report/ReportSystem.h"
#include "platform/report/ui/OutputOptionsDialog.h"
#include "platform/report/ui/PreviewWindow.h"
#include "platform/report/ui/StatusWindow.h"
#include "platform/ui/EnterNavigation.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

using namespace quorin::report;

namespace {

Document threePages()
{
    Document document;
    document.pageSize = QSizeF(595, 842); // A4 portrait: taller than the screen at 100%
    for (int i = 1; i <= 3; ++i) {
        Page page;
        page.ops.emplace_back(TextOp{40, 60, QStringLiteral("Página %1").arg(i), FontSpec{}, qRgb(0, 0, 0)});
        document.pages.push_back(page);
    }
    return document;
}

void wheel(QWidget *target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(Preview, PageKeysTurnThePagesWhereverTheFocusIs)
{
    const Document document = threePages();
    PreviewWindow preview(document, "Previsão do relatório", 100, [] {});
    preview.show();
    QApplication::setActiveWindow(&preview);
    // Each case first moves the focus to a different kind of bar control: a spin box, a combo box
    // and a button. These are controls that may react to page keys themselves, yet the preview
    // must still turn its pages.
    const struct {
        QWidget *focus;
        const char *name;
    } places[] = {{preview.spPage, "page number"}, {preview.cbZoom, "zoom"}, {preview.btnPrint, "button"}};
    for (const auto &place : places) {
        SCOPED_TRACE(place.name);
        // Each case starts again from page 0, so the expected page numbers are the same for every
        // focus.
        preview.goToPage(0);
        place.focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), place.focus);
        QWindow *focused = preview.windowHandle(); // the keys take the way of typed keys
        // From page 0, PageDown gives 1, and PageUp then steps back to 0 rather than wrapping
        // around. End jumps to the last index, 2, and Home jumps back to 0.
        QTest::keyClick(focused, Qt::Key_PageDown);
        EXPECT_EQ(preview.currentPage(), 1);
        QTest::keyClick(focused, Qt::Key_PageUp);
        EXPECT_EQ(preview.currentPage(), 0) << "one page back, not to the last";
        QTest::keyClick(focused, Qt::Key_End);
        EXPECT_EQ(preview.currentPage(), 2);
        QTest::keyClick(focused, Qt::Key_Home);
        EXPECT_EQ(preview.currentPage(), 0);
        // The page box is one-based, so page index 0 must show as 1. This checks that the box
        // follows pages turned from the keyboard.
        EXPECT_EQ(preview.spPage->value(), 1);
    }
}

// Enter on a focused button of the bar presses it, with the program's Enter navigation.
TEST(Preview, EnterPressesTheFocusedButton)
{
    const Document document = threePages();
    // Each case names a bar button by its object name. After Return, btnNext turns to page 1,
    // btnPrint runs the print callback once without turning, and btnClose hides the window.
    const struct {
        const char *button;
        int page; // after the key
        int prints;
        bool open;
    } cases[] = {
        {"btnNext", 1, 0, true},
        {"btnPrint", 0, 1, true},
        {"btnClose", 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        int prints = 0;
        // A fresh window is built for each case because btnClose hides it. The print callback only
        // counts its calls, so the test can see whether Return reached it.
        PreviewWindow preview(document, "Previsão do relatório", 100, [&] { ++prints; });
        // The navigation is installed on the window as the program does, so Return is tested
        // through it.
        quorin::EnterNavigation::install(&preview);
        preview.show();
        QApplication::setActiveWindow(&preview);
        auto *button = preview.findChild<QPushButton *>(c.button);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(preview.currentPage(), c.page);
        EXPECT_EQ(prints, c.prints);
        EXPECT_EQ(preview.isVisible(), c.open);
    }
}

TEST(Preview, PlusAndMinusZoomWhereverTheFocusIsAndSoDoesCtrlWheel)
{
    const Document document = threePages();
    PreviewWindow preview(document, "Previsão do relatório", 100, [] {});
    preview.show();
    QApplication::setActiveWindow(&preview);
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double zoom; // after the key
    };
    // The table alternates in and out, so every step starts from 100. Plus gives 125 and minus
    // returns to 100 across plain keys, keypad keys, Ctrl with equals or minus, and Shift with
    // plus.
    const Key keys[] = {{Qt::Key_Plus, Qt::NoModifier, 125},        {Qt::Key_Minus, Qt::NoModifier, 100},
                        {Qt::Key_Plus, Qt::KeypadModifier, 125},    {Qt::Key_Minus, Qt::KeypadModifier, 100},
                        {Qt::Key_Equal, Qt::ControlModifier, 125},  {Qt::Key_Minus, Qt::ControlModifier, 100},
                        {Qt::Key_Plus, Qt::ShiftModifier, 125},     {Qt::Key_Minus, Qt::NoModifier, 100}};
    // The same eight steps are repeated with the focus on the page box, the zoom combo and a
    // button.
    for (QWidget *focus : std::initializer_list<QWidget *>{preview.spPage, preview.cbZoom, preview.btnPrint}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        focus->setFocus();
        for (const Key &key : keys) {
            QTest::keyClick(preview.windowHandle(), key.key, key.modifiers);
            EXPECT_EQ(preview.zoomPercent(), key.zoom) << key.key;
        }
        // Plus and minus pressed while the page box has focus must not reach its text, so it still
        // reads 1.
        EXPECT_EQ(preview.spPage->text(), "1") << "nothing typed into the page number";
    }

    auto *scroll = preview.findChild<QScrollArea *>("scrollPage");
    // The scroll position is recorded before Ctrl+wheel so the test can show that zooming did not
    // also scroll.
    const int top = scroll->verticalScrollBar()->value();
    // One notch up zooms from 100 to 125, and the two notches down then go 125 to 100 to 75, so
    // each notch is one 25-point step.
    wheel(scroll->viewport(), 120, Qt::ControlModifier);
    EXPECT_EQ(preview.zoomPercent(), 125);
    wheel(scroll->viewport(), -120, Qt::ControlModifier);
    wheel(scroll->viewport(), -120, Qt::ControlModifier);
    EXPECT_EQ(preview.zoomPercent(), 75);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), top) << "Ctrl+wheel zooms instead of scrolling";
    // Ctrl+wheel must not turn pages either.
    EXPECT_EQ(preview.currentPage(), 0);
}

// Under the program's skin, whose border and padding narrow every box, the page box
// shows the last page's number whole.
TEST(Preview, ThePageBoxShowsEveryPageNumberWhole)
{
    // The style sheet is applied to the whole application, so it is cleared again at the end to
    // keep it away from later tests.
    QFile skin(QStringLiteral(QUORIN_SOURCE_DIR "/assets/mxskin24.skn"));
    ASSERT_TRUE(skin.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
    // Page counts of two and three digits; 999 gives the widest number tested.
    for (int pages : {12, 120, 999}) {
        SCOPED_TRACE(pages);
        Document document;
        document.pageSize = QSizeF(595, 842);
        for (int p = 0; p < pages; ++p)
            document.pages.push_back(Page());
        PreviewWindow preview(document, "Previsão do relatório", 100, [] {});
        preview.show();
        // Going to index pages - 1 makes the box show its largest number, the one most likely to
        // be cut.
        preview.goToPage(pages - 1);
        // The spin box draws its text in an inner line edit, so that edit's width is what must
        // hold the number.
        auto *number = preview.spPage->findChild<QLineEdit *>();
        EXPECT_EQ(number->text(), QString::number(pages));
        const int room = number->contentsRect().width() - 4; // a line edit keeps 2 px each side
        // The pixel advance of the shown text, for example "999" in the styled font, must fit
        // within the room left.
        EXPECT_GE(room, number->fontMetrics().horizontalAdvance(number->text()));
    }
    qApp->setStyleSheet(QString());
}

TEST(Preview, TheWheelScrollsOnIntoTheNextAndPreviousPage)
{
    const Document document = threePages();
    PreviewWindow preview(document, "Previsão do relatório", 100, [] {});
    preview.show();
    auto *scroll = preview.findChild<QScrollArea *>("scrollPage");
    QScrollBar *bar = scroll->verticalScrollBar();
    // Without a page taller than the viewport there is nothing to scroll within a page, and every
    // notch would turn it.
    ASSERT_GT(bar->maximum(), 0) << "the page is taller than the window";

    // One notch down from the top of page 0 only scrolls within that page.
    wheel(scroll->viewport(), -120);
    EXPECT_EQ(preview.currentPage(), 0) << "within the page the wheel scrolls";
    EXPECT_GT(bar->value(), 0);

    // With the bar at its maximum the view sits at the page's bottom, so the next notch down must
    // cross into page 1 and start at its top.
    bar->setValue(bar->maximum());
    wheel(scroll->viewport(), -120);
    EXPECT_EQ(preview.currentPage(), 1) << "at the bottom the wheel goes on into the next page";
    EXPECT_EQ(bar->value(), 0) << "at its top";

    // One notch up at the top of page 1 goes back to page 0 and lands at its bottom, so the wheel
    // moves on through pages in both directions.
    wheel(scroll->viewport(), 120);
    EXPECT_EQ(preview.currentPage(), 0) << "at the top the wheel goes back";
    EXPECT_EQ(bar->value(), bar->maximum()) << "to the bottom of the previous page";
}

TEST(ReportRun, TheStatusWindowAndTheWaitCursorShowWhileTheQueryRuns)
{
    report_test::ReportRig rig;
    rig.dialogs.onModal([](QDialog *) { return int(QDialog::Accepted); }); // options: preview
    bool statusShown = false;
    bool waitCursor = false;
    QString statusText;
    // The data callback runs inside execute, so what it finds among the top-level widgets and in
    // the override cursor is the state while the query runs. It then returns the three pages. Its
    // int-taking function argument is not used.
    rig.system.execute("rptteste", [&](const std::function<void(int)> &) {
        // The query runs here, before the first page starts.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Only a visible StatusWindow counts, and its label is read at this moment, before any
            // page is made.
            if (auto *status = qobject_cast<StatusWindow *>(w); status && status->isVisible()) {
                statusShown = true;
                statusText = status->findChild<QLabel *>("lblStatus")->text();
            }
        }
        // overrideCursor is null when none is set, so it is tested before its shape is read.
        waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        return threePages();
    });
    EXPECT_TRUE(statusShown);
    EXPECT_EQ(statusText, "Aguarde gerando página 1");
    EXPECT_TRUE(waitCursor);
    // After execute returns no override cursor may remain, so the busy cursor was set and restored
    // as a pair.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "restored once the pages are done";
}
