/*
 * Drives UserControl and its windows end to end on the fixture's database and menu. It covers the
 * first start of an installation, auto-logon and the login window, the installation key file, and
 * the users, profiles and rights windows. Modal windows and message boxes go through the fixture's
 * ScriptedDialogs: each test queues one onModal handler per modal window it expects, in the order
 * they open, and the handler acts on the window as a user would. Each test then checks what was
 * shown and which menu items usable() reports. firstStart removes the key file so UserControl
 * makes a new one, and then takes that key so the stores used directly afterwards sign with it.
 */
#include "platform/access/InstallationKey.h"
#include "platform/access/LoginDialog.h"
#include "platform/access/RightsDialog.h"
#include "platform/access/RightsStore.h"
#include "platform/access/UserEditDialog.h"
#include "platform/access/UsersWindow.h"
#include "platform/access/ProfilesWindow.h"
#include "platform/core/AbortError.h"
#include "platform/ui/EnterNavigation.h"
#include "tests/platform/access/AccessFixture.h"
#include "tests/support/FocusTakingDialogs.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace quorin::access;
using quorin::MessageIcon;

namespace {

// What the menu shows: the visible and enabled items, by name.
QStringList usable(const QMenuBar *menu)
{
    // Actions without an object name are skipped, so only the fixture's named items count. The
    // sort makes the comparison independent of menu order.
    QStringList names;
    for (const QAction *a : menu->findChildren<QAction *>())
        if (!a->objectName().isEmpty() && a->isVisible() && a->isEnabled())
            names << a->objectName();
    names.sort();
    return names;
}

// A login window handler that types each login and password in turn and presses OK.
quorin::ScriptedDialogs::ModalHandler typeLogins(const QList<QPair<QString, QString>> &attempts)
{
    // Types each pair and presses OK, in order. Every pair but the last must be refused, which the
    // check at the top of the loop enforces. The result returned lets the caller see whether the
    // last pair was accepted.
    return [=](QDialog *d) {
        auto *w = qobject_cast<LoginDialog *>(d);
        EXPECT_TRUE(w) << "expected the login window";
        // Any other window is rejected, so the start sees a cancel instead of dereferencing a null
        // pointer.
        if (!w)
            return int(QDialog::Rejected);
        for (const auto &[login, password] : attempts) {
            EXPECT_NE(w->result(), QDialog::Accepted) << "the window closed before " << login.toStdString();
            w->edtUsuario->setText(login);
            w->edtSenha->setText(password);
            w->btnOK->click();
        }
        return w->result();
    };
}

} // namespace

class UserControlTest : public AccessFixture
{
protected:
    // A new installation has no key file yet: its first start makes it.
    void newInstallation() { QFile::remove(keyFile); }
    // After the first start: the fixture's signer signs with the key it made.
    void takeKeyMade() { signer = RowSigner(InstallationKey::read(keyFile)); }

    // The first start of a new installation, logged in as its initial administrator.
    void firstStart()
    {
        newInstallation();
        UserControl first("access", settings("ADMIN", "inicial"));
        first.startOnConnection();
        ASSERT_TRUE(first.loggedUser());
        takeKeyMade();
    }

    // After the first start and one profile, the users and profiles windows in turn,
    // each shown and active while it is handed over.
    void eachAccountsWindow(const std::function<void(AccountsWindow *)> &use)
    {
        firstStart();
        // Adds one profile so the profiles grid, like the users grid with ADMIN, starts with
        // exactly one row.
        UserStore(db, signer).addProfile("Trocas");
        const UserControlSettings s = settings();
        UsersWindow users(db, s, signer);
        ProfilesWindow profiles(db, s, signer);
        for (AccountsWindow *window : std::initializer_list<AccountsWindow *>{&users, &profiles}) {
            SCOPED_TRACE(window->windowTitle().toStdString());
            window->show();
            QApplication::setActiveWindow(window);
            use(window);
            window->hide();
        }
    }
};

