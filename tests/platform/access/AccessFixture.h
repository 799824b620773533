/*
 * Builds, for each access test, a copied database, a fresh installation key file under the test
 * environment's root, a row signer over that key, and a menu bar whose actions carry object names.
 * SetUp must run before any helper: addMenu and addItem use menu, and settings passes out its raw
 * pointer. settings bundles the fixed application id, item names and initial administrator with an
 * optional auto-logon pair. count runs a one-value query against the same connection.
 */
#pragma once

#include "platform/access/AccessTables.h"
#include "platform/access/InstallationKey.h"
#include "platform/access/UserControl.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

// A fresh database and a small menu to govern:
//   Cadastros (Usuarios1, Perfis1), Vendas (Relatorios1 (Venda1, Troca1), Oculto1 stored hidden).
class AccessFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own copy of the database. The connection name "access" is the one the
        // tests later pass to UserControl.
        db = quorin::test::TestEnvironment::open(QStringLiteral("access"), env.copyDatabase());
        keyFile = env.root() + QStringLiteral("/quorin.key");
        // The secret written to keyFile is what the signer signs with. Tests that remove the file
        // and start UserControl afterwards reread it with takeKeyMade.
        signer = quorin::access::RowSigner(quorin::access::InstallationKey::create(keyFile));
        menu = std::make_unique<QMenuBar>();
        QMenu *cadastros = addMenu(nullptr, "Cadastros");
        addItem(cadastros, "Usuarios1");
        addItem(cadastros, "Perfis1");
        QMenu *vendas = addMenu(nullptr, "Vendas");
        QMenu *relatorios = addMenu(vendas, "Relatorios1");
        addItem(relatorios, "Venda1");
        addItem(relatorios, "Troca1");
        // Oculto1 starts hidden. A later test expects it to appear once a profile grants it, so
        // its visibility is decided by access control afterwards and not only here.
        addItem(vendas, "Oculto1")->setVisible(false);
    }

    void TearDown() override
    {
        db.close();
    }

    QMenu *addMenu(QMenu *parent, const char *name)
    {
        // A null parent puts the menu on the bar; otherwise it becomes a submenu of parent.
        QMenu *m = parent ? parent->addMenu(QString::fromLatin1(name)) : menu->addMenu(QString::fromLatin1(name));
        // The name goes on the menu's own action, so findChild<QAction *> and usable() reach menus
        // such as Vendas as well as plain items.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    }

    QAction *addItem(QMenu *parent, const char *name)
    {
        QAction *a = parent->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    }

    // Returns null when no action has that name. The search is recursive by default, so it also
    // reaches actions owned by submenus.
    QAction *item(const QString &name) const { return menu->findChild<QAction *>(name); }

    // With the defaults, the login and password are empty and auto-logon has nothing to try. The
    // tests then expect the auto-logon failure message and the login window.
    quorin::access::UserControlSettings settings(const QString &login = QString(),
                                                 const QString &password = QString()) const
    {
        quorin::access::UserControlSettings s;
        s.applicationId = QStringLiteral("TesteAcesso");
        s.menu = menu.get();
        s.usersItem = QStringLiteral("Usuarios1");
        s.profilesItem = QStringLiteral("Perfis1");
        s.initialLogin = QStringLiteral("ADMIN");
        s.initialPassword = QStringLiteral("inicial");
        s.initialEmail = QStringLiteral("suporte@example.com");
        s.recoveryCommand = QStringLiteral("restaura-admin");
        s.autoLogonLogin = login;
        s.autoLogonPassword = password;
        s.keyFile = keyFile;
        return s;
    }

    // Safe to call on tables that already exist: a test calls it a second time and expects no
    // throw.
    void createTables()
    {
        quorin::access::AccessTables tables(db);
        tables.createRightsTablesWhenMissing();
        tables.createUsersTableWhenMissing();
    }

    int count(const QString &sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        // -1 means the query returned no row, which keeps it apart from a real count of 0. A
        // failed exec is also reported through EXPECT_TRUE.
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Declared first, so it is destroyed last, after db and the other members have gone.
    quorin::test::TestEnvironment env;
    // Lives as long as the test, so message boxes and modal windows raised by the code under test
    // are recorded here for the assertions.
    quorin::ScriptedDialogs dialogs;
    QSqlDatabase db;
    QString keyFile;
    // Replaced in SetUp with a signer built from the freshly created key, before any store uses
    // it.
    quorin::access::RowSigner signer{{}}; // signs with the key in keyFile
    std::unique_ptr<QMenuBar> menu;
};
