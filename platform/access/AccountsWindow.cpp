/*
 * Builds the window the users and profiles windows share: a read-only table of accounts above a
 * row of picture buttons. Each of the three edit buttons calls the subclass's add, change or
 * remove and then reload, so the grid shows what the store now holds. setRows keeps the account
 * list beside the grid so that selected() can map the current row back to an Account. When no row
 * is chosen, selected() shows the subclass's text and throws AbortError, so the rest of that
 * button's handler, reload included, does not run.
 */
#include "platform/access/AccountsWindow.h"

#include "platform/access/RightsDialog.h"
#include "platform/core/AbortError.h"
#include "platform/data/DBGrid.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorin::access {

AccountsWindow::AccountsWindow(QSqlDatabase db, const UserControlSettings &settings,
                               RowSigner signer, const QStringList &columns, QWidget *parent)
    : QuorinWindow(parent), m_db(std::move(db)), m_settings(settings), m_signer(std::move(signer))
{
    // One column per caption given; setRows fills only as many columns as its cells function
    // returns texts.
    grid = new QTableWidget(0, int(columns.size()), this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(columns);
    // Rows are picked whole, one at a time, and cannot be edited in place: every change goes
    // through the subclass's change.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    data::tabLeavesGrid(grid);

    m_buttons = new QHBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(m_buttons);
    btnIncluir = addButton(QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"));
    btnAlterar = addButton(QStringLiteral("btnAlterar"), QStringLiteral("&Alterar"));
    btnExcluir = addButton(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"));
    btnPermissoes = addButton(QStringLiteral("btnPermissoes"), QStringLiteral("&Permissões"));
    btnFechar = addButton(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
    // The stretch after the buttons keeps them packed together at the left.
    m_buttons->addStretch();
    setCancelButton(btnFechar);
    resize(560, 360);

    // reload runs only if add returns normally; an exception thrown by add skips it.
    connect(btnIncluir, &QPushButton::clicked, this, guarded([this] {
        add();
        reload();
    }));
    connect(btnAlterar, &QPushButton::clicked, this, guarded([this] {
        // selected() is evaluated first; with no row chosen it throws before change is ever
        // called.
        change(selected());
        reload();
    }));
    connect(btnExcluir, &QPushButton::clicked, this, guarded([this] {
        remove(selected());
        reload();
    }));
    connect(btnPermissoes, &QPushButton::clicked, this, guarded([this] {
        // The rights dialog writes only to the rights table, so the grid of accounts is not
        // reloaded afterwards.
        const Account account = selected();
        RightsDialog rights(m_db, m_settings, m_signer, account, this);
        rights.showModal();
    }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

QPushButton *AccountsWindow::addButton(const QString &name, const QString &caption)
{
    // A button with a picture, as in every window: Enter on it presses it, where on a
    // plain button the Enter navigation would move the focus on.
    auto *button = new BitmapButton(caption, this);
    button->setObjectName(name);
    m_buttons->addWidget(button);
    return button;
}

void AccountsWindow::setRows(const QList<Account> &accounts,
                             const std::function<QStringList(const Account &)> &cells)
{
    // m_accounts and the grid rows share indices: grid row n shows m_accounts[n], which selected()
    // relies on.
    m_accounts = accounts;
    // A shorter list drops the extra rows left from an earlier, longer one; setItem replaces the
    // items in the rows that remain.
    grid->setRowCount(int(accounts.size()));
    for (int row = 0; row < accounts.size(); ++row) {
        const QStringList texts = cells(accounts.at(row));
        for (int column = 0; column < texts.size(); ++column)
            grid->setItem(row, column, new QTableWidgetItem(texts.at(column)));
    }
}

Account AccountsWindow::selected() const
{
    const int row = grid->currentRow();
    // currentRow is -1 when no row is current; the upper bound guards against a grid row with no
    // account behind it.
    if (row < 0 || row >= m_accounts.size()) {
        showInformation(noSelectionText());
        throw AbortError();
    }
    return m_accounts.at(row);
}

} // namespace quorin::access
