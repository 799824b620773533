/*
 * Drives the access control of the real main menu against a fresh copy of the database. Each test
 * builds the menu bar in SetUp, starts the control through start with command-line style
 * arguments, and then reads which menu actions are visible, enabled and under visible menus. The
 * scripted dialogs record every message and answer modal dialogs. db shares the access tables with
 * the control. start must come after SetUp has built the menu, and one test may call it several
 * times with different logins.
 */
#include "platform/access/AccessTables.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/LoginDialog.h"
#include "platform/access/MenuRights.h"
#include "platform/access/RightsStore.h"
#include "platform/access/UserControl.h"
#include "platform/access/UserStore.h"
#include "platform/data/NamedConnection.h"
#include "platform/ui/QuorinWindow.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/acesso/ControleAcessoComercial.h"
#include "shell/menu/MainMenuBuilder.h"
#include "shell/menu/MenuDispatch.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorin::access;

namespace {

class SomeWindow : public quorin::QuorinWindow
{
};
// Never assigned, so the rights test registers its menu names against a null window of this type.
SomeWindow *frm_some = nullptr;

} // namespace

// The program's access control on the real main menu and a fresh database.
class AccessControlTest : public ::testing::Test
{
protected:
    // Opens the copied database under the connection name that start later passes to criar, and
    // builds the menu before any start.
    void SetUp() override
    {
        db = quorin::test::TestEnvironment::open("dmQuorin.SQLCntBanco", env.copyDatabase());
        quorin::menu::buildMainMenu(&menu);
    }

    // The owner passed to criar is deleted first; it is nullptr when start never ran. Clearing
    // MenuDispatch drops the window registrations a test made, so they do not reach the next
    // test's menu.
    void TearDown() override
    {
        delete owner;
        quorin::menu::MenuDispatch::clear();
        db.close();
    }

    // Starts the access control as the program does and waits for the log-in.
    void start(const QStringList &arguments)
    {
        // Each start begins with a new owner, so a test can log in several times in a row.
        delete owner;
        owner = new QObject;
        controle_acesso::criar(owner, "dmQuorin.SQLCntBanco", &menu, arguments);
        // A failed ASSERT inside this helper only returns from start. The test itself goes on, so
        // a failed log-in also shows up in the checks that follow.
        ASSERT_TRUE(quorin::test::waitUntil([] { return UserControl1->loggedUser().has_value(); }, 5000));
    }

    // Visible, enabled and reachable through visible menus.
    bool usable(const QString &name) const
    {
        const QAction *a = menu.findChild<QAction *>(name);
        if (!a || !a->isVisible() || !a->isEnabled())
            return false;
        // A visible, enabled action under a hidden menu still counts as unusable; the hidden-menu
        // case below relies on this rule.
        for (const QAction *above : menuAncestors(&menu, a))
            if (!above->isVisible())
                return false;
        return true;
    }

    QStringList usableItems() const
    {
        QStringList names;
        // Names keep the order of menuItems, so the expected lists are written in menu order, not
        // grant order.
        for (const QAction *a : menuItems(&menu))
            if (usable(a->objectName()))
                names << a->objectName();
        return names;
    }

    quorin::test::TestEnvironment env;
    quorin::ScriptedDialogs dialogs;
    QSqlDatabase db;
    QMenuBar menu;
    QObject *owner = nullptr;
};

