#include "platform/ui/PanelStatusBar.h"

#include <QLabel>
#include <algorithm>

namespace quorin {

PanelStatusBar::PanelStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

int PanelStatusBar::addPanel(int width, Qt::Alignment alignment, bool fillsRest)
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("Panel%1").arg(m_panels.size()));
    if (fillsRest) {
        label->setMinimumWidth(width);
        m_fillingPanel = int(m_panels.size());
    }
    else
        label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    addWidget(label, fillsRest ? 1 : 0);
    m_panels.append(label);
    return int(m_panels.size()) - 1;
}

void PanelStatusBar::setPanelText(int index, const QString &text)
{
    QLabel *panel = m_panels.at(index);
    panel->setText(text);
    // The panel that fills the rest (the clock) shows its whole text: it grows to it,
    // and the window then keeps the width the status bar needs.
    if (index == m_fillingPanel)
        panel->setMinimumWidth(std::max(panel->minimumWidth(), panel->minimumSizeHint().width()));
}

QString PanelStatusBar::panelText(int index) const
{
    return m_panels.at(index)->text();
}

} // namespace quorin
