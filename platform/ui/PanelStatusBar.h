#pragma once

#include <QStatusBar>

class QLabel;

namespace quorin {

// A status bar of fixed-width text panels, addressed by index.
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit PanelStatusBar(QWidget *parent = nullptr);

    // The last panel of a status bar may take the rest of its width (fillsRest); it
    // is never narrower than its text.
    int addPanel(int width, Qt::Alignment alignment, bool fillsRest = false);
    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;
    int panelCount() const { return int(m_panels.size()); }
    QLabel *panel(int index) const { return m_panels.at(index); }

private:
    QList<QLabel *> m_panels;
    int m_fillingPanel = -1;
};

} // namespace quorin
