/*
 * Fills AccountsWindow's hooks for profiles. It shows one name column from UserStore::profiles,
 * and adds, renames and removes profiles through UserStore after a prompt or a confirmation.
 */
#include "platform/access/ProfilesWindow.h"

#include "platform/ui/DialogService.h"

namespace quorin::access {

namespace {
const QString kTitle = QStringLiteral("Perfil");
const QString kLabel = QStringLiteral("Nome do perfil :");
} // namespace

ProfilesWindow::ProfilesWindow(QSqlDatabase db, const UserControlSettings &settings,
                               RowSigner signer, QWidget *parent)
    : AccountsWindow(std::move(db), settings, std::move(signer), {QStringLiteral("Perfil")}, parent)
{
    setObjectName(QStringLiteral("frmCadastroPerfil"));
    setWindowTitle(QStringLiteral("Cadastro de Perfil"));
    // Called here, because a call from the base constructor would not reach this override.
    reload();
}

void ProfilesWindow::reload()
{
    setRows(store().profiles(), [](const Account &profile) { return QStringList{profile.name}; });
}

void ProfilesWindow::add()
{
    QString name;
    // When inputText returns false nothing is stored, but the base still reloads the grid.
    if (DialogService::current().inputText(kTitle, kLabel, name))
        store().addProfile(name);
}

void ProfilesWindow::change(const Account &profile)
{
    QString name = profile.name;
    if (DialogService::current().inputText(kTitle, kLabel, name))
        store().renameProfile(profile.id, name);
}

void ProfilesWindow::remove(const Account &profile)
{
    // Nothing is removed unless the user confirms.
    if (confirm(QStringLiteral("Confirma a exclusão do perfil \"%1\" ?").arg(profile.name)))
        store().removeProfile(profile.id);
}

} // namespace quorin::access
