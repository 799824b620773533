#include "platform/report/ui/OutputOptionsDialog.h"

#include "platform/report/output/Renderers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorin::report {

namespace {
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

OutputOptionsDialog::OutputOptionsDialog(const QString &title, QWidget *parent)
    : QuorinWindow(parent)
{
    setObjectName(QStringLiteral("OutputOptionsDialog"));
    setWindowTitle(title);

    auto *destination = new QGroupBox(QStringLiteral("Destino"), this);
    rbPreview = named(new QRadioButton(QStringLiteral("Visualizar na tela"), destination), "rbPreview");
    rbPrinter = named(new QRadioButton(QStringLiteral("Impressora"), destination), "rbPrinter");
    rbFile = named(new QRadioButton(QStringLiteral("Arquivo"), destination), "rbFile");
    cbFormat = named(new QComboBox(destination), "cbFormat");
    for (const FileRenderer &renderer : fileRenderers())
        cbFormat->addItem(QString::fromUtf8(renderer.displayName));
    rbPreview->setChecked(true);
    auto *destinationLayout = new QVBoxLayout(destination);
    destinationLayout->addWidget(rbPreview);
    destinationLayout->addWidget(rbPrinter);
    destinationLayout->addWidget(rbFile);
    destinationLayout->addWidget(cbFormat);

    auto *printer = new QGroupBox(QStringLiteral("Impressora"), this);
    spCopies = named(new QSpinBox(printer), "spCopies");
    spCopies->setRange(1, 999);
    chkCollate = named(new QCheckBox(QStringLiteral("Agrupar cópias"), printer), "chkCollate");
    chkDuplex = named(new QCheckBox(QStringLiteral("Frente e verso"), printer), "chkDuplex");
    auto *printerLayout = new QFormLayout(printer);
    printerLayout->addRow(QStringLiteral("Cópias"), spCopies);
    printerLayout->addRow(chkCollate);
    printerLayout->addRow(chkDuplex);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    setDefaultButton(buttons->button(QDialogButtonBox::Ok));
    setCancelButton(buttons->button(QDialogButtonBox::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(destination);
    layout->addWidget(printer);
    layout->addWidget(buttons);

    for (QRadioButton *button : {rbPreview, rbPrinter, rbFile})
        connect(button, &QRadioButton::toggled, this, &OutputOptionsDialog::updateEnabled);
    updateEnabled();
}

void OutputOptionsDialog::updateEnabled()
{
    cbFormat->setEnabled(rbFile->isChecked());
    spCopies->setEnabled(!rbFile->isChecked());
    chkCollate->setEnabled(!rbFile->isChecked());
    chkDuplex->setEnabled(!rbFile->isChecked());
}

OutputChoice OutputOptionsDialog::choice() const
{
    OutputChoice out;
    out.destination = rbPrinter->isChecked() ? OutputChoice::Destination::Printer
        : rbFile->isChecked()               ? OutputChoice::Destination::File
                                            : OutputChoice::Destination::Preview;
    out.renderer = cbFormat->currentIndex();
    out.copies = spCopies->value();
    out.collate = chkCollate->isChecked();
    out.duplex = chkDuplex->isChecked();
    return out;
}

} // namespace quorin::report
