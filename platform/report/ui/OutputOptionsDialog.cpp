/*
 * Builds the output-options dialog. The format list is filled from fileRenderers() in order, so
 * its index is the renderer index that choice() reports. The set-up buttons run the standard print
 * and page dialogs on the PrintSetup printer, which is held by reference. Copies, collation and
 * duplex live in this dialog's widgets; they are copied into the printer before the print dialog
 * opens and read back after it is accepted. showPrinter refreshes the summary label after each
 * change, and choice() reads the widgets once the dialog has closed.
 */
#include "platform/report/ui/OutputOptionsDialog.h"

#include "platform/report/output/Renderers.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorin::report {

namespace {
// Sets the object name and returns the widget, so creating, naming and storing it fit in one
// expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The printer picked in the print dialog: a named printer, or the PDF file that the
// dialog's print-to-file entry writes.
QString printerText(const QPrinter &printer)
{
    if (!printer.printerName().isEmpty())
        return printer.printerName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return QStringLiteral("Arquivo PDF: %1").arg(printer.outputFileName());
    // With neither a printer name nor a PDF output file, the label names the system default.
    return QStringLiteral("padrão do sistema");
}

QString orientationText(const QPageLayout &layout)
{
    return layout.orientation() == QPageLayout::Landscape ? QStringLiteral("paisagem") : QStringLiteral("retrato");
}
} // namespace

OutputOptionsDialog::OutputOptionsDialog(const QString &title, PrintSetup &setup, QWidget *parent)
    : QuorinWindow(parent), m_setup(setup)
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
    // Preview is preselected, so accepting straight away previews.
    rbPreview->setChecked(true);
    auto *destinationLayout = new QVBoxLayout(destination);
    destinationLayout->addWidget(rbPreview);
    destinationLayout->addWidget(rbPrinter);
    destinationLayout->addWidget(rbFile);
    destinationLayout->addWidget(cbFormat);

    auto *printerBox = new QGroupBox(QStringLiteral("Impressora"), this);
    lblPrinter = named(new QLabel(printerBox), "lblPrinter");
    btnPrinterSetup = named(new QPushButton(QStringLiteral("Configurar impressora..."), printerBox), "btnPrinterSetup");
    btnPageSetup = named(new QPushButton(QStringLiteral("Configurar página..."), printerBox), "btnPageSetup");
    // Not auto-default, so Enter goes to OK even while a set-up button has focus.
    for (QPushButton *button : {btnPrinterSetup, btnPageSetup})
        button->setAutoDefault(false);
    spCopies = named(new QSpinBox(printerBox), "spCopies");
    // At least one copy; setUpPrinter floors the printer's count at 1 when reading it back.
    spCopies->setRange(1, 999);
    chkCollate = named(new QCheckBox(QStringLiteral("Agrupar cópias"), printerBox), "chkCollate");
    chkDuplex = named(new QCheckBox(QStringLiteral("Frente e verso"), printerBox), "chkDuplex");
    auto *setupButtons = new QHBoxLayout;
    setupButtons->addWidget(btnPrinterSetup);
    setupButtons->addWidget(btnPageSetup);
    auto *printerLayout = new QFormLayout(printerBox);
    printerLayout->addRow(lblPrinter);
    printerLayout->addRow(setupButtons);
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
    layout->addWidget(printerBox);
    layout->addWidget(buttons);

    // Each toggle re-runs updateEnabled, so the format list and printer controls follow the
    // checked destination.
    for (QRadioButton *button : {rbPreview, rbPrinter, rbFile})
        connect(button, &QRadioButton::toggled, this, &OutputOptionsDialog::updateEnabled);
    connect(btnPrinterSetup, &QPushButton::clicked, this, guarded([this] { setUpPrinter(); }));
    connect(btnPageSetup, &QPushButton::clicked, this, guarded([this] { setUpPage(); }));
    // Starts from the printer's current state and the preselected preview.
    showPrinter();
    updateEnabled();
}

// The standard print dialog chooses the printer and its settings; copies, collation
// and duplex go both ways between it and this dialog.
void OutputOptionsDialog::setUpPrinter()
{
    QPrinter &printer = m_setup.printer;
    // The dialog's values go into the printer first so the print dialog opens showing them. A
    // cancelled dialog still leaves them in the printer.
    printer.setCopyCount(spCopies->value());
    printer.setCollateCopies(chkCollate->isChecked());
    printer.setDuplex(chkDuplex->isChecked() ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    QPrintDialog setup(&printer, this);
    setup.setWindowTitle(QStringLiteral("Configurar impressora"));
    // It only sets up here: the report is printed after this dialog.
    if (auto *box = setup.findChild<QDialogButtonBox *>())
        box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    if (DialogService::current().execModal(&setup) != QDialog::Accepted)
        return;
    // Reads back what the print dialog left, with copies floored at 1 to stay inside the spin
    // box's range.
    spCopies->setValue(std::max(1, printer.copyCount()));
    chkCollate->setChecked(printer.collateCopies());
    chkDuplex->setChecked(printer.duplex() != QPrinter::DuplexNone);
    showPrinter();
}

void OutputOptionsDialog::setUpPage()
{
    QPageSetupDialog setup(&m_setup.printer, this);
    setup.setWindowTitle(QStringLiteral("Configurar página"));
    if (DialogService::current().execModal(&setup) != QDialog::Accepted)
        return;
    // From here on the summary shows the chosen paper instead of the report's own page; nothing in
    // this dialog sets it back.
    m_setup.ownPage = true;
    showPrinter();
}

void OutputOptionsDialog::showPrinter()
{
    const QPrinter &printer = m_setup.printer;
    const QPageLayout page = printer.pageLayout();
    // For example "A4, retrato" once a page is set up, otherwise the report's own page.
    const QString paper = m_setup.ownPage ? QStringLiteral("%1, %2").arg(page.pageSize().name(), orientationText(page))
                                          : QStringLiteral("o do relatório");
    lblPrinter->setText(QStringLiteral("%1\nPapel: %2").arg(printerText(printer), paper));
}

void OutputOptionsDialog::updateEnabled()
{
    // Preview and printer both count as printing here. The printer controls stay on for preview,
    // and the format list is on only for a file.
    const bool printing = !rbFile->isChecked();
    cbFormat->setEnabled(!printing);
    for (QWidget *w : std::initializer_list<QWidget *>{btnPrinterSetup, btnPageSetup, spCopies, chkCollate, chkDuplex})
        w->setEnabled(printing);
}

OutputChoice OutputOptionsDialog::choice() const
{
    OutputChoice out;
    // With neither printer nor file checked, the choice is preview.
    out.destination = rbPrinter->isChecked() ? OutputChoice::Destination::Printer
        : rbFile->isChecked()               ? OutputChoice::Destination::File
                                            : OutputChoice::Destination::Preview;
    // Valid as a fileRenderers() index because the list was filled in that order.
    out.renderer = cbFormat->currentIndex();
    out.copies = spCopies->value();
    out.collate = chkCollate->isChecked();
    out.duplex = chkDuplex->isChecked();
    return out;
}

} // namespace quorin::report
