#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The processing pop-up: a borderless box with a status text, shown while a long
// task runs on the GUI thread.
class TfrmStatus : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget *parent = nullptr);
    QLabel *lblStatus() const { return m_lblStatus; }

private:
    QLabel *m_lblStatus;
};

extern TfrmStatus *frmStatus;

// Runs work behind the pop-up: shows it with the status text and the wait cursor,
// runs the work, restores the cursor, shows the completion message and hides the
// pop-up. When the work fails the pop-up and the cursor are restored before the
// error goes on to the caller.
void runWithStatus(const QString &statusText, const QString &completionMessage,
                   const std::function<void()> &work);
