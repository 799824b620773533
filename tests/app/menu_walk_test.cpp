// Every entry of the main menu, clicked in the started program on the demo database by
// the demo's administrator: each window opens and closes on Escape, each direct report
// reaches its preview, and none of them shows an error.
#include "app/Startup.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/RowKey.h"
#include "platform/access/UserControl.h"
#include "platform/core/WindowsPath.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/acesso/ControleAcessoComercial.h"
#include "shell/acesso/DemoAdministrator.h"
#include "shell/menu/CommissionNotice.h"
#include "shell/menu/MainMenuTable.h"
#include "shell/unt_principal.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using quorin::menu::ItemAction;
using quorin::menu::MenuEntry;

namespace {

void copyInto(const QString &from, const QString &to)
{
    // QFile::copy neither creates folders nor overwrites, so the destination's folder is made
    // first; an existing destination file still fails the assertion.
    QDir().mkpath(QFileInfo(to).absolutePath());
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
}

// The commission reports' reminder is a warning the users are meant to see.
bool isCommissionNotice(const QString &text)
{
    using quorin::menu::CommissionBasis;
    // Both texts are accepted, one for each commission basis.
    return text == quorin::menu::commissionNoticeText(CommissionBasis::ProductPercentages)
        || text == quorin::menu::commissionNoticeText(CommissionBasis::OrderPercentages);
}

// Only these four action kinds are clicked by the walk; every other entry is skipped.
bool clickable(const MenuEntry &entry)
{
    return entry.action == ItemAction::Window || entry.action == ItemAction::Report
        || entry.action == ItemAction::Message || entry.action == ItemAction::AccessWindow;
}

// Names a widget for a fault message, for example QPushButton btnOk "OK"; a null widget reads
// "nothing".
QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        text = QStringLiteral(" \"%1\"").arg(button->text());
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() + text;
}

// What the user sees wrong in a window as it opens: the focus away from where typing
// belongs, a window larger than the screen (with the window manager's title bar and
// borders), a title cut short beside the frame's icon and close button, a button in
// English.
QStringList faultsOnOpening(QDialog *window)
{
    QStringList faults;
    const QRect screen = window->screen()->availableGeometry();
    // Estimates of the window manager's frame: a 30-pixel title bar and 4-pixel borders. On a 1366
    // by 768 screen a window 1360 wide needs 1368 and fails, as does one 740 high, which needs
    // 774.
    constexpr int TitleBar = 30, Border = 4;
    if (window->width() + 2 * Border > screen.width() || window->height() + TitleBar + Border > screen.height())
        faults << QStringLiteral("%1x%2 does not fit the screen").arg(window->width()).arg(window->height());
    QFont titleFont = window->font();
    titleFont.setBold(true);
    // 90 pixels are kept for the frame's icon and buttons, with the title measured in the window's
    // font made bold. A 320-pixel title on a window 400 wide needs 410 and counts as cut.
    constexpr int FrameButtons = 90;
    if (QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + FrameButtons > window->width())
        faults << QStringLiteral("its title is cut at width %1").arg(window->width());
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    // An input counts only if it takes typing, is visible and enabled, and is reachable by Tab.
    const bool hasInput = std::any_of(controls.begin(), controls.end(), [](const QWidget *w) {
        return quorin::QuorinWindow::takesTyping(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    });
    QWidget *focus = QApplication::focusWidget();
    // A window without such an input may open with the focus anywhere. Otherwise the focus must be
    // on a typing widget of this very window.
    if (hasInput && !(focus && quorin::QuorinWindow::takesTyping(focus) && focus->window() == window))
        faults << QStringLiteral("opens with the focus on %1").arg(describe(focus));
    static const QStringList English = {"Cancel", "Close", "Yes", "No", "Save", "Open", "Apply", "Abort", "Retry",
                                        "Ignore", "Discard", "Reset", "Help"};
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // Mnemonic ampersands are removed first, so "&Cancel" matches "Cancel".
        if (English.contains(QString(button->text()).remove(QLatin1Char('&'))))
            faults << QStringLiteral("a button reads \"%1\"").arg(button->text());
    }
    return faults;
}

class MenuWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The demo installation: its database, its administrator signed with the
        // installation's key beside dbxconnections.ini, the skin, the report project
        // and the taxpayer of the fiscal file.
        const QString database = env.copyDatabase(quorin::test::Template::Demo);
        env.writeSettings(database);
        const quorin::access::RowSigner signer(quorin::access::InstallationKey::create(
            quorin::access::InstallationKey::fileBeside(env.programFolder() + "dbxconnections.ini")));
        {
            QSqlDatabase db = quorin::test::TestEnvironment::open("menu-walk-setup", database);
            controle_acesso::addDemoAdministrator(db, signer);
            db.close();
        }
        QSqlDatabase::removeDatabase("menu-walk-setup");
        copyInto(QUORIN_SOURCE_DIR "/assets/mxskin24.skn",
                 quorin::mapWindowsPath("C:\\QVT\\skins\\mxskin24.skn"));
        copyInto(QUORIN_SOURCE_DIR "/reports/Qvtrel.rav",
                 quorin::mapWindowsPath("C:\\QVT\\Quorinapp\\Qvtrel.rav"));
        copyInto(QUORIN_SOURCE_DIR "/assets/sped.ini", env.programFolder() + "sped.ini");

        // The arguments are "1" followed by the demo's login and password. On failure the dialog
        // texts seen during start-up explain why.
        ASSERT_TRUE(startQuorin({"1", controle_acesso::InitialLogin, controle_acesso::InitialPassword}))
            << dialogs.texts().join("\n").toStdString();
        ASSERT_TRUE(QTest::qWaitFor([] { return UserControl1 && UserControl1->loggedUser(); }, 10000))
            << "the demo's administrator is logged in: " << dialogs.texts().join("\n").toStdString();
        // Messages from start-up are dropped, so they are not charged to the first entry walked.
        dialogs.clear();
    }

    void TearDown() override { shutdownQuorin(); }

    // Shows the window the menu opens, lets its show handlers run and closes it; a
    // window closes on Escape pressed where its focus is, as the users close them, and
    // is noted in `stayed` when it does not.
    quorin::ScriptedDialogs::ModalHandler openAndClose(QStringList &opened, bool escape, QStringList &stayed)
    {
        // The lambda holds references to the caller's lists, so these must outlive every modal
        // window opened while the action runs.
        return [&opened, escape, &stayed](QDialog *window) {
            window->show();
            QApplication::setActiveWindow(window);
            QCoreApplication::processEvents();
            opened << window->objectName();
            if (escape) {
                // Escape goes to the focused widget, as a user's key press would, or to the window
                // itself when nothing in it has focus.
                QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
                QCoreApplication::processEvents();
                if (window->isVisible())
                    stayed << window->objectName();
            }
            // The window is closed whatever happened, and Rejected is returned as if the user had
            // cancelled.
            window->close();
            return int(QDialog::Rejected);
        };
    }

    // Clicks the entry and returns what went wrong, empty when nothing did.
    QString walk(const MenuEntry &entry)
    {
        // The menu's action is found by the entry's object name; a null result is reported rather
        // than clicked.
        QAction *action = frm_quorin->MainMenu1->findChild<QAction *>(entry.name);
        if (!action)
            return "not in the menu";
        dialogs.clear();
        QStringList opened;
        QStringList stayed;
        // A report gets this handler registered ahead of the window handler.
        if (entry.action == ItemAction::Report)
            dialogs.onModal([](QDialog *) { return int(QDialog::Accepted); }); // options: preview
        // Message entries register no modal handler, and only plain windows get the Escape check;
        // access windows and report previews are closed directly.
        if (entry.action != ItemAction::Message)
            dialogs.onModal(openAndClose(opened, entry.action == ItemAction::Window, stayed));
        // An exception escaping the action's slot becomes this entry's fault instead of ending the
        // test.
        try {
            action->trigger();
        } catch (const std::exception &e) {
            return QStringLiteral("threw: %1").arg(e.what());
        }
        QCoreApplication::processEvents();
        QStringList faults;
        for (const auto &shown : dialogs.shown()) {
            // The commission reminder is the only warning that is not a fault.
            const bool notice = shown.icon == quorin::MessageIcon::Warning && isCommissionNotice(shown.text);
            if ((shown.icon == quorin::MessageIcon::Error || shown.icon == quorin::MessageIcon::Warning)
                && !notice)
                faults << QStringLiteral("showed \"%1\"").arg(shown.text);
        }
        // Any visible top-level window other than the main one counts as left open after the walk.
        for (const QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != frm_quorin)
                faults << QStringLiteral("left %1 open").arg(widget->objectName());
        }
        for (const QString &window : stayed)
            faults << QStringLiteral("Escape left %1 open").arg(window);
        // Each non-message entry must have reached the modal handler at least once; a report that
        // does not reads "no preview".
        if (entry.action != ItemAction::Message && opened.isEmpty())
            faults << (entry.action == ItemAction::Report ? "no preview" : "no window opened");
        // A message entry's target, read as UTF-8, must be among the texts the dialog service
        // showed.
        if (entry.action == ItemAction::Message
            && !dialogs.texts().contains(QString::fromUtf8(entry.target)))
            faults << "its message was not shown";
        // The faults are joined with "; ", giving an empty text when there are none.
        return faults.join("; ");
    }

    quorin::test::TestEnvironment env;
    quorin::ScriptedDialogs dialogs;
};

