/*
 * Tests startup of the main window Tfrm_quorin from its command-line arguments. The first argument
 * sets the user code and the second the user name, which appear in the first status-bar panel next
 * to the version. Each window is built through createWindow, which opens the general module first.
 * Tests that build several windows delete dm_modulo between them so each starts fresh. The
 * fixture's dialogs collects messages, and a static update-check hook lets tests count the check
 * that runs after schema upkeep.
 */
#include "platform/core/WindowsPath.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/PanelStatusBar.h"
#include "shell/U_Acesso.h"
#include "shell/unt_principal.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

class MainWindowTest : public ShellFixture
{
protected:
    std::unique_ptr<Tfrm_quorin> createWindow(const QStringList &args)
    {
        createGeneralModule();
        return std::make_unique<Tfrm_quorin>(args);
    }
};

TEST_F(MainWindowTest, TakesTheUserFromTheCommandLine)
{
    // With no arguments the code is 0 and the name a single space. A code alone gives an empty
    // name, and a third argument changes nothing checked here. An empty code string falls back to
    // 0 and the single-space name even when a name follows.
    const struct {
        QStringList args;
        int code;
        QString name;
    } cases[] = {
        {{}, 0, " "},
        {{"7"}, 7, ""},
        {{"12", "MARIA", "segredo"}, 12, "MARIA"},
        {{"", "JOSÉ"}, 0, " "},
    };
    for (const auto &c : cases) {
        auto window = createWindow(c.args);
        EXPECT_EQ(ControleAcesso->CodUsuario, c.code) << c.args.join(' ').toStdString();
        EXPECT_EQ(ControleAcesso->NomeUsuario, c.name);
        EXPECT_EQ(window->StsBrPrincipal->panelText(0),
                  "Usuário : " + c.name + "   - Versão: 1.21");
        delete dm_modulo;
        dm_modulo = nullptr;
    }
    // No case raises a message, including the empty code string, unlike the non-numeric code in a
    // later test.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

TEST_F(MainWindowTest, ShowsTheStatusBarTheLogoAndTheClock)
{
    auto window = createWindow({"3", "ANA"});
    EXPECT_EQ(window->windowTitle(), "Q.V.T - [Administrativo / Fiscal / Financeiro / Comercial]");
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->StsBrPrincipal->panelCount(), 4);
    EXPECT_EQ(window->StsBrPrincipal->panel(0)->width(), 180);
    EXPECT_EQ(window->StsBrPrincipal->panel(2)->width(), 600);
    EXPECT_FALSE(window->StsBrPrincipal->panelText(1).isEmpty());
    EXPECT_FALSE(window->StsBrPrincipal->panelText(2).isEmpty());
    EXPECT_DOUBLE_EQ(window->versao(), 1.21);
    EXPECT_FALSE(window->Logomarca->pixmap().isNull());
    EXPECT_FALSE(window->Button1->isVisible());
    EXPECT_EQ(window->Button1->text(), "Nova versão disponivel");
    EXPECT_TRUE(quorin::EnterNavigation::isInstalled());

    // The clock panel stays empty until the first tick, then shows the Brazilian date and time.
    EXPECT_EQ(window->StsBrPrincipal->panelText(3), "");
    EXPECT_EQ(window->tmrprincipal->interval(), 1000);
    // Waits up to 2500 ms, more than two ticks of the 1000 ms timer, for the clock panel to fill.
    EXPECT_TRUE(quorin::test::waitUntil([&] { return !window->StsBrPrincipal->panelText(3).isEmpty(); }, 2500));
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(window->StsBrPrincipal->panelText(3)).hasMatch())
        << window->StsBrPrincipal->panelText(3).toStdString();
}

TEST_F(MainWindowTest, ANonNumericUserCodeLeavesTheLogoAndTheEnterKeyOff)
{
    auto window = createWindow({"abc", "ANA"});
    // A non-numeric code gives exactly one error. The code and name stay at their defaults and the
    // logo and Enter navigation are skipped, but the window still opens.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "'abc' is not a valid integer value");
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);
    EXPECT_EQ(ControleAcesso->CodUsuario, 0);
    EXPECT_EQ(ControleAcesso->NomeUsuario, " ");
    EXPECT_TRUE(window->Logomarca->pixmap().isNull());
    EXPECT_FALSE(quorin::EnterNavigation::isInstalled());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->StsBrPrincipal->panelText(0), "Usuário : " + QString(" ") + "   - Versão: 1.21");
}