// Checks the first start of a new installation: it creates the tables, the initial administrator
// and its rights, says so once, and a second start changes nothing.
TEST_F(UserControlTest, TheFirstStartCreatesTheTablesAndTheAdministratorOnce)
{
    newInstallation();
    AccessTables tables(db);
    ASSERT_FALSE(tables.exists("UCTabUsers"));
    {
        UserControl control("access", settings("ADMIN", "inicial"));
        control.startOnConnection();
        ASSERT_TRUE(control.loggedUser());
        EXPECT_EQ(control.loggedUser()->login, "ADMIN");
    }
    takeKeyMade();
    for (const char *table : {"UCTabUsers", "UCTabRights", "UCTabRightsEX"})
        EXPECT_TRUE(tables.exists(table)) << table;
    // Only the Information box with the initial login is expected. Any other message is printed
    // when this fails.
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(dialogs.shown().first().icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.shown().first().text, QString("ATENÇÃO Login Inicial:\n\nUsuário : ADMIN\nSenha : inicial\n\n"
                                                    "Defina as permissões para este usuário."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabUsers WHERE UCLogin = 'ADMIN' AND UCTypeRec = 'U' "
                    "AND UCEmail = 'suporte@example.com'"), 1);
    // The administrator gets id 1 and rights on the users and profiles items together with their
    // menu.
    EXPECT_EQ(RightsStore(db, signer, "TesteAcesso").granted(1), (QSet<QString>{"Cadastros", "Usuarios1", "Perfis1"}));
    EXPECT_EQ(usable(menu.get()), (QStringList{"Cadastros", "Perfis1", "Usuarios1"}));
    // The ungranted menu Vendas is hidden, while its ungranted item Venda1 is only disabled.
    EXPECT_FALSE(item("Vendas")->isVisible());
    EXPECT_FALSE(item("Venda1")->isEnabled());

    // A second start adds nothing and says nothing.
    dialogs.clear();
    UserControl again("access", settings("ADMIN", "inicial"));
    again.startOnConnection();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('\n').toStdString();
    // Still one user and three rights rows after the second start.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabUsers"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabRights"), 3);
}

// Every failed auto-logon, including empty arguments and a login containing an apostrophe, must
// lead to the login window.
TEST_F(UserControlTest, AFailedAutoLogonAsksInTheLoginWindowUntilALoginMatches)
{
    const struct {
        const char *what;
        QString login;
        QString password;
    } failures[] = {
        {"no arguments", "", ""},
        {"wrong password", "ADMIN", "errada"},
        {"unknown login", "FULANO", "inicial"},
        {"apostrophe", "AD'MIN", "inicial"},
    };
    newInstallation();
    // newInstallation runs only once, so the administrator and its notice are created in the first
    // pass only. Those notices and modal records are filtered out before comparing.
    for (const auto &f : failures) {
        dialogs.clear();
        dialogs.onModal(typeLogins({{"ADMIN", "x"}, {"ADMIN", "inicial"}}));
        UserControl control("access", settings(f.login, f.password));
        control.startOnConnection();
        ASSERT_TRUE(control.loggedUser()) << f.what;
        QStringList shown;
        for (const auto &s : dialogs.shown())
            if (s.kind != "modal" && !s.text.startsWith("ATENÇÃO"))
                shown << s.text;
        // Exactly two messages are expected: the auto-logon failure, then one refusal for the
        // typed pair ADMIN / x before ADMIN / inicial is accepted.
        EXPECT_EQ(shown, QStringList({QString("Falha de Auto Logon!\nInforme um usuário e senha válidos."),
                                      QString("Usuário ou Senha inválidos!")}))
            << f.what;
        EXPECT_TRUE(item("Usuarios1")->isVisible()) << f.what;
    }
}

// Cancelling the login window must end the start with no logged user and nothing usable in the
// menu.
TEST_F(UserControlTest, CancellingTheLoginWindowEndsTheProgramWithNothingUsable)
{
    dialogs.onModal([](QDialog *d) {
        auto *w = qobject_cast<LoginDialog *>(d);
        EXPECT_EQ(w->windowTitle(), "Login");
        // The frame cannot close it; Escape presses Cancelar.
        QCloseEvent close;
        // A close event from the window frame must be refused, so Escape, which presses Cancelar,
        // is the only way out here.
        QCoreApplication::sendEvent(w, &close);
        EXPECT_FALSE(close.isAccepted());
        QTest::keyClick(w, Qt::Key_Escape);
        return w->result();
    });
    newInstallation();
    UserControl control("access", settings());
    QSignalSpy cancelled(&control, &UserControl::loginCancelled);
    control.startOnConnection();
    // Cancelling emits loginCancelled exactly once and leaves no user and no usable item.
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(control.loggedUser());
    EXPECT_TRUE(usable(menu.get()).isEmpty());
}

// start waits for the connection to open before doing anything.
TEST_F(UserControlTest, StartsOnceTheConnectionIsOpen)
{
    newInstallation();
    db.close();
    UserControl control("access", settings("ADMIN", "inicial"));
    control.start();
    // While the database is closed, nothing may be logged in after 150 ms.
    QTest::qWait(150);
    EXPECT_FALSE(control.loggedUser());
    db.open();
    // After reopening, up to 2000 ms are allowed for the waiting start to finish and log in.
    ASSERT_TRUE(quorin::test::waitUntil([&] { return control.loggedUser().has_value(); }, 2000));
    EXPECT_EQ(usable(menu.get()), (QStringList{"Cadastros", "Perfis1", "Usuarios1"}));
}

