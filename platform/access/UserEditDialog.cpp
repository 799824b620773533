/*
 * Builds the user-editing window and the password window from form rows and an OK/Cancelar pair.
 * OK gathers the fields into an Account or a password, checks that the two typed passwords agree,
 * and hands the result to the save action the caller supplied. A RefusedValue from the check or
 * from the save is passed to refuse together with the widget that holds the refused field. Both
 * windows share the field builder, the button layout and the confirmation check.
 */
#include "platform/access/UserEditDialog.h"

#include "platform/core/AbortError.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorin::access {

namespace {

// Each edit carries its object name and a length cap; password edits hide what is typed.
QLineEdit *addEdit(QWidget *parent, QFormLayout *form, const QString &name, const QString &label,
                   int maxLength, bool password = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    form->addRow(label, edit);
    return edit;
}

// OK and Cancelar below the fields; Cancelar closes.
std::pair<QPushButton *, QPushButton *> addButtons(QuorinWindow *window, QFormLayout *form)
{
    auto *ok = new QPushButton(QStringLiteral("OK"), window);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), window);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    window->setCancelButton(cancel);
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The outer vertical layout is installed on the window, which places the form above the
    // right-aligned buttons.
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return {ok, cancel};
}

void checkConfirmation(const QLineEdit *password, const QLineEdit *confirmation)
{
    // A mismatch is refused as a Password value, so the clerk is sent back to the password edit.
    if (password->text() != confirmation->text())
        throw RefusedValue(RefusedValue::Password, QStringLiteral("As senhas não conferem."));
}

} // namespace

UserEditDialog::UserEditDialog(const Account &user, bool isNew, const QList<Account> &profiles,
                               Save save, QWidget *parent)
    : QuorinWindow(parent), m_user(user), m_save(std::move(save))
{
    setObjectName(QStringLiteral("frmUsuario"));
    setWindowTitle(isNew ? QStringLiteral("Incluir usuário") : QStringLiteral("Alterar usuário"));
    auto *form = new QFormLayout;
    edtNome = addEdit(this, form, QStringLiteral("edtNome"), QStringLiteral("Nome :"), 30);
    edtLogin = addEdit(this, form, QStringLiteral("edtLogin"), QStringLiteral("Login :"),
                       UserStore::MaxLoginLength);
    edtEmail = addEdit(this, form, QStringLiteral("edtEmail"), QStringLiteral("E-mail :"), 150);
    cbPerfil = new QComboBox(this);
    cbPerfil->setObjectName(QStringLiteral("cbPerfil"));
    // The first entry carries 0, the profile number that means none, so a user without a profile
    // selects it.
    cbPerfil->addItem(QStringLiteral("(sem perfil)"), 0);
    for (const Account &profile : profiles)
        cbPerfil->addItem(profile.name, profile.id);
    form->addRow(QStringLiteral("Perfil :"), cbPerfil);
    // Only a new user gets password fields; for an existing user edtSenha and edtConfirmacao stay
    // null, which btnOKClick and holding test.
    if (isNew) {
        edtSenha = addEdit(this, form, QStringLiteral("edtSenha"), QStringLiteral("Senha :"), 100, true);
        edtConfirmacao = addEdit(this, form, QStringLiteral("edtConfirmacao"),
                                 QStringLiteral("Confirmação :"), 100, true);
    }
    std::tie(btnOK, btnCancelar) = addButtons(this, form);

    edtNome->setText(user.name);
    edtLogin->setText(user.login);
    edtEmail->setText(user.email);
    // findData gives -1 when the user's profile is not listed, and std::max turns that into index
    // 0. Example: profile 7 absent from profiles selects "(sem perfil)", and OK would then save
    // profile 0.
    cbPerfil->setCurrentIndex(std::max(0, cbPerfil->findData(user.profile)));

    connect(btnOK, &QPushButton::clicked, this, guarded([this] { btnOKClick(); }));
}

void UserEditDialog::btnOKClick()
{
    // Starting from the stored account keeps its id, which no field shows.
    Account user = m_user;
    user.name = edtNome->text();
    user.login = edtLogin->text();
    user.email = edtEmail->text();
    user.profile = cbPerfil->currentData().toInt();
    try {
        if (edtSenha)
            checkConfirmation(edtSenha, edtConfirmacao);
        // An existing user passes an empty password string, because the window has no password
        // field for it.
        m_save(user, edtSenha ? edtSenha->text() : QString());
    } catch (const RefusedValue &refused) {
        refuse(holding(refused.field()), refused.text());
    }
    accept();
}

// Login and profile refusals go to their own widgets; a password refusal goes to the password
// edit, or to the login edit when an existing user is being edited and has no password edit.
QWidget *UserEditDialog::holding(RefusedValue::Field field) const
{
    switch (field) {
    case RefusedValue::Login: return edtLogin;
    case RefusedValue::Profile: return cbPerfil;
    case RefusedValue::Password: break;
    }
    return edtSenha ? edtSenha : edtLogin;
}

PasswordDialog::PasswordDialog(const QString &userName, std::function<void(const QString &)> save,
                               QWidget *parent)
    : QuorinWindow(parent), m_save(std::move(save))
{
    setObjectName(QStringLiteral("frmSenha"));
    setWindowTitle(QStringLiteral("Alterar senha - %1").arg(userName));
    auto *form = new QFormLayout;
    edtSenha = addEdit(this, form, QStringLiteral("edtSenha"), QStringLiteral("Nova senha :"), 100, true);
    edtConfirmacao = addEdit(this, form, QStringLiteral("edtConfirmacao"),
                             QStringLiteral("Confirmação :"), 100, true);
    std::tie(btnOK, btnCancelar) = addButtons(this, form);
    connect(btnOK, &QPushButton::clicked, this, guarded([this] { btnOKClick(); }));
}

void PasswordDialog::btnOKClick()
{
    try {
        checkConfirmation(edtSenha, edtConfirmacao);
        // Only a matching pair reaches the save action; anything the action refuses is shown
        // against the new-password edit, whatever field it names.
        m_save(edtSenha->text());
    } catch (const RefusedValue &refused) {
        refuse(edtSenha, refused.text());
    }
    accept();
}

} // namespace quorin::access
