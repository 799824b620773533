/*
 * Builds the shared frame of production lookup windows over one named client dataset of
 * dmProducao. The constructor lays out an empty field grid for the subclass, the search button, a
 * grid bound to the chain with the given columns, and Sair. The search button calls the subclass's
 * search(), and Sair closes the chain and then the window. The dataset is looked up by name on
 * every use and is closed again when the window is destroyed.
 */
#include "production/reports/LookupWindow.h"

#include "platform/data/DBGrid.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"
#include "production/unt_dm_producao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorin::production {

LookupWindow::LookupWindow(const QString &globalName, const QString &caption, const QString &gridCaption,
                           const QString &chain, const QList<QPair<QString, QString>> &columns, QWidget *parent)
    : QuorinWindow(parent), m_chain(chain)
{
    setObjectName(globalName);
    setWindowTitle(caption);
    m_fields = new QGridLayout();
    BtBtnBusca = new BitmapButton(QStringLiteral("Pesquisar"), this);
    BtBtnBusca->setObjectName(QStringLiteral("BtBtnBusca"));
    auto *searchRow = new QHBoxLayout();
    searchRow->addLayout(m_fields);
    searchRow->addWidget(BtBtnBusca, 0, Qt::AlignBottom);
    searchRow->addStretch();

    auto *group = new QGroupBox(gridCaption, this);
    DBGrid1 = new data::DBGrid(group);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // chain() reads m_chain, which the initializer list has already set.
    DBGrid1->setDataSet(&this->chain());
    for (const auto &column : columns)
        DBGrid1->addColumn(column.first, column.second);
    (new QVBoxLayout(group))->addWidget(DBGrid1);

    btnSair = new BitmapButton(QStringLiteral("&Sair"), this, BitmapButton::Cancel);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnSair);

    auto *main = new QVBoxLayout(this);
    main->addLayout(searchRow);
    main->addWidget(group, 1);
    main->addLayout(buttons);
    resize(1000, 520);

    connect(BtBtnBusca, &QPushButton::clicked, this, guarded([this] { search(); }));
    connect(btnSair, &QPushButton::clicked, this, guarded([this] { btnSairClick(); }));
}

// Closing in the destructor keeps the shared dataset from staying open after the window is gone.
LookupWindow::~LookupWindow()
{
    chain().close();
}

data::ClientDataSet &LookupWindow::chain() const
{
    return dmProducao->cds(m_chain);
}

void LookupWindow::btnSairClick()
{
    chain().close();
    close();
}

} // namespace quorin::production