TEST_F(UserControlTest, ADatabaseErrorAtStartIsShownAndLeavesNothingUsable)
{
    QSqlQuery q(db);
    // A UCTabUsers with the wrong columns makes the start fail. Exactly one Error box is expected,
    // and nothing becomes usable.
    ASSERT_TRUE(q.exec("CREATE TABLE UCTabUsers (OUTRA INTEGER)"));
    newInstallation();
    UserControl control("access", settings("ADMIN", "inicial"));
    control.startOnConnection();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().icon, MessageIcon::Error);
    EXPECT_FALSE(control.loggedUser());
    EXPECT_TRUE(usable(menu.get()).isEmpty());
}

// The administrator adds a user through the users window, gives it rights on the
// menu tree and a profile with more rights; the user then logs in and sees both.
TEST_F(UserControlTest, TheAdministratorManagesUsersProfilesAndRights)
{
    firstStart();
    UserControlSettings s = settings();

    // Profile "Trocas" with the right on Troca1 (its menus come with it).
    dialogs.onModal([&](QDialog *d) {
        auto *w = qobject_cast<ProfilesWindow *>(d);
        EXPECT_EQ(w->windowTitle(), "Cadastro de Perfil");
        dialogs.input("Trocas");
        w->btnIncluir->click();
        EXPECT_EQ(w->grid->rowCount(), 1);
        w->grid->setCurrentCell(0, 0);
        w->btnPermissoes->click();
        return 0;
    });
    dialogs.onModal([](QDialog *d) {
        auto *r = qobject_cast<RightsDialog *>(d);
        r->itemOf("Troca1")->setCheckState(0, Qt::Checked);
        // Ticking only Troca1 leaves its parent Relatorios1 partly checked.
        EXPECT_EQ(r->itemOf("Relatorios1")->checkState(0), Qt::PartiallyChecked);
        r->btnOK->click();
        return r->result();
    });
    ProfilesWindow(db, s, signer).showModal();

    // User "ANA": a mistyped confirmation is refused, then saved; rights on Venda1.
    dialogs.onModal([&](QDialog *d) {
        auto *w = qobject_cast<UsersWindow *>(d);
        EXPECT_EQ(w->grid->rowCount(), 1); // ADMIN
        w->btnIncluir->click();
        EXPECT_EQ(w->grid->rowCount(), 2);
        w->grid->setCurrentCell(w->grid->findItems("ANA", Qt::MatchExactly).first()->row(), 0);
        w->btnPermissoes->click();
        return 0;
    });
    dialogs.onModal([](QDialog *d) {
        auto *e = qobject_cast<UserEditDialog *>(d);
        e->edtNome->setText("Ana");
        e->edtLogin->setText("ANA");
        e->cbPerfil->setCurrentIndex(e->cbPerfil->findText("Trocas"));
        e->edtSenha->setText("s3nha");
        e->edtConfirmacao->setText("s3nh");
        e->btnOK->click();
        // A mismatched confirmation keeps the window open. Only the second click, with matching
        // texts, accepts it.
        EXPECT_NE(e->result(), QDialog::Accepted);
        e->edtConfirmacao->setText("s3nha");
        e->btnOK->click();
        return e->result();
    });
    dialogs.onModal([](QDialog *d) {
        auto *r = qobject_cast<RightsDialog *>(d);
        r->itemOf("Venda1")->setCheckState(0, Qt::Checked);
        r->btnOK->click();
        return r->result();
    });
    UsersWindow(db, s, signer).showModal();
    EXPECT_TRUE(dialogs.texts().contains("As senhas não conferem."));

    UserControl ana("access", settings("ANA", "s3nha"));
    ana.startOnConnection();
    ASSERT_TRUE(ana.loggedUser());
    // Her own Venda1 plus the profile's Troca1, each with the menus above it: Relatorios1 and
    // Vendas.
    EXPECT_EQ(usable(menu.get()), (QStringList{"Relatorios1", "Troca1", "Venda1", "Vendas"}));

    // The administrator cannot be removed; ANA can, with her rights.
    dialogs.clear();
    // Two Yes answers are queued for the confirmations of the two delete attempts.
    dialogs.answer(quorin::Answer::Yes);
    dialogs.answer(quorin::Answer::Yes);
    dialogs.onModal([](QDialog *d) {
        auto *w = qobject_cast<UsersWindow *>(d);
        for (const QString login : {"ADMIN", "ANA"}) {
            w->grid->setCurrentCell(w->grid->findItems(login, Qt::MatchExactly).first()->row(), 0);
            w->btnExcluir->click();
        }
        // Only ADMIN is left in the grid after both attempts.
        EXPECT_EQ(w->grid->rowCount(), 1);
        return 0;
    });
    UsersWindow(db, s, signer).showModal();
    EXPECT_TRUE(dialogs.texts().contains("O administrador não pode ser excluído."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabUsers WHERE UCTypeRec = 'U'"), 1);
    // No rights row is left for an id that no longer exists in UCTabUsers.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabRights WHERE UCIdUser NOT IN (SELECT UCIdUser FROM UCTabUsers)"), 0);
}

// Each of the two menu items must open its window as a modal, in the order triggered.
TEST_F(UserControlTest, TheMenuItemsOpenTheUsersAndProfilesWindows)
{
    newInstallation();
    UserControl control("access", settings("ADMIN", "inicial"));
    control.start();
    ASSERT_TRUE(quorin::test::waitUntil([&] { return control.loggedUser().has_value(); }, 2000));
    dialogs.clear();
    item("Usuarios1")->trigger();
    item("Perfis1")->trigger();
    QStringList titles;
    for (const auto &s : dialogs.shown())
        titles << s.kind + ":" + s.title;
    EXPECT_EQ(titles, QStringList({"modal:Cadastro de Usuários", "modal:Cadastro de Perfil"}));
}

// The first start of a new installation makes its key, readable by its owner only;
// a later start without the key, or with a damaged one, says so once, naming the file,
// and lets nobody in.
TEST_F(UserControlTest, TheKeyIsMadeOnTheFirstStartAndRequiredAfterwards)
{
    newInstallation();
    {
        UserControl control("access", settings("ADMIN", "inicial"));
        control.startOnConnection();
        ASSERT_TRUE(control.loggedUser());
    }
    ASSERT_TRUE(QFile::exists(keyFile));
    // 0x0077 covers the group and other permission bits of QFileDevice::Permissions, so any read,
    // write or execute right for them fails the test.
    EXPECT_EQ(QFile::permissions(keyFile) & 0x0077, 0) << "group or others may read the key";
    const QByteArray made = InstallationKey::read(keyFile);
    EXPECT_EQ(made.size(), 32);

    const struct {
        const char *what;
        QByteArray content; // empty: no file
        QString message;
    } cases[] = {
        {"missing", {}, "O arquivo de chave de acesso \"" + keyFile + "\" não foi encontrado. "
                         "Copie-o da estação em que o banco de dados foi criado."},
        {"garbled", "not a key\n", "O arquivo de chave de acesso \"" + keyFile + "\" está danificado."},
        {"one digit short", made.toHex().left(63), "O arquivo de chave de acesso \"" + keyFile + "\" está danificado."},
    };
    for (const auto &c : cases) {
        // Each case starts with no file. Empty content means the file stays missing.
        QFile::remove(keyFile);
        if (!c.content.isEmpty()) {
            QFile f(keyFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        dialogs.clear();
        UserControl control("access", settings("ADMIN", "inicial"));
        control.startOnConnection();
        EXPECT_FALSE(control.loggedUser()) << c.what;
        EXPECT_TRUE(usable(menu.get()).isEmpty()) << c.what;
        EXPECT_EQ(dialogs.texts(), QStringList{c.message}) << c.what;
    }
}

// Once other users exist, removing the administrator by hand must not bring it back, and no
// first-start notice may appear.
TEST_F(UserControlTest, ARemovedAdministratorDoesNotComeBack)
{
    firstStart();
    QSqlQuery q(db);
    UserStore(db, signer).addUser({0, "Ana", "ANA", "", 0}, "x");
    ASSERT_TRUE(q.exec("DELETE FROM UCTabUsers WHERE UCLogin = 'ADMIN'"));
    dialogs.clear();
    // The login window that follows is rejected, so the start ends without a user.
    dialogs.onModal([](QDialog *) { return int(QDialog::Rejected); });
    UserControl again("access", settings("ADMIN", "inicial"));
    again.startOnConnection();
    EXPECT_FALSE(again.loggedUser());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabUsers WHERE UCLogin = 'ADMIN'"), 0);
    EXPECT_FALSE(dialogs.texts().join('\n').contains("ATENÇÃO"));
}

// Anyone with the database password can empty the users table: the initial
// administrator, whose password is published, does not come back by itself, and no
// key is made. Nobody gets in; with the key the start says how to recover, without it
// that the key is missing. The key holder's command brings the administrator back.
TEST_F(UserControlTest, AnEmptiedUsersTableLetsNobodyInUntilTheKeyHolderRestoresTheAdministrator)
{
    firstStart();
    UserStore(db, signer).addUser({0, "Ana", "ANA", "", 0}, "x");
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("DELETE FROM UCTabUsers"));
    // The key's bytes are saved so the "key here" case can write the file back.
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll();
    file.close();

    const struct {
        const char *what;
        bool keyHere;
        QString message;
    } cases[] = {
        {"no key here", false, "O arquivo de chave de acesso \"" + keyFile + "\" não foi encontrado. "
                                "Copie-o da estação em que o banco de dados foi criado."},
        {"key here", true, "Não há usuários cadastrados neste banco de dados: ninguém pode entrar. Quem guarda "
                           "o arquivo de chave de acesso \"" + keyFile + "\" recria o usuário inicial com o "
                           "comando restaura-admin."},
    };
    for (const auto &c : cases) {
        QFile::remove(keyFile);
        if (c.keyHere) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(key);
            file.close();
        }
        dialogs.clear();
        UserControl control("access", settings("ADMIN", "inicial"));
        control.startOnConnection();
        EXPECT_FALSE(control.loggedUser()) << c.what;
        EXPECT_TRUE(usable(menu.get()).isEmpty()) << c.what;
        EXPECT_EQ(dialogs.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabUsers"), 0) << c.what;
        // Without the key no new one is made, so a missing key stays missing.
        EXPECT_EQ(QFile::exists(keyFile), c.keyHere) << c.what;
    }

    // The first call restores the administrator. A second call throws UserError and adds no row,
    // as the count of 1 shows.
    UserControl("access", settings()).restoreInitialAdministrator();
    EXPECT_THROW(UserControl("access", settings()).restoreInitialAdministrator(), quorin::UserError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UCTabUsers"), 1);
    dialogs.clear();
    UserControl admin("access", settings("ADMIN", "inicial"));
    admin.startOnConnection();
    ASSERT_TRUE(admin.loggedUser());
    // After the restore the start is silent and the administrator has its usual menu.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(usable(menu.get()), (QStringList{"Cadastros", "Perfis1", "Usuarios1"}));
}

// Another installation's key signed none of this database's users: the start says so,
// rather than that every log-in failed. One row changed by hand is not that.
TEST_F(UserControlTest, AnotherInstallationsKeyIsNamedAsSuch)
{
    firstStart();
    UserStore(db, signer).addUser({0, "Ana", "ANA", "", 0}, "x");
    QSqlQuery q(db);
    // Changing one row by hand only breaks ANA's own log-in: the start reports a failed
    // auto-logon, not a foreign key.
    ASSERT_TRUE(q.exec("UPDATE UCTabUsers SET UCProfile = 7 WHERE UCLogin = 'ANA'"));
    dialogs.clear();
    dialogs.onModal([](QDialog *) { return int(QDialog::Rejected); });
    {
        UserControl ana("access", settings("ANA", "x"));
        ana.startOnConnection();
        EXPECT_FALSE(ana.loggedUser());
        EXPECT_EQ(dialogs.texts().value(0), "Falha de Auto Logon!\nInforme um usuário e senha válidos.");
    }

    // Overwrites the key file with a new key that signed none of the rows, which the start must
    // name as another installation's key.
    InstallationKey::create(keyFile);
    dialogs.clear();
    UserControl admin("access", settings("ADMIN", "inicial"));
    admin.startOnConnection();
    EXPECT_FALSE(admin.loggedUser());
    EXPECT_TRUE(usable(menu.get()).isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList{"O arquivo de chave de acesso \"" + keyFile + "\" não pertence a este "
                                           "banco de dados: nenhum usuário dele foi gravado com esta chave. Copie o "
                                           "arquivo da estação em que o banco de dados foi criado."});
}

// A text with a character the database does not keep is refused with one message that
// names the text and the character; the letters and signs of Windows-1252 are kept.
TEST_F(UserControlTest, ATextTheDatabaseCannotKeepIsNamed)
{
    firstStart();
    const struct {
        const char *what;
        QString name;
        QString login;
        QString email;
        QString message; // empty: saved
    } cases[] = {
        {"name", "Ana 中", "ANA", "", "O texto \"Ana 中\" tem o caractere \"中\", que o banco de dados não guarda."},
        {"login", "Ana", "ANA✓", "", "O texto \"ANA✓\" tem o caractere \"✓\", que o banco de dados não guarda."},
        {"e-mail", "Ana", "ANA", "ana@exemplo.com.br😀",
         "O texto \"ana@exemplo.com.br😀\" tem o caractere \"😀\", que o banco de dados não guarda."},
        {"Windows-1252", "Ação € Œ “ß”", "AÇÃO", "ação@exemplo.com.br", ""},
    };
    for (const auto &c : cases) {
        // The count before each case lets the last case, which is saved, be checked as exactly one
        // more user.
        const qsizetype before = UserStore(db, signer).users().size();
        dialogs.clear();
        dialogs.onModal([](QDialog *d) {
            qobject_cast<UsersWindow *>(d)->btnIncluir->click();
            return 0;
        });
        dialogs.onModal([&](QDialog *d) {
            auto *e = qobject_cast<UserEditDialog *>(d);
            e->edtNome->setText(c.name);
            e->edtLogin->setText(c.login);
            e->edtEmail->setText(c.email);
            e->edtSenha->setText("s3nha");
            e->edtConfirmacao->setText("s3nha");
            e->btnOK->click();
            return e->result();
        });
        UsersWindow(db, settings(), signer).showModal();
        QStringList messages;
        // Only "message" records are compared, so the modal windows themselves are left out.
        for (const auto &shown : dialogs.shown())
            if (shown.kind == "message")
                messages << shown.text;
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.what;
        EXPECT_EQ(UserStore(db, signer).users().size(), before + (c.message.isEmpty() ? 1 : 0)) << c.what;
    }
    // A login with accented letters must also work when logging in, not only when saved.
    EXPECT_TRUE(UserStore(db, signer).authenticate("AÇÃO", "s3nha"));
}

// A profile removed by hand, its rights left behind, adds nothing to its users.
TEST_F(UserControlTest, OnlyARealProfileAddsItsRights)
{
    createTables();
    UserStore users(db, signer);
    RightsStore rights(db, signer, "TesteAcesso");
    const int profile = users.addProfile("Vendas");
    rights.grant(profile, {"Vendas", "Oculto1"});
    const int ana = users.addUser({0, "Ana", "ANA", "", profile}, "x");
    rights.grant(ana, {"Vendas", "Relatorios1", "Venda1"});
    {
        UserControl control("access", settings("ANA", "x"));
        control.startOnConnection();
        // While the profile exists, its Oculto1 right shows the item even though it was built
        // hidden.
        EXPECT_EQ(usable(menu.get()), (QStringList{"Oculto1", "Relatorios1", "Venda1", "Vendas"}));
    }
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QString("DELETE FROM UCTabUsers WHERE UCIdUser = %1").arg(profile)));
    UserControl control("access", settings("ANA", "x"));
    control.startOnConnection();
    ASSERT_TRUE(control.loggedUser());
    // Without the profile row, only Ana's own rights remain.
    EXPECT_EQ(usable(menu.get()), (QStringList{"Relatorios1", "Venda1", "Vendas"}));
}

// A separator between two entries, drawn as a line or as a blank entry, is no right:
// the rights tree shows only captioned items and ticking their menu grants none.
TEST_F(UserControlTest, TheRightsTreeLeavesSeparatorsOut)
{
    createTables();
    UserStore users(db, signer);
    const int ana = users.addUser({0, "Ana", "ANA", "", 0}, "x");
    QMenu *vendas = item("Vendas")->menu();
    // A blank-captioned action and a real separator are both placed before Oculto1 in Vendas.
    QAction *blank = new QAction(QStringLiteral(" "), vendas);
    blank->setObjectName("N1");
    vendas->insertAction(item("Oculto1"), blank);
    QAction *line = new QAction(vendas);
    line->setSeparator(true);
    line->setObjectName("N2");
    vendas->insertAction(item("Oculto1"), line);
    const UserControlSettings s = settings();

    RightsDialog rights(db, s, signer, {ana, "Ana", "ANA", "", 0});
    rights.show();
    QStringList shown;
    for (QTreeWidgetItemIterator it(rights.treeMenu); *it; ++it) {
        int depth = 0;
        // The depth comes from counting parents, giving two spaces per level so the expected list
        // shows the tree's shape.
        for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        shown << QString(depth * 2, ' ') + (*it)->text(0);
    }
    EXPECT_EQ(shown, (QStringList{"Cadastros", "  Usuarios1", "  Perfis1", "Vendas", "  Relatorios1", "    Venda1",
                                  "    Troca1", "  Oculto1"}));
    // Checking Vendas checks everything under it. The grant must still contain only captioned
    // items, never N1 or N2.
    rights.itemOf("Vendas")->setCheckState(0, Qt::Checked);
    rights.btnOK->click();
    EXPECT_EQ(RightsStore(db, signer, "TesteAcesso").granted(ana),
              (QSet<QString>{"Vendas", "Relatorios1", "Venda1", "Troca1", "Oculto1"}));
}

// Tab and Shift+Tab leave the accounts grid, so the window's buttons are reached from
// the keyboard; the grid's own Tab would move between its cells and wrap round.
TEST_F(UserControlTest, TabAndShiftTabLeaveTheAccountsGrid)
{
    eachAccountsWindow([](AccountsWindow *window) {
        ASSERT_EQ(window->grid->rowCount(), 1);
        // Backtab is sent with Shift held, as a keyboard sends it.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            window->grid->setFocus();
            window->grid->setCurrentCell(0, 0);
            QTest::keyClick(window->grid, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *reached = QApplication::focusWidget();
            ASSERT_TRUE(reached) << key;
            EXPECT_TRUE(qobject_cast<QPushButton *>(reached) && window->isAncestorOf(reached))
                << key << " reached " << reached->metaObject()->className();
            // Tab must land on Incluir, the first button. Shift+Tab only needs to reach some
            // button of the window.
            if (key == Qt::Key_Tab)
                EXPECT_EQ(reached, window->btnIncluir);
        }
    });
}

// Enter on a focused button of the users and profiles windows presses it, as in every
// other window, and leaves the focus on it.
TEST_F(UserControlTest, EnterPressesTheFocusedButtonOfTheAccountsWindows)
{
    quorin::EnterNavigation::install(menu.get());
    eachAccountsWindow([&](AccountsWindow *window) {
        // What Incluir and Alterar open: the user's window, or the profile's name.
        const QString asks = qobject_cast<UsersWindow *>(window) ? "modal" : "input";
        window->grid->setCurrentCell(0, 0);
        for (QPushButton *button : {window->btnIncluir, window->btnAlterar}) {
            SCOPED_TRACE(button->text().toStdString());
            button->setFocus();
            dialogs.clear();
            QTest::keyClick(button, Qt::Key_Return);
            QStringList asked;
            for (const auto &shown : dialogs.shown())
                asked << shown.kind;
            EXPECT_EQ(asked, QStringList{asks});
            EXPECT_EQ(QApplication::focusWidget(), button);
        }
    });
    // And in the rights window they open: Enter on OK grants what is ticked.
    const int ana = UserStore(db, signer).addUser({0, "Ana", "ANA", "", 0}, "x");
    const UserControlSettings s = settings();
    // Cancelar first and then OK, so Cancelar is shown to grant nothing and OK to grant what is
    // ticked.
    for (const bool ok : {false, true}) {
        RightsDialog rights(db, s, signer, {ana, "Ana", "ANA", "", 0});
        rights.show();
        QApplication::setActiveWindow(&rights);
        rights.itemOf("Usuarios1")->setCheckState(0, Qt::Checked);
        QPushButton *button = ok ? rights.btnOK : rights.btnCancelar;
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(rights.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(RightsStore(db, signer, "TesteAcesso").granted(ana).contains("Usuarios1"), ok);
    }
}

// A refused user or password, confirmed with Enter on OK, is told once; the window stays
// open with everything typed kept and the focus in the field at fault, so the next Enter
// goes on from there instead of pressing a button. Alike whether the message box takes
// the focus while it is up or not.
TEST_F(UserControlTest, ARefusalKeepsTheTypingWithTheFocusOnTheFieldAtFault)
{
    firstStart();
    UserStore store(db, signer);
    const int ana = store.addUser({0, "Ana", "ANA", "", 0}, "x");
    quorin::EnterNavigation::install(menu.get());
    enum class Window { NewUser, ChangedUser, Password };
    const struct {
        const char *what;
        Window window;
        QStringList typed; // name, login, password, confirmation; as many as the window has
        bool profileGone;  // "Trocas" chosen and removed meanwhile
        const char *told;
        const char *atFault;
    } cases[] = {
        {"Incluir, passwords differ", Window::NewUser, {"Bia", "BIA", "s3nha", "s3mha"}, false,
         "As senhas não conferem.", "edtSenha"},
        {"Incluir, no password", Window::NewUser, {"Bia", "BIA", "", ""}, false, "Informe a senha.", "edtSenha"},
        {"Incluir, no login", Window::NewUser, {"Bia", "", "s3nha", "s3nha"}, false, "Informe o login.", "edtLogin"},
        {"Incluir, login taken", Window::NewUser, {"Bia", "ADMIN", "s3nha", "s3nha"}, false, "Login já cadastrado.",
         "edtLogin"},
        {"Incluir, profile gone", Window::NewUser, {"Bia", "BIA", "s3nha", "s3nha"}, true, "Perfil não encontrado.",
         "cbPerfil"},
        {"Alterar, no login", Window::ChangedUser, {"Ana", ""}, false, "Informe o login.", "edtLogin"},
        {"Alterar, login taken", Window::ChangedUser, {"Ana", "ADMIN"}, false, "Login já cadastrado.", "edtLogin"},
        {"Alterar senha, passwords differ", Window::Password, {"s3nha", "s3mha"}, false, "As senhas não conferem.",
         "edtSenha"},
        {"Alterar senha, no password", Window::Password, {"", ""}, false, "Informe a senha.", "edtSenha"},
    };
    // Each case runs twice: once with boxes that leave focus alone and once with boxes that take
    // focus while up.
    for (const bool boxTakesTheFocus : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (boxTakesTheFocus ? ", box taking the focus" : ""));
            // The "profile gone" case deletes Trocas, so it is added again before the next case
            // needs it.
            if (store.profiles().isEmpty())
                store.addProfile("Trocas");
            const QList<Account> profiles = store.profiles();
            // A fresh recorder per case, so texts() holds only this case's messages.
            std::unique_ptr<quorin::ScriptedDialogs> boxes;
            if (boxTakesTheFocus)
                boxes = std::make_unique<quorin::test::FocusTakingDialogs>();
            else
                boxes = std::make_unique<quorin::ScriptedDialogs>();
            std::unique_ptr<quorin::QuorinWindow> window;
            switch (c.window) {
            case Window::NewUser:
                window = std::make_unique<UserEditDialog>(Account{}, true, profiles,
                                                          [&](const Account &u, const QString &p) { store.addUser(u, p); });
                break;
            case Window::ChangedUser:
                window = std::make_unique<UserEditDialog>(Account{ana, "Ana", "ANA", "", 0}, false, profiles,
                                                          [&](const Account &u, const QString &) { store.updateUser(u); });
                break;
            case Window::Password:
                window = std::make_unique<PasswordDialog>("Ana", [&](const QString &p) { store.setPassword(ana, p); });
                break;
            }
            window->show();
            QApplication::setActiveWindow(window.get());
            // Fields are named in window order. The changed-user cases type only the first two,
            // name and login.
            const QStringList fieldNames = c.window == Window::Password
                ? QStringList{"edtSenha", "edtConfirmacao"}
                : QStringList{"edtNome", "edtLogin", "edtSenha", "edtConfirmacao"}.mid(0, c.typed.size());
            QList<QLineEdit *> fields;
            for (int i = 0; i < c.typed.size(); ++i) {
                auto *field = window->findChild<QLineEdit *>(fieldNames[i]);
                ASSERT_TRUE(field) << fieldNames[i].toStdString();
                fields << field;
                field->setFocus();
                // Selecting all and pressing Backspace clears prefilled text, such as Ana's name
                // and login, before typing.
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Backspace);
                QTest::keyClicks(field, c.typed[i]);
            }
            if (c.profileGone) {
                auto *box = window->findChild<QComboBox *>("cbPerfil");
                box->setCurrentIndex(box->findText("Trocas"));
                // The profile is deleted after being chosen, so saving must report it missing.
                QSqlQuery(db).exec(QString("DELETE FROM UCTabUsers WHERE UCIdUser = %1").arg(profiles.first().id));
            }
            auto *ok = window->findChild<QPushButton *>("btnOK");
            // Up to four Tabs to reach OK from the last field by keyboard alone. The assert fails
            // if focus never gets there.
            for (int tabs = 0; tabs < 4 && QApplication::focusWidget() != ok; ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key_Return);
            // Waits up to 300 ms for either a message or the window closing, whichever happens
            // first.
            quorin::test::waitUntil([&] { return !boxes->texts().isEmpty() || !window->isVisible(); }, 300);

            EXPECT_EQ(boxes->texts(), QStringList{QString::fromUtf8(c.told)});
            EXPECT_TRUE(window->isVisible());
            QWidget *atFault = window->findChild<QWidget *>(c.atFault);
            EXPECT_EQ(QApplication::focusWidget(), atFault)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            for (int i = 0; i < fields.size(); ++i)
                EXPECT_EQ(fields[i]->text(), c.typed[i]) << fieldNames[i].toStdString();
            // A second Enter on the field at fault must keep the window open instead of pressing a
            // button.
            if (QWidget *focused = QApplication::focusWidget())
                QTest::keyClick(focused, Qt::Key_Return);
            EXPECT_TRUE(window->isVisible()) << "the next Enter closed the window";
        }
    }
}
