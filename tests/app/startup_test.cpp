#include "app/Startup.h"
#include "platform/access/AccessTables.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/UserControl.h"
#include "platform/access/UserStore.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/Translations.h"
#include "shell/SchemaUpkeep.h"
#include "shell/U_Acesso.h"
#include "shell/acesso/ControleAcessoComercial.h"
#include "shell/unt_principal.h"
#include "tests/support/DroppingListener.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTcpServer>
#include <arpa/inet.h>
#include <iostream>
#include <linux/capability.h>
#include <optional>
#include <sys/syscall.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// A start that cannot reach its database says why once, naming the file at fault,
// and ends before the main window (and its status bar naming a user) appears.
TEST(StartupTest, WithoutItsDatabaseTheStartEndsWithOneClearMessage)
{
    const struct {
        const char *what;
        QByteArray settings; // "-": no file
        QString says;        // in the one message, besides the settings file's path
    } cases[] = {
        {"no settings file", "-", "não foi encontrado"},
        {"empty settings file", "", "está vazio"},
        {"garbled settings file", QByteArray("\x00\x9f\xff\x13garbage\r\n\x01", 14), "não tem a seção [QVT]"},
        {"no database key", "[QVT]\r\nUser_Name=SYSDBA\r\n", "chave Database"},
        {"missing database", "[QVT]\r\nDatabase=C:\\QVT\\Banco\\NADA.GDB\r\nPassword=x\r\n",
         "Não foi possível abrir o banco de dados"},
    };
    for (const auto &c : cases) {
        quorin::test::TestEnvironment env;
        quorin::ScriptedDialogs dialogs;
        const QString ini = env.programFolder() + "dbxconnections.ini";
        if (c.settings != "-")
            ASSERT_TRUE(writeFile(ini, c.settings));
        EXPECT_FALSE(startQuorin({"1", "ADMIN", "x"})) << c.what;
        ASSERT_EQ(dialogs.shown().size(), 1) << c.what << ": " << dialogs.texts().join("\n---\n").toStdString();
        EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error) << c.what;
        EXPECT_TRUE(dialogs.lastText().contains(ini)) << c.what << ": " << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.lastText().contains(c.says)) << c.what << ": " << dialogs.lastText().toStdString();
        EXPECT_EQ(frm_quorin, nullptr) << c.what;
    }
}

namespace {

// While it lives, this thread reads and writes files by their permissions even as root:
// the capabilities that let root pass them are out of its effective set. False where
// the thread cannot change its capabilities.
class FilePermissionsApply
{
public:
    FilePermissionsApply()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_changed = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~FilePermissionsApply()
    {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_saved);
    }
    FilePermissionsApply(const FilePermissionsApply &) = delete;
    FilePermissionsApply &operator=(const FilePermissionsApply &) = delete;
    explicit operator bool() const { return m_changed || geteuid() != 0; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_changed = false;
};

} // namespace

