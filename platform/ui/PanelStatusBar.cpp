#include "platform/ui/PanelStatusBar.h"

#include <QLabel>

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
    if (fillsRest)
        label->setMinimumWidth(width);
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
    m_panels.at(index)->setText(text);
}

QString PanelStatusBar::panelText(int index) const
{
    return m_panels.at(index)->text();
}

} // namespace quorin
