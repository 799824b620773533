#include "shell/ufrmStatus.h"

#include "platform/ui/BusyCursor.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

TfrmStatus *frmStatus = nullptr;

// A tool window: X11 makes only such windows transient for another (see runWithStatus).
// It never takes the keyboard from the messages shown while it is up.
TfrmStatus::TfrmStatus(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmStatus"));
    setFixedSize(481, 45);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setStyleSheet(QStringLiteral("#Panel1 { background: black; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    auto *lbl1 = new QLabel(QStringLiteral("Status do Processamento:"), panel);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setStyleSheet(QStringLiteral("background: #A6CAF0; font-weight: bold;"));
    m_lblStatus = new QLabel(panel);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_lblStatus->setAutoFillBackground(true);
    m_lblStatus->setForegroundRole(QPalette::HighlightedText);
    m_lblStatus->setBackgroundRole(QPalette::Highlight);

    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->setSpacing(0);
    inner->addWidget(lbl1);
    inner->addWidget(m_lblStatus, 1);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void runWithStatus(const QString &statusText, const QString &completionMessage,
                   const std::function<void()> &work)
{
    if (!frmStatus)
        frmStatus = new TfrmStatus();
    frmStatus->lblStatus()->setText(statusText);
    // In front of the window that runs the task: a window manager keeps a window
    // above the one it is transient for, also when that one is clicked.
    if (QWidget *owner = QApplication::activeWindow(); owner && owner != frmStatus) {
        frmStatus->winId();
        frmStatus->windowHandle()->setTransientParent(owner->windowHandle());
    }
    frmStatus->show();
    frmStatus->raise();
    frmStatus->repaint();
    try {
        const quorin::BusyCursor busy;
        work();
    } catch (...) {
        frmStatus->hide();
        throw;
    }
    QApplication::processEvents();
    quorin::showInformation(completionMessage);
    frmStatus->hide();
}
