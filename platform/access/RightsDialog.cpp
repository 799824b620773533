/*
 * Shows the governed menu as a tree of check boxes for one account and writes the ticks back. The
 * constructor reads the account's granted items from RightsStore and copies the named menu items
 * into the tree, leaving out separators and ticking leaves. m_scope records every item placed in
 * the tree. On OK the store replaces the rights for exactly those names with the ones ticked or
 * partly ticked. When the settings hold no menu, the tree stays empty and OK writes nothing.
 */
#include "platform/access/RightsDialog.h"

#include "platform/access/RightsStore.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace quorin::access {

namespace {

constexpr int kNameRole = Qt::UserRole;

QString shownCaption(const QAction *action)
{
    QString caption = action->text();
    // Drops each & that marks a shortcut: "&Arquivo" becomes "Arquivo" and "A && B" becomes "A &
    // B", because only an & not followed by another & is removed.
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Adds the named items of actions below parent, leaves ticked as granted; the
// tree works out the state of the menus from their items.
void addItems(QTreeWidget *tree, QTreeWidgetItem *parent, const QList<QAction *> &actions,
              const QSet<QString> &granted, QStringList &scope)
{
    for (const QAction *action : actions) {
        // A separator, drawn as a line or as a blank entry, is no right to grant.
        if (action->objectName().isEmpty() || action->isSeparator() || shownCaption(action).trimmed().isEmpty())
            continue;
        // With no parent the item goes in at the top level of the tree.
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, shownCaption(action));
        item->setData(0, kNameRole, action->objectName());
        // Auto-tristate makes a menu show checked, partly checked or unchecked from its children,
        // so only leaves get a state of their own.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        // Menus are recorded in the scope as well as leaves, so their rows are rewritten on OK
        // too.
        scope << action->objectName();
        const QMenu *sub = action->menu();
        // A menu item whose sub-menu has no actions is treated as a leaf and ticked from granted.
        if (sub && !sub->actions().isEmpty())
            addItems(tree, item, sub->actions(), granted, scope);
        else
            item->setCheckState(0, granted.contains(action->objectName()) ? Qt::Checked
                                                                          : Qt::Unchecked);
    }
}

} // namespace

RightsDialog::RightsDialog(QSqlDatabase db, const UserControlSettings &settings, RowSigner signer,
                           const Account &account, QWidget *parent)
    : QuorinWindow(parent), m_db(std::move(db)), m_settings(settings), m_signer(std::move(signer)),
      m_account(account)
{
    setObjectName(QStringLiteral("frmPermissoes"));
    setWindowTitle(QStringLiteral("Permissões - %1").arg(account.name));

    treeMenu = new QTreeWidget(this);
    treeMenu->setObjectName(QStringLiteral("treeMenu"));
    treeMenu->setHeaderHidden(true);
    // Buttons with a picture, as in every window: Enter on one presses it.
    btnOK = new BitmapButton(BitmapButton::Ok, this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new BitmapButton(BitmapButton::Cancel, this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    setCancelButton(btnCancelar);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(treeMenu);
    layout->addLayout(buttons);
    resize(420, 520);

    if (m_settings.menu) {
        const QSet<QString> granted = RightsStore(m_db, m_signer, m_settings.applicationId).granted(account.id);
        addItems(treeMenu, nullptr, m_settings.menu->actions(), granted, m_scope);
    }
    treeMenu->expandAll();

    connect(btnOK, &QPushButton::clicked, this, guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QTreeWidgetItem *RightsDialog::itemOf(const QString &menuItem) const
{
    // Walks every item at every depth and returns the first with that name, or null.
    for (QTreeWidgetItemIterator it(treeMenu); *it; ++it)
        if ((*it)->data(0, kNameRole).toString() == menuItem)
            return *it;
    return nullptr;
}

void RightsDialog::btnOKClick()
{
    QSet<QString> granted;
    for (QTreeWidgetItemIterator it(treeMenu); *it; ++it)
        if ((*it)->checkState(0) != Qt::Unchecked)
            granted.insert((*it)->data(0, kNameRole).toString());
    // Stored rights for names outside m_scope, which the tree did not show, are left as they were.
    RightsStore(m_db, m_signer, m_settings.applicationId).replace(m_account.id, granted, m_scope);
    accept();
}

} // namespace quorin::access