TEST_F(MainWindowTest, AMissingLogoIsReportedAndTheEnterKeyStaysOff)
{
    // Deleting the logo from the test drive makes loading it fail, while the user code parsed
    // earlier is kept.
    QFile::remove(env.driveC() + "/QVT/Executavel/logo.bmp");
    auto window = createWindow({"5", "ANA"});
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains("logo.bmp"));
    EXPECT_EQ(ControleAcesso->CodUsuario, 5);
    EXPECT_FALSE(quorin::EnterNavigation::isInstalled());
}

TEST_F(MainWindowTest, RunsTheSchemaUpkeepAndThenTheUpdateCheck)
{
    int checks = 0;
    Tfrm_quorin::setUpdateCheck([&](Tfrm_quorin *) { ++checks; });
    auto window = createWindow({"1", "ADMIN"});
    EXPECT_EQ(checks, 1);
    QSqlQuery q(dm_modulo->conexao());
    // The table and both columns exist only because schema upkeep ran before the single update
    // check.
    ASSERT_TRUE(q.exec("select ID, NOMECAMPO, NOMECAMPO2 from NOMEDATABELA"));
    // Clears the static hook so later tests do not call into this test's out-of-scope counter.
    Tfrm_quorin::setUpdateCheck({});
}

TEST_F(MainWindowTest, AnUnreachableDatabaseIsReportedAndSkipsTheUpdateCheck)
{
    env.writeSettings(env.root() + "/missing/QVT.GDB");
    int checks = 0;
    Tfrm_quorin::setUpdateCheck([&](Tfrm_quorin *) { ++checks; });
    auto window = createWindow({"1", "ADMIN"});
    EXPECT_EQ(checks, 0);
    // Once when the general module opens, once when the schema upkeep needs it.
    ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(dialogs.shown().at(0).icon, quorin::MessageIcon::Error);
    EXPECT_EQ(dialogs.shown().at(0).text, dialogs.shown().at(1).text);
    EXPECT_FALSE(dm_modulo->isConnected());
    // The user panel is filled even though the database never connected.
    EXPECT_EQ(window->StsBrPrincipal->panelText(0), "Usuário : ADMIN   - Versão: 1.21");
    Tfrm_quorin::setUpdateCheck({});
}

// The update button shows its whole caption, with the skin's padding and without the
// skin, at least at its usual size.
TEST_F(MainWindowTest, TheUpdateButtonShowsItsWholeCaption)
{
    const struct {
        const char *what;
        bool skin;
    } cases[] = {{"no skin", false}, {"skin", true}};
    const QString skinPath = quorin::mapWindowsPath("C:\\QVT\\skins\\mxskin24.skn");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first in every case so the no-skin case never sees a file left by an earlier
        // run.
        QFile::remove(skinPath);
        if (c.skin) {
            QDir().mkpath(QFileInfo(skinPath).absolutePath());
            ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIN_SOURCE_DIR "/assets/mxskin24.skn"), skinPath));
        }
        auto window = createWindow({"1", "ADMIN"});
        window->Button1->show();
        // Lets the show and pending layout or style events run before the size is measured.
        QCoreApplication::processEvents();
        QPushButton *button = window->Button1;
        EXPECT_EQ(button->text(), "Nova versão disponivel");
        EXPECT_EQ(button->pos(), QPoint(128, 144));
        EXPECT_GE(button->width(), 161);
        EXPECT_GE(button->height(), 25);
        EXPECT_GE(button->width(), button->sizeHint().width()) << "the caption is cut";
        EXPECT_GE(button->height(), button->sizeHint().height());
        // The window goes before dm_modulo. The application style sheet is cleared so one case's
        // skin does not restyle the next case or later tests.
        window.reset();
        delete dm_modulo;
        dm_modulo = nullptr;
        qApp->setStyleSheet(QString());
    }
}