// A database file the start cannot open: the heading names it and the settings file,
// the next line says why in Portuguese, and the engine's own words follow on a line of
// their own for whoever looks after the installation.
TEST(StartupTest, ADatabaseFileThatCannotBeOpenedIsToldWhyInPortuguese)
{
    ASSERT_TRUE(quorin::useBrazilianPortuguese()) << "package qt6-translations-l10n"; // as the program speaks
    const struct {
        const char *what;
        QByteArray content; // "-": no file
        bool readable;
        QString reason;
        QString detail; // how the engine's text ends
    } cases[] = {
        {"missing file", "-", true, "Arquivo ou pasta não encontrado.", " - No such file or directory"},
        {"file without read permission", "", false, "Permissão negada.", " - Permission denied"},
        {"text file", QByteArray("Linha de texto\r\n").repeated(3000), true, "O arquivo não é um banco de dados.",
         " is not a valid database"},
        {"text shorter than a database page", "[QVT]\r\n", true, "O arquivo não é um banco de dados.",
         " - File size is less than expected"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        quorin::test::TestEnvironment env;
        quorin::ScriptedDialogs dialogs;
        const QString database = env.root() + "/QVT.GDB";
        if (c.content != "-") {
            ASSERT_TRUE(writeFile(database, c.content));
            QFile::setPermissions(database, c.readable ? QFile::ReadOwner | QFile::WriteOwner : QFile::Permissions());
        }
        env.writeSettings(database);
        std::optional<FilePermissionsApply> permissions;
        if (!c.readable) {
            permissions.emplace();
            if (!*permissions) {
                std::cout << "[ SKIPPED  ] " << c.what << ": this root process cannot give up passing file permissions\n";
                continue;
            }
        }
        EXPECT_FALSE(startQuorin({"1", "ADMIN", "x"}));
        permissions.reset();
        ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("\n---\n").toStdString();
        const QStringList lines = dialogs.lastText().split('\n');
        ASSERT_EQ(lines.size(), 3) << dialogs.lastText().toStdString();
        EXPECT_EQ(lines[0], QString("Não foi possível abrir o banco de dados \"%1\", indicado em \"%2\":")
                                .arg(database, env.programFolder() + "dbxconnections.ini"));
        EXPECT_EQ(lines[1], c.reason);
        // The engine's text, whole and alone: it names the file, nothing runs on after it.
        EXPECT_TRUE(lines[2].contains(database)) << lines[2].toStdString();
        EXPECT_TRUE(lines[2].endsWith(c.detail)) << lines[2].toStdString();
        EXPECT_EQ(frm_quorin, nullptr);
    }
}

// A database user without grants, on a database its owner has started before: one
// message, in Portuguese, under the program's title, saying which permission the user lacks.
TEST(StartupTest, ADatabaseUserWithoutGrantsGetsOneClearMessage)
{
    quorin::test::TestEnvironment env;
    quorin::ScriptedDialogs dialogs;
    const QString database = env.copyDatabase();
    {
        QSqlDatabase owner = quorin::test::TestEnvironment::open("owner", database);
        SchemaUpkeep(owner).criar_tabela_campos();
        owner.close();
    }
    QSqlDatabase::removeDatabase("owner");
    env.writeLogo();
    // The embedded engine takes any user name: this one was granted nothing.
    QFile ini(env.programFolder() + "dbxconnections.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QString("[QVT]\r\nDatabase=%1\r\nUser_Name=NINGUEM\r\nPassword=x\r\n").arg(database).toUtf8());
    ini.close();

    EXPECT_FALSE(startQuorin({"1", "ADMIN", "x"}));
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("\n---\n").toStdString();
    EXPECT_EQ(dialogs.shown().first().title, "Quorin");
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);
    EXPECT_TRUE(dialogs.lastText().startsWith("O usuário do banco de dados (User_Name de dbxconnections.ini) "
                                              "não tem permissão de leitura na tabela "))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(frm_quorin, nullptr);
}

// The command line names ADMIN; the status bar names whoever is logged in: ADMIN when
// the users table holds that login, nobody when the table was emptied and the start
// let nobody in.
TEST(StartupTest, TheStatusBarNamesOnlyAUserWhoLoggedIn)
{
    const struct {
        const char *what;
        bool emptied;
        QString panel;
        int code;
    } cases[] = {
        {"ADMIN in the users table", false, "Usuário : ADMIN   - Versão: 1.21", 1},
        {"users table emptied", true, "Usuário : " + QString(" ") + "   - Versão: 1.21", 0}, // one blank
    };
    // The status bar's user panel at the moment each message appears.
    struct PanelAtMessage : quorin::ScriptedDialogs {
        QStringList panels;
        void message(const QString &title, const QString &text, quorin::MessageIcon icon) override
        {
            panels << (frm_quorin ? frm_quorin->StsBrPrincipal->panelText(0) : QString());
            ScriptedDialogs::message(title, text, icon);
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        quorin::test::TestEnvironment env;
        PanelAtMessage dialogs;
        const QString database = env.copyDatabase();
        env.writeSettings(database);
        env.writeLogo();
        const quorin::access::RowSigner signer(quorin::access::InstallationKey::create(
            quorin::access::InstallationKey::fileBeside(env.programFolder() + "dbxconnections.ini")));
        {
            QSqlDatabase db = quorin::test::TestEnvironment::open("users-setup", database);
            quorin::access::AccessTables tables(db);
            tables.createRightsTablesWhenMissing();
            tables.createUsersTableWhenMissing();
            quorin::access::UserStore(db, signer).addUser({0, "ADMIN", "ADMIN", "", 0}, "segredo");
            if (c.emptied)
                ASSERT_TRUE(QSqlQuery(db).exec("DELETE FROM UCTabUsers"));
            db.close();
        }
        QSqlDatabase::removeDatabase("users-setup");

        ASSERT_TRUE(startQuorin({"1", "ADMIN", "segredo"})) << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(quorin::test::waitUntil(
            [&] { return UserControl1 && (UserControl1->loggedUser() || !dialogs.shown().isEmpty()); }, 10000));
        EXPECT_EQ(bool(UserControl1->loggedUser()), !c.emptied) << dialogs.texts().join('\n').toStdString();
        EXPECT_EQ(frm_quorin->StsBrPrincipal->panelText(0), c.panel);
        for (const QString &panel : dialogs.panels) // nobody is named while the clerk reads why
            EXPECT_EQ(panel, c.panel);
        EXPECT_EQ(ControleAcesso->CodUsuario, c.code);
        shutdownQuorin();
    }
}

// A second start while another program has the database open through its own
// embedded engine: one sentence in Portuguese, none of the engine's English.
TEST(StartupTest, ADatabaseAnotherProgramHoldsIsSaidInOneSentence)
{
    quorin::test::TestEnvironment env;
    quorin::ScriptedDialogs dialogs;
    const QString database = env.copyDatabase();
    env.writeSettings(database);
    QProcess holder; // waits for statements on its standard input, the database open
    holder.start("isql-fb", {"-user", "SYSDBA", database});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(quorin::test::waitUntil([&] { return quorin::test::holdsOpen(holder.processId(), database); },
                                        30000))
        << "isql-fb never opened the database";

    EXPECT_FALSE(startQuorin({"1", "ADMIN", "x"}));
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("\n---\n").toStdString();
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);
    EXPECT_EQ(dialogs.lastText(), QString("O banco de dados \"%1\" está em uso por outro programa.").arg(database));
    EXPECT_EQ(frm_quorin, nullptr);
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(10000));
}

