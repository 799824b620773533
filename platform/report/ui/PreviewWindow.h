/*
 * Declares the report preview's two widgets. PageView draws one page of a Document at a scale
 * taken from the zoom percent and remembers which page it shows. PreviewWindow is a modal dialog
 * that holds a PageView in a scroll area and drives it from its page buttons, page spin box, zoom
 * controls, keys and wheel. Printing runs a callback the caller supplies.
 */
#pragma once

#include "platform/report/PageModel.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QKeyEvent;
class QWheelEvent;

namespace quorin::report {

// One page of the document drawn at the preview's zoom.
class PageView : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(const Document &document, QWidget *parent = nullptr);
    void showPage(int index, double zoomPercent);
    int pageIndex() const { return m_index; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Held by reference, not copied, so the Document must outlive the view.
    const Document &m_document;
    int m_index = 0;
    double m_scale = 1; // device pixels per point
};

// The modal preview: page navigation, zoom and printing of a laid-out report.
class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    PreviewWindow(const Document &document, const QString &title, double zoomPercent,
                  std::function<void()> print, QWidget *parent = nullptr);

    int currentPage() const;  // 0-based
    void goToPage(int index);
    double zoomPercent() const { return m_zoom; }
    void setZoomPercent(double percent);

    QPushButton *btnFirst;
    QPushButton *btnPrior;
    QPushButton *btnNext;
    QPushButton *btnLast;
    QSpinBox *spPage;
    QLabel *lblPages;
    QPushButton *btnZoomOut;
    QComboBox *cbZoom;
    QPushButton *btnZoomIn;
    QPushButton *btnPrint;
    QPushButton *btnClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The same Document reference the view draws from; it must outlive the dialog too.
    const Document &m_document;
    // The caller's print action, passed in at construction.
    std::function<void()> m_print;
    PageView *m_view;
    QScrollArea *m_scroll;
    double m_zoom = 100;
    // Starts at Fit::None, so the zoom percent applies as given until a fit is chosen.
    enum class Fit { None, Width, Page } m_fit = Fit::None;

    static int zoomStep(const QKeyEvent &key); // +1 in, -1 out, 0 no zoom key
    void zoomBy(int step);
    bool turnPage(int key);
    bool scrollAcrossPages(const QWheelEvent &event);
    void zoomChosen(int index);
    void applyFit();
    void refresh();
};

} // namespace quorin::report