TEST_F(AccessControlTest, TheFirstStartLetsTheAdministratorOnlyManageAccess)
{
    // On a fresh database, the first log-in as ADMIN with the initial password shows exactly one
    // notice that carries the password. Only the three access-management actions are left usable.
    start({"1", "ADMIN", controle_acesso::InitialPassword});
    EXPECT_EQ(QString(controle_acesso::InitialPassword).size(), 7);
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown().first().text.startsWith(QString("ATENÇÃO Login Inicial:")));
    EXPECT_TRUE(dialogs.shown().first().text.contains(controle_acesso::InitialPassword));
    EXPECT_EQ(usableItems(), QStringList({"ControleAcesso1", "CadastrodeUsuarios1", "CadastrodePerfil1"}));
    EXPECT_FALSE(menu.findChild<QAction *>("Relatorios")->isVisible());
    EXPECT_FALSE(menu.findChild<QAction *>("Relatorios")->isEnabled());

    // Only the first distinct module read is checked: the rights were written under the commercial
    // access module.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT DISTINCT UCModule FROM UCTabRights"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "ControleAcessoComercial");

    // A second start with the same login shows no dialog and leaves one row in UCTabUsers, so the
    // first-start setup does not run again.
    dialogs.clear();
    start({"1", "ADMIN", controle_acesso::InitialPassword});
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('\n').toStdString();
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM UCTabUsers"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// The rights of the user and of the user's profile, on every level of the menu.
TEST_F(AccessControlTest, ShowsWhatTheUserOrTheProfileHoldsAndNothingElse)
{
    AccessTables tables(db);
    tables.createRightsTablesWhenMissing();
    tables.createUsersTableWhenMissing();
    // The signer uses the installation key kept beside the settings file; the users and rights
    // written below are signed with it.
    const RowSigner signer(InstallationKey::create(
        InstallationKey::fileBeside(quorin::NamedConnection::settingsFileLocation())));
    UserStore users(db, signer);
    RightsStore rights(db, signer, controle_acesso::ApplicationId);
    // Only these two names are registered. The last case grants the unregistered
    // Vendaporfornecedor1, which stays out of the usable list.
    quorin::menu::MenuDispatch::registerWindow("Vendaporvendedor1", frm_some);
    quorin::menu::MenuDispatch::registerWindow("Cdigoproduto1", frm_some);

    const struct {
        const char *what;
        QStringList user;
        QStringList profile;
        QStringList usable;
    } cases[] = {
        {"user rights", {"Relatorios", "Vendaporvendedor1"}, {}, {"Relatorios", "Vendaporvendedor1"}},
        {"a profile adds", {"Relatorios", "Vendaporvendedor1"}, {"RelCadastros1", "Relatorios"},
         {"Relatorios", "Vendaporvendedor1", "RelCadastros1"}},
        {"a hidden menu hides its items", {"Vendaporvendedor1", "Comissoes1"}, {}, {}},
        {"the stored-hidden item", {"Alteracusto1", "Cdigoproduto1"}, {}, {"Alteracusto1", "Cdigoproduto1"}},
        {"an unknown item", {"ItemQueNaoExiste1", "CRM"}, {}, {"CRM"}},
        {"a granted item that cannot run yet", {"Relatorios", "Vendaporfornecedor1"}, {}, {"Relatorios"}},
    };
    // Each case logs in as a new user, U1, U2 and so on, so no rights carry over from one case to
    // the next.
    int n = 0;
    for (const auto &c : cases) {
        const QString login = QString("U%1").arg(++n);
        int profile = 0;
        // A case without profile rights passes profile 0 to addUser.
        if (!c.profile.isEmpty()) {
            profile = users.addProfile("P" + login);
            rights.grant(profile, c.profile);
        }
        const int id = users.addUser({0, login, login, "", profile}, "senha");
        rights.grant(id, c.user);
        start({"9", login, "senha"});
        // For example, user rights Relatorios and Vendaporvendedor1 plus profile rights
        // RelCadastros1 and Relatorios give their union, with Relatorios listed once. Without
        // Relatorios, the granted Vendaporvendedor1 and Comissoes1 are hidden by their menu.
        EXPECT_EQ(usableItems(), c.usable) << c.what;
    }
    // The granted but unregistered entry shows, disabled.
    EXPECT_TRUE(menu.findChild<QAction *>("Vendaporfornecedor1")->isVisible());
}

TEST_F(AccessControlTest, AFailedAutoLogonAsksForTheLogin)
{
    // Answers the modal log-in dialog that follows the failed auto logon: it types ADMIN and the
    // initial password, presses OK and returns the dialog's result.
    dialogs.onModal([](QDialog *d) {
        auto *login = qobject_cast<LoginDialog *>(d);
        login->edtUsuario->setText("ADMIN");
        login->edtSenha->setText(controle_acesso::InitialPassword);
        login->btnOK->click();
        return login->result();
    });
    start({"1", "ADMIN", "errada"});
    // Only the first line of each recorded text is compared, prefixed by its kind: the
    // initial-login notice, then the auto-logon failure, then the modal log-in window.
    QStringList kinds;
    for (const auto &s : dialogs.shown())
        kinds << s.kind + ":" + s.text.section('\n', 0, 0);
    EXPECT_EQ(kinds, QStringList({QString("message:ATENÇÃO Login Inicial:"), QString("message:Falha de Auto Logon!"),
                                  QString("modal:frmLogin")}));
    EXPECT_TRUE(usable("CadastrodeUsuarios1"));
}
