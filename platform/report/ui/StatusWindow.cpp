/*
 * A small application-modal window that shows the progress of a report in one centred label and
 * repaints at once on each update.
 */
#include "platform/report/ui/StatusWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quorin::report {

StatusWindow::StatusWindow(const QString &title, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("StatusWindow"));
    setWindowTitle(title);
    // Blocks input to every other window of the application while shown.
    setWindowModality(Qt::ApplicationModal);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblStatus"));
    m_label->setMinimumWidth(260);
    m_label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

void StatusWindow::showPage(const QString &format, int pageNumber)
{
    // Every %p in the format is replaced on a copy, leaving the caller's format untouched; "página
    // %p" with page 3 shows "página 3".
    m_label->setText(QString(format).replace(QLatin1String("%p"), QString::number(pageNumber)));
    if (!isVisible())
        show();
    // Work runs on the GUI thread: paint now, without running other events.
    repaint();
}

} // namespace quorin::report
