/*
 * Previews a report. PageView paints one page at a scale, and PreviewWindow drives it from a
 * toolbar over a scroll area. Every page change goes through goToPage, which clamps the index and
 * keeps the page box and arrow buttons in step. Zoom changes go through setZoomPercent or
 * applyFit, which set m_zoom and redraw through refresh. m_fit keeps a fit-to-width or fit-to-page
 * choice, so each resize recomputes the zoom until a percentage is chosen. An event filter on the
 * children makes the page keys, zoom keys and wheel act wherever focus is.
 */
#include "platform/report/ui/PreviewWindow.h"

#include "platform/report/output/PagePainter.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WorkArea.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quorin::report {

namespace {

// The percentages the zoom buttons step between, ascending, and the combo's percentage items in
// the same order.
const double kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// Matched by text in zoomChosen, so the combo items and that comparison both come from these
// constants.
const char *const kFitWidth = "Largura da página";
const char *const kFitPage = "Página inteira";

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

PageView::PageView(const Document &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("pageView"));
    // paintEvent fills the whole widget white first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::showPage(int index, double zoomPercent)
{
    m_index = index;
    // Points to pixels, times the zoom. At 100% and 96 dpi the scale is 1.333, so an A4 page of
    // 595 by 842 points becomes 793 by 1123 pixels before the added pixel.
    m_scale = zoomPercent / 100.0 * logicalDpiX() / 72.0;
    const QSizeF size = m_document.pageSize * m_scale;
    setFixedSize(size.toSize() + QSize(1, 1));
    update();
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // An index outside the pages, as with a document that has none, leaves the page blank white.
    if (m_index < 0 || m_index >= int(m_document.pages.size()))
        return;
    painter.scale(m_scale, m_scale);
    paintPage(painter, m_document.pages[size_t(m_index)]);
}

PreviewWindow::PreviewWindow(const Document &document, const QString &title, double zoomPercent,
                             std::function<void()> print, QWidget *parent)
    : QDialog(parent), m_document(document), m_print(std::move(print)), m_zoom(zoomPercent)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    quorin::coverWorkArea(this);

