/*
 * Builds the yearly product sales window by hand from the Tfrm_vndprodmes spec: an editable year
 * combo, the spec's first option group as radio buttons, and OK and Cancel buttons. OK checks the
 * typed year and passes the parameters. It closes the by-supplier dataset when the third option is
 * chosen, then runs the chosen report.
 */
#include "commercial/filterwindows/unt_vnd_prod_mes.h"

#include "commercial/filterwindows/FilterControls.h"
#include "commercial/filterwindows/FilterPrint.h"
#include "commercial/filterwindows/FilterWindowTable.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/Clock.h"
#include "platform/data/DataSet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/unt_auxiliar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorin::commercial {

namespace {

// Looked up by name on every call, never cached.
const FilterWindowSpec &definition()
{
    return *findFilterWindowSpec(QStringLiteral("Tfrm_vndprodmes"));
}

} // namespace

Tfrm_vndprodmes::Tfrm_vndprodmes(QWidget *parent)
    : QuorinWindow(parent), m_global(QStringLiteral("frm_vndprodmes"), this)
{
    setObjectName(QStringLiteral("frm_vndprodmes"));
    setWindowTitle(definition().caption);

    lblAno = new QLabel(QStringLiteral("Ano"), this);
    lblAno->setObjectName(QStringLiteral("lblAno"));
    CmBxAno = new QComboBox(this);
    CmBxAno->setObjectName(QStringLiteral("CmBxAno"));
    CmBxAno->setEditable(true);
    // A typed year is not added to the list.
    CmBxAno->setInsertPolicy(QComboBox::NoInsert);
    // The years on offer reach the current one.
    for (int year = FirstYear; year <= Clock::today().year(); ++year)
        CmBxAno->addItem(QString::number(year));

    // front() requires the spec to have at least one group.
    const VariantGroup &variants = definition().groups.front();
    rdgpoOpcao = new QGroupBox(variants.caption, this);
    // The group takes the spec's group name rather than a fixed one.
    rdgpoOpcao->setObjectName(variants.name);
    auto *items = new QVBoxLayout(rdgpoOpcao);
    for (const QString &item : variants.items)
        items->addWidget(new QRadioButton(item, rdgpoOpcao));

    BitBtn1 = new BitmapButton(QStringLiteral("OK"), this, BitmapButton::Ok);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new BitmapButton(QStringLiteral("Cancelar"), this, BitmapButton::Cancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setCancelButton(BitBtn2);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblAno, 0, 0);
    grid->addWidget(CmBxAno, 1, 0);
    grid->addWidget(rdgpoOpcao, 2, 0, 1, 2);
    grid->addWidget(BitBtn1, 3, 0);
    grid->addWidget(BitBtn2, 3, 1);

    connect(BitBtn1, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
}

void Tfrm_vndprodmes::FormShow()
{
    // Each time the window is shown it starts on the current year, even if another year was typed
    // before.
    CmBxAno->setCurrentText(QString::number(Clock::today().year()));
}

void Tfrm_vndprodmes::BitBtn1Click()
{
    // A typed year goes to the report as typed, but it must be a year.
    const QString year = CmBxAno->currentText().trimmed();
    // Requires exactly four characters, all digits: "12345" and "20x4" are refused. The message
    // quotes the text as typed, spaces included.
    if (year.size() != 4 || !isWholeNumber(year))
        mensagem_aborta(QStringLiteral("Ano inválido: \"%1\". Informe o ano com quatro dígitos.")
                            .arg(CmBxAno->currentText()));
    passParameters(this, definition());
    // The by-supplier report reads the year afresh only from a closed dataset.
    const auto *chosen = rdgpoOpcao->findChildren<QRadioButton *>().value(2);
    if (chosen && chosen->isChecked() && dmQuorin) {
        if (auto *bySupplier = dmQuorin->findChild<data::DataSet *>(QStringLiteral("sdsVndanualforn")))
            bySupplier->close();
    }
    runChosenReport(this, definition());
}

} // namespace quorin::commercial