// A database server that takes the connection and never answers is given up on in
// seconds, not the client's three minutes, with one message naming the server.
TEST(StartupTest, ASilentDatabaseServerIsGivenUpOnNamingIt)
{
    quorin::test::TestEnvironment env;
    quorin::ScriptedDialogs dialogs;
    // The system takes each connection into the listener's queue; nobody ever reads
    // or writes it.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString host = QString("127.0.0.1/%1").arg(server.serverPort());
    env.writeSettings(host + ":/db/x.fdb");

    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(startQuorin({"1", "ADMIN", "x"}));
    EXPECT_LT(elapsed.elapsed(), 25000);
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("\n---\n").toStdString();
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);
    EXPECT_EQ(dialogs.lastText(),
              QString("O servidor de banco de dados \"%1\" não respondeu em 15 segundos.").arg(host));
    EXPECT_EQ(frm_quorin, nullptr);
}

// A database server the network keeps away, whatever it does with the connection
// request: the start ends with one message saying what happened, at once for a
// refusal, within about 20 seconds (not the system's two minutes of retries) for a
// request dropped unanswered, the wait said as it was.
TEST(StartupTest, ADatabaseServerTheNetworkKeepsAwayIsSaidInSeconds)
{
    quorin::test::DroppingListener dropping;
    ASSERT_TRUE(dropping.isDropping()) << "the listener's queue never filled";
    // A port taken but listened on by nobody: the system refuses connections to it.
    const int refusing = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto closing = qScopeGuard([refusing] { ::close(refusing); });
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(refusing, reinterpret_cast<sockaddr *>(&address), size), 0);
    ASSERT_EQ(::getsockname(refusing, reinterpret_cast<sockaddr *>(&address), &size), 0);
    const QString refusingPort = QString::number(ntohs(address.sin_port));
    const QString refusingServer = "127.0.0.1/" + refusingPort;

    const struct {
        const char *what;
        QString server;
        QString says; // besides, for a refusal, the database and the settings file
        qint64 atLeastMs;
        qint64 withinMs;
    } cases[] = {
        {"connection requests dropped", dropping.server(),
         QString("O servidor de banco de dados \"%1\" não aceitou a conexão em 15 segundos.").arg(dropping.server()),
         14000, 20000},
        {"connection refused", refusingServer,
         QString("O servidor de banco de dados \"%1\" recusou a conexão na porta %2.").arg(refusingServer, refusingPort),
         0, 2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        quorin::test::TestEnvironment env;
        quorin::ScriptedDialogs dialogs;
        env.writeSettings(c.server + ":/db/x.fdb");
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_FALSE(startQuorin({"1", "ADMIN", "x"}));
        EXPECT_GE(elapsed.elapsed(), c.atLeastMs);
        EXPECT_LT(elapsed.elapsed(), c.withinMs);
        ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("\n---\n").toStdString();
        EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Error);
        EXPECT_TRUE(dialogs.lastText().endsWith(c.says)) << dialogs.lastText().toStdString();
        EXPECT_EQ(frm_quorin, nullptr);
    }
}