    btnFirst = button(QStringLiteral("|<"), "btnFirst", this);
    btnPrior = button(QStringLiteral("<"), "btnPrior", this);
    spPage = new QSpinBox(this);
    spPage->setObjectName(QStringLiteral("spPage"));
    spPage->setRange(1, std::max<int>(1, int(document.pages.size())));
    // The buttons beside it turn the pages; the box keeps its room for the number
    // (three digits at least), which a skin's border and padding would eat into.
    spPage->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spPage->setAlignment(Qt::AlignRight);
    // 1200 pages give four digits, so the box is as wide as "8888" plus 20 pixels; fewer pages
    // still get room for three.
    const qsizetype digits = std::max<qsizetype>(3, QString::number(spPage->maximum()).size());
    spPage->setMinimumWidth(spPage->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('8'))) + 20);
    lblPages = new QLabel(QStringLiteral("de %1").arg(document.pages.size()), this);
    lblPages->setObjectName(QStringLiteral("lblPages"));
    btnNext = button(QStringLiteral(">"), "btnNext", this);
    btnLast = button(QStringLiteral(">|"), "btnLast", this);
    btnZoomOut = button(QStringLiteral("-"), "btnZoomOut", this);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    for (double step : kZoomSteps)
        cbZoom->addItem(QStringLiteral("%1%").arg(step));
    cbZoom->addItem(QString::fromUtf8(kFitWidth));
    cbZoom->addItem(QString::fromUtf8(kFitPage));
    btnZoomIn = button(QStringLiteral("+"), "btnZoomIn", this);
    btnPrint = button(QStringLiteral("Imprimir"), "btnPrint", this);
    btnClose = button(QStringLiteral("Fechar"), "btnClose", this);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnFirst, btnPrior, spPage, lblPages, btnNext, btnLast,
                                                      btnZoomOut, cbZoom, btnZoomIn, btnPrint})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(btnClose);

    m_view = new PageView(document, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollPage"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(btnFirst, &QPushButton::clicked, this, [this] { goToPage(0); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(btnLast, &QPushButton::clicked, this, [this] { goToPage(int(m_document.pages.size()) - 1); });
    connect(spPage, &QSpinBox::valueChanged, this, [this](int page) { goToPage(page - 1); });
    connect(btnZoomIn, &QPushButton::clicked, this, [this] {
        for (double step : kZoomSteps) {
            // Takes the first step more than half a percent above the current zoom: 110 goes to
            // 125, 100 goes to 125, and at 400 nothing happens. Zoom out mirrors this downward.
            if (step > m_zoom + 0.5) {
                setZoomPercent(step);
                return;
            }
        }
    });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] {
        for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
            if (*it < m_zoom - 0.5) {
                setZoomPercent(*it);
                return;
            }
        }
    });
    connect(cbZoom, &QComboBox::activated, this, &PreviewWindow::zoomChosen);
    connect(btnPrint, &QPushButton::clicked, this, guarded([this] { m_print(); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // The keys and the wheel are the window's wherever the focus is (eventFilter).
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);

    setZoomPercent(zoomPercent);
    goToPage(0);
}

bool PreviewWindow::turnPage(int key)
{
    switch (key) {
    // Returns whether the key was a page key, with modifiers ignored, so the caller knows it was
    // used.
    case Qt::Key_PageDown: goToPage(currentPage() + 1); return true;
    case Qt::Key_PageUp: goToPage(currentPage() - 1); return true;
    case Qt::Key_Home: goToPage(0); return true;
    case Qt::Key_End: goToPage(int(m_document.pages.size()) - 1); return true;
    default: return false;
    }
}

bool PreviewWindow::scrollAcrossPages(const QWheelEvent &event)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int delta = event.angleDelta().y();
    // Wheel down with the bar at the bottom turns to the next page, which goToPage shows from its
    // top. Wheel up at the top turns back and puts the bar at the bottom, so reading upward
    // continues without a jump.
    if (delta < 0 && bar->value() >= bar->maximum() && currentPage() < int(m_document.pages.size()) - 1) {
        goToPage(currentPage() + 1);
        return true;
    }
    if (delta > 0 && bar->value() <= bar->minimum() && currentPage() > 0) {
        goToPage(currentPage() - 1);
        bar->setValue(bar->maximum());
        return true;
    }
    return false;
}

// "+" and "-" zoom, alone, on the keypad or with Ctrl ("Ctrl+=" too, where "+" needs Shift).
int PreviewWindow::zoomStep(const QKeyEvent &key)
{
    // Keypad and Shift are stripped, so "+" typed with Shift or on the keypad counts. Any modifier
    // other than Ctrl gives 0. The result is always +1, -1 or 0.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)
        return 0;
    switch (key.key()) {
    case Qt::Key_Plus: return 1;
    case Qt::Key_Equal: return modifiers == Qt::ControlModifier ? 1 : 0;
    case Qt::Key_Minus: return -1;
    default: return 0;
    }
}

