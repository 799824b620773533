/*
 * Declares the yearly product sales window, with its year combo, option group, buttons and the
 * global handle it registers itself under.
 */
#pragma once

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "platform/ui/QuorinWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
namespace quorin { class BitmapButton; }

namespace quorin::commercial {

// Yearly product sales: a year and one of three reports.
class Tfrm_vndprodmes : public QuorinWindow
{
    Q_OBJECT
public:
    // The first year the combo offers; the list runs from here to the current year.
    static constexpr int FirstYear = 2006;

    explicit Tfrm_vndprodmes(QWidget *parent = nullptr);

    QLabel *lblAno;
    QComboBox *CmBxAno;
    QGroupBox *rdgpoOpcao;
    BitmapButton *BitBtn1;
    BitmapButton *BitBtn2;

    void FormShow() override;
    void BitBtn1Click();

private:
    HeldAsGlobal m_global;
};

} // namespace quorin::commercial
