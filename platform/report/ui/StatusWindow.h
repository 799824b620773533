#pragma once

#include <QWidget>

class QLabel;

namespace quorin::report {

// The small window that shows the progress of a report ("Aguarde gerando página 3").
class StatusWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StatusWindow(const QString &title, QWidget *parent = nullptr);

    // Shows the text with %p replaced by the page number and paints it at once.
    void showPage(const QString &format, int pageNumber);

private:
    QLabel *m_label;
};

} // namespace quorin::report
