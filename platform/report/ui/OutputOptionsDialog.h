#pragma once

#include "platform/ui/QuorinWindow.h"

class QCheckBox;
class QComboBox;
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

// The output-options dialog shown before every report: preview (preselected),
// printer or a file through one of the renderers, and the printer's copies.
class OutputOptionsDialog : public QuorinWindow
{
    Q_OBJECT
public:
    explicit OutputOptionsDialog(const QString &title, QWidget *parent = nullptr);

    OutputChoice choice() const;

    QRadioButton *rbPreview;
    QRadioButton *rbPrinter;
    QRadioButton *rbFile;
    QComboBox *cbFormat;
    QSpinBox *spCopies;
    QCheckBox *chkCollate;
    QCheckBox *chkDuplex;

private:
    void updateEnabled();
};

} // namespace quorin::report