void PreviewWindow::zoomBy(int step)
{
    (step > 0 ? btnZoomIn : btnZoomOut)->click();
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // The page and zoom keys act wherever the focus is: the page number box would
        // take them as steps or as text of its own. The wheel runs on across the
        // pages, and zooms with Ctrl.
        auto *key = static_cast<QKeyEvent *>(event);
        // Only unmodified page keys count; Ctrl+Home and the like go on to the focused widget.
        const bool pageKey = key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp
                || key->key() == Qt::Key_Home || key->key() == Qt::Key_End);
        const int zoom = zoomStep(*key);
        if (!pageKey && zoom == 0)
            break;
        // ShortcutOverride is only accepted, which keeps a shortcut from taking the key so it
        // arrives as a KeyPress, where the action runs once.
        if (event->type() == QEvent::KeyPress) {
            if (pageKey)
                turnPage(key->key());
            else
                zoomBy(zoom);
        }
        event->accept();
        return true;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Ctrl+wheel is consumed even with no vertical movement, so it never scrolls.
            if (wheel->angleDelta().y() != 0)
                zoomBy(wheel->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
        // Running on across pages applies only to the page area; on other children the wheel goes
        // to them.
        if (watched == m_scroll->viewport() && scrollAcrossPages(*wheel))
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

int PreviewWindow::currentPage() const
{
    return m_view->pageIndex();
}

void PreviewWindow::goToPage(int index)
{
    const int last = int(m_document.pages.size()) - 1;
    // With no pages last is -1, so the index clamps to 0 and all four arrow buttons end up
    // disabled.
    index = std::clamp(index, 0, std::max(last, 0));
    // Redraws and scrolls to the top only when the page changes or the box is out of step, so
    // going to the same page keeps the scroll position.
    if (index != m_view->pageIndex() || spPage->value() != index + 1) {
        m_view->showPage(index, m_zoom);
        m_scroll->verticalScrollBar()->setValue(0);
    }
    // Blocked so that setting the box does not emit valueChanged and call goToPage again.
    const QSignalBlocker block(spPage);
    spPage->setValue(index + 1);
    btnFirst->setEnabled(index > 0);
    btnPrior->setEnabled(index > 0);
    btnNext->setEnabled(index < last);
    btnLast->setEnabled(index < last);
}

void PreviewWindow::setZoomPercent(double percent)
{
    // A chosen percentage ends any fit, so resizing stops recomputing the zoom.
    m_fit = Fit::None;
    m_zoom = std::clamp(percent, 10.0, 800.0);
    const QSignalBlocker block(cbZoom);
    // Selects the matching step item, so 150 finds "150%".
    const int index = cbZoom->findText(QStringLiteral("%1%").arg(m_zoom));
    if (index >= 0)
        cbZoom->setCurrentIndex(index);
    else
        cbZoom->setEditText(QStringLiteral("%1%").arg(m_zoom));
    refresh();
}

void PreviewWindow::zoomChosen(int index)
{
    const QString text = cbZoom->itemText(index);
    if (text == QString::fromUtf8(kFitWidth))
        m_fit = Fit::Width;
    else if (text == QString::fromUtf8(kFitPage))
        m_fit = Fit::Page;
    else {
        // A percentage item such as "150%" becomes 150.
        setZoomPercent(QString(text).remove(QLatin1Char('%')).toDouble());
        return;
    }
    // Runs now and again on every resize while m_fit stays set.
    applyFit();
}

void PreviewWindow::applyFit()
{
    if (m_fit == Fit::None)
        return;
    // Uses the viewport less 4 pixels each way. For 800 by 600 at 96 dpi with A4, width fit is 796
    // / 793.3 ≈ 100.3% and height fit is 596 / 1122.7 ≈ 53.1%. Whole page takes the smaller, and
    // neither goes below 10%.
    const QSize room = m_scroll->viewport()->size() - QSize(4, 4);
    const double pointsToPixels = logicalDpiX() / 72.0;
    const double byWidth = room.width() / (m_document.pageSize.width() * pointsToPixels) * 100;
    const double byHeight = room.height() / (m_document.pageSize.height() * pointsToPixels) * 100;
    m_zoom = std::max(10.0, m_fit == Fit::Width ? byWidth : std::min(byWidth, byHeight));
    refresh();
}

void PreviewWindow::refresh()
{
    // Keeps the current page and leaves the scroll position as it is.
    m_view->showPage(m_view->pageIndex(), m_zoom);
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    // Handles keys that reach the dialog itself: page keys act here with any modifier, and keys
    // that are neither page nor zoom go to QDialog.
    if (turnPage(event->key()))
        return;
    if (const int zoom = zoomStep(*event))
        zoomBy(zoom);
    else
        QDialog::keyPressEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Recomputes the zoom for the new size when a fit mode is set.
    applyFit();
}

} // namespace quorin::report
