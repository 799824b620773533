#pragma once

#include "platform/ui/QuorinWindow.h"

#include <QPrinter>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorin::report {

struct OutputChoice {
    enum class Destination { Preview, Printer, File };
    Destination destination = Destination::Preview;
    int renderer = 0; // index into fileRenderers()
    int copies = 1;
    bool collate = false;
    bool duplex = false;
};

// The report system's printer for the whole run, as the user set it up.
struct PrintSetup {
    QPrinter printer{QPrinter::HighResolution};
    bool ownPage = false; // a page chosen in the page set-up; else each report's own
};

// The output-options dialog shown before every report: preview (preselected),
// printer or a file through one of the renderers, the printer's copies, and the
// set-up of the printer and of its page (the standard print and page dialogs, on
// the report system's printer).
class OutputOptionsDialog : public QuorinWindow
{
    Q_OBJECT
public:
    OutputOptionsDialog(const QString &title, PrintSetup &setup, QWidget *parent = nullptr);

    OutputChoice choice() const;

    QRadioButton *rbPreview;
    QRadioButton *rbPrinter;
    QRadioButton *rbFile;
    QComboBox *cbFormat;
    QLabel *lblPrinter;
    QPushButton *btnPrinterSetup;
    QPushButton *btnPageSetup;
    QSpinBox *spCopies;
    QCheckBox *chkCollate;
    QCheckBox *chkDuplex;

private:
    PrintSetup &m_setup;

    void setUpPrinter();
    void setUpPage();
    void showPrinter();
    void updateEnabled();
};

} // namespace quorin::report