TEST_F(MenuWalkTest, EveryEntryOpensWithoutAnError)
{
    QStringList disabled;
    QStringList failed;
    for (const MenuEntry &entry : quorin::menu::mainMenuEntries()) {
        if (!clickable(entry))
            continue;
        const QString label = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(entry.caption),
                                                           QString::fromUtf8(entry.name));
        const QAction *action = frm_quorin->MainMenu1->findChild<QAction *>(entry.name);
        // Only actions that are found and disabled are listed here; an action not found goes on to
        // walk, which reports it.
        if (action && !action->isEnabled()) {
            disabled << label;
            continue;
        }
        if (const QString fault = walk(entry); !fault.isEmpty())
            failed << label + ": " + fault;
    }
    // Disabled and failed entries are reported separately, each list in full, so a single run
    // shows every problem.
    EXPECT_TRUE(disabled.isEmpty()) << "disabled entries:\n" << disabled.join("\n").toStdString();
    EXPECT_TRUE(failed.isEmpty()) << "failed entries:\n" << failed.join("\n").toStdString();
}

// Every window of the menu on a screen of 1366 by 768: it opens with the focus where
// typing belongs, fits the screen with its whole title, and speaks Portuguese.
TEST_F(MenuWalkTest, EveryWindowOpensWholeOnTheScreenWhereTypingBelongs)
{
    // The window checks assume this screen size, so a different test screen stops the test here.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    QStringList failed;
    for (const MenuEntry &entry : quorin::menu::mainMenuEntries()) {
        if (entry.action != ItemAction::Window && entry.action != ItemAction::AccessWindow)
            continue;
        QAction *action = frm_quorin->MainMenu1->findChild<QAction *>(entry.name);
        ASSERT_NE(action, nullptr) << entry.name;
        QStringList faults;
        bool opened = false;
        // The handler is registered anew for each entry and writes the faults of that entry's
        // window.
        dialogs.onModal([&](QDialog *window) {
            window->show();
            QApplication::setActiveWindow(window);
            QCoreApplication::processEvents();
            opened = true;
            faults = faultsOnOpening(window);
            window->close();
            return int(QDialog::Rejected);
        });
        action->trigger();
        QCoreApplication::processEvents();
        // An entry whose action shows no modal window is a fault of its own.
        if (!opened)
            faults << "no window opened";
        if (!faults.isEmpty())
            failed << QStringLiteral("%1: %2").arg(QString::fromUtf8(entry.caption), faults.join("; "));
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.join("\n").toStdString();
}

// The main window at the screen's width shows every menu and the whole clock.
TEST_F(MenuWalkTest, TheMainWindowShowsEveryMenuAndTheWholeClock)
{
    frm_quorin->showMaximized();
    // The wait lets the clock panel receive its text before it is measured.
    QTest::qWait(1200); // a clock tick
    // Qt shows this overflow button in a menu bar only when its menus do not all fit.
    const auto *more = frm_quorin->MainMenu1->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_FALSE(more && more->isVisible())
        << "some menus hide behind the menu bar's overflow button: the menus take "
        << frm_quorin->MainMenu1->sizeHint().width() << " of " << frm_quorin->MainMenu1->width() << " pixels";
    // Panel 3 of the status bar is the one measured as the clock.
    const QLabel *clock = frm_quorin->StsBrPrincipal->panel(3);
    ASSERT_FALSE(clock->text().isEmpty());
    EXPECT_LE(clock->fontMetrics().horizontalAdvance(clock->text()), clock->contentsRect().width())
        << clock->text().toStdString() << " in " << clock->contentsRect().width() << " pixels";
    // The clock is measured again in normal mode at two widths, both 700 pixels high.
    for (const int width : {1366, 1000}) {
        frm_quorin->showNormal();
        frm_quorin->resize(width, 700);
        QCoreApplication::processEvents();
        EXPECT_LE(clock->fontMetrics().horizontalAdvance(clock->text()), clock->contentsRect().width())
            << "at " << width << " pixels";
    }
}

// The number fields of the windows where clerks type amounts, quantities and codes,
// each window opened from the menu: letters, signs, a second comma, more whole digits
// or decimals than the column holds are not taken; a series holds its two characters.
TEST_F(MenuWalkTest, NumberFieldsTakeOnlyWhatTheirColumnsHold)
{
    // Each row gives a window, the fields in it and how many whole and decimal digits those fields
    // may hold.
    const struct {
        const char *entry;  // the menu item that opens the window
        const char *fields; // their names in it
        int whole, decimals;
    } numbers[] = {
        {"Cadastrafrete1", "dbedtcodemp dbedtcodforn edtNumNF", 9, 0},
        {"Cadastrafrete1", "edtVlrFrete", 13, 2},
        {"Baixafretespagos1", "dbedtcodemp dbedtcodforn edtNumNF edtNumeroCN", 9, 0},
        {"Baixafretespagos1", "edtVlrPago", 13, 2},
        {"Complementofornecedor1", "dbedtcodemp dbedtcodforn dbedtQTD_DIAS_PAGAR", 9, 0},
        {"Complementofornecedor1", "dbedtVLR_KILO dbedtVLR_FRETE_MINIMO dbedtPER_SEGURO", 13, 2},
        {"Complementocliente1", "dbedtcodemp dbedtcodcliente", 9, 0},
        {"Complementocliente1",
         "dbedtMED_COMPRA_1 dbedtMAIOR_COMPRA_1 dbedtMED_COMPRA_2 dbedtMAIOR_COMPRA_2 dbedtMED_COMPRA_3"
         " dbedtMAIOR_COMPRA_3 dbedtMED_COMPRA_4 dbedtMAIOR_COMPRA_4",
         13, 2},
        {"Custoemargemdoproduto1", "edtCodEmp edtCodProduto", 9, 0},
        {"Custoemargemdoproduto1", "edtNovaMargem", 13, 2},
        {"Custoemargemdoproduto1", "edtNovoCusto", 12, 3},
        {"Parametroempresa1", "dbedtCodEmp", 9, 0},
        {"Parametroempresa1",
         "dbedtNovo_PER_CUSTO_OPERACIONAL dbedtNovo_PER_PIS dbedtNovo_PER_COFINS dbedtNovo_PER_DARF"
         " dbedtNovo_PER_OUTROS_IMP dbedtNovo_PER_JURO_ATRAZO dbedtNovo_PER_IMPOSTO_UNICO",
         12, 3},
        {"Cdigoproduto1", "Edit1", 9, 0},
        {"Estoqueporlote1", "edtemp edtCodProd", 9, 0},
        {"Estoqueporlote1", "edtQtdEst edtQtdEst2", 11, 4},
        {"Estoqueporlote1", "edtVlrCue edtVlrCue2", 9, 6},
        {"CancelaNotaFiscal1", "dbedtCodEmp edtCodNF", 9, 0},
        {"ransferirpedidodecarga1", "edtNumPedido edtCarga", 9, 0},
        {"Frmula1", "edt1_codprodpa edt1_codprodmp", 9, 0},
        {"Frmula1", "edtQtdProAcab edtQtdMatPrim", 10, 8},
        {"GerarOrdemdeProduo1", "edtQtdProAcab", 9, 6},
        {"Manunteodaordemdeproduo1", "edtQtdPerda", 11, 4},
        {"GerarRemessaparaEsterilizao1", "edtQtdCx", 9, 0},
        {"GerarRemessaparaEsterilizao1", "edtVlrUnit", 9, 6},
        {"Vendaporcliente1", "DBEdit1", 9, 0}, // a report's code beside its list
        {"Preomdiodevendaporproduto1", "edt_codvendedor", 9, 0},
        {"RomaneioCargaBrontel1", "edtCarga", 9, 0},
        {"RomaneiodeCargasNovo1", "edtCarga", 9, 0},
        {"N2513Espelhodenotafiscaldeentrada1", "edtNumNf", 9, 0},
    };
    const struct {
        const char *entry, *field;
    } series[] = {
        {"Cadastrafrete1", "edtSerie"}, {"Baixafretespagos1", "edtSerie"}, {"CancelaNotaFiscal1", "edtSerieNF"}};

    // What a field holds after each text typed into it, empty.
    const auto probes = [](int whole, int decimals) {
        // Letters and signs are dropped, "a1b2" becomes "12" and "-5+" becomes "5". Of 21 sevens
        // only the whole digits remain, nine for a nine-digit field.
        QList<QPair<QString, QString>> typedAndHeld = {
            {"a1b2", "12"}, {"-5+", "5"}, {QString(21, QLatin1Char('7')), QString(whole, QLatin1Char('7'))}};
        // With decimals, the second comma and any extra decimals are dropped: two decimals turn
        // "1,22222,3" into "1,22". Without them the comma itself is refused, so "3,4" gives "34".
        if (decimals > 0)
            typedAndHeld.append(qMakePair("1," + QString(decimals + 3, QLatin1Char('2')) + ",3",
                                          "1," + QString(decimals, QLatin1Char('2'))));
        else
            typedAndHeld.append(qMakePair(QStringLiteral("3,4"), QStringLiteral("34")));
        return typedAndHeld;
    };
    QStringList faults;
    // An ASSERT inside this lambda returns only from the lambda, so a menu entry that is not found
    // fails the test while the other rows still run.
    const auto inWindow = [&](const char *entry, const std::function<void(QDialog *)> &check) {
        QAction *action = frm_quorin->MainMenu1->findChild<QAction *>(entry);
        ASSERT_NE(action, nullptr) << entry;
        bool opened = false;
        dialogs.onModal([&](QDialog *window) {
            window->show();
            QApplication::setActiveWindow(window);
            QCoreApplication::processEvents();
            opened = true;
            check(window);
            window->close();
            return int(QDialog::Rejected);
        });
        action->trigger();
        QCoreApplication::processEvents();
        if (!opened)
            faults << QStringLiteral("%1: no window opened").arg(entry);
    };
    // The field and every parent up to its window are enabled and made writable, then emptied, so
    // each probe starts from an empty field that accepts keys.
    const auto typeInto = [](QLineEdit *field, const QString &typed) {
        // An input the window opens only after a search or "Nova", in its group.
        for (QWidget *opened = field; opened && !opened->isWindow(); opened = opened->parentWidget())
            opened->setEnabled(true);
        field->setReadOnly(false);
        field->clear();
        // Typing key by key puts the text through the field's own filtering, which setText would
        // bypass.
        QTest::keyClicks(field, typed);
        return field->text();
    };
    // A window is opened once for each row, so rows naming the same entry open it again.
    for (const auto &row : numbers) {
        inWindow(row.entry, [&](QDialog *window) {
            // The field names of a row are separated by single spaces.
            for (const QString &name : QString::fromLatin1(row.fields).split(QLatin1Char(' '))) {
                auto *field = window->findChild<QLineEdit *>(name);
                if (!field) {
                    faults << QStringLiteral("%1: no field %2").arg(row.entry, name);
                    continue;
                }
                for (const auto &[typed, held] : probes(row.whole, row.decimals)) {
                    if (const QString kept = typeInto(field, typed); kept != held)
                        faults << QStringLiteral("%1 %2: \"%3\" typed holds \"%4\", not \"%5\"")
                                      .arg(row.entry, name, typed, kept, held);
                }
            }
        });
    }
    for (const auto &row : series) {
        inWindow(row.entry, [&](QDialog *window) {
            auto *field = window->findChild<QLineEdit *>(row.field);
            if (!field) {
                faults << QStringLiteral("%1: no field %2").arg(row.entry, row.field);
                return;
            }
            // The series starts full at two characters, with the cursor at its end.
            field->setText("01"); // as leaving the invoice number puts it
            field->setCursorPosition(2);
            // Typing two more characters must leave "01", so the field holds no more than its two.
            QTest::keyClicks(field, "01");
            if (field->text() != "01")
                faults << QStringLiteral("%1 %2: \"01\" typed after \"01\" holds \"%3\"")
                              .arg(row.entry, row.field, field->text());
        });
    }
    // Faults from every window and field are collected first and reported together here.
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

} // namespace
