/*
 * Fills the accounts window with users and wires its add, change, remove and password actions to a
 * UserStore that store() builds anew on each call from the window's database, signer and initial
 * login. The constructor hands the four column titles to AccountsWindow, adds the password button
 * and calls reload once. Each action opens a dialog whose callback writes through the store, and
 * reload shows each user's profile by name rather than by id.
 */
#include "platform/access/UsersWindow.h"

#include "platform/access/UserEditDialog.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QPushButton>

namespace quorin::access {

UsersWindow::UsersWindow(QSqlDatabase db, const UserControlSettings &settings, RowSigner signer,
                         QWidget *parent)
    : AccountsWindow(std::move(db), settings, std::move(signer),
                     {QStringLiteral("Nome"), QStringLiteral("Login"), QStringLiteral("E-mail"),
                      QStringLiteral("Perfil")},
                     parent)
{
    setObjectName(QStringLiteral("frmCadastroUsuarios"));
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    btnSenha = addButton(QStringLiteral("btnSenha"), QStringLiteral("&Senha"));
    // The password dialog's callback captures the selected user by reference, so it may only run
    // while this handler is still running.
    connect(btnSenha, &QPushButton::clicked, this, guarded([this] {
        const Account user = selected();
        PasswordDialog dialog(user.name, [&](const QString &password) {
            store().setPassword(user.id, password);
        }, this);
        dialog.showModal();
    }));
    reload();
}

void UsersWindow::reload()
{
    QHash<int, QString> profileNames;
    for (const Account &profile : store().profiles())
        profileNames.insert(profile.id, profile.name);
    // A user whose profile id matches no profile gets an empty Perfil cell, because QHash::value
    // returns an empty QString for a missing key.
    setRows(store().users(), [&](const Account &user) {
        return QStringList{user.name, user.login, user.email, profileNames.value(user.profile)};
    });
}

void UsersWindow::add()
{
    // An empty Account with true marks a new user, and the callback hands the typed password to
    // addUser together with the user.
    UserEditDialog dialog(Account{}, true, store().profiles(),
                          [this](const Account &user, const QString &password) {
                              store().addUser(user, password);
                          },
                          this);
    dialog.showModal();
}

void UsersWindow::change(const Account &user)
{
    // false marks an edit, and the callback drops the password argument; in this window passwords
    // are set only on adding and through the Senha button.
    UserEditDialog dialog(user, false, store().profiles(),
                          [this](const Account &changed, const QString &) {
                              store().updateUser(changed);
                          },
                          this);
    dialog.showModal();
}

void UsersWindow::remove(const Account &user)
{
    // Nothing is removed unless confirm returns true.
    if (confirm(QStringLiteral("Confirma a exclusão do usuário \"%1\" ?").arg(user.name)))
        store().removeUser(user.id);
}

} // namespace quorin::access
