#include "commercial/operations/OperationsUi.h"

#include "commercial/operations/Freight.h"
#include "platform/core/AbortError.h"
#include "platform/data/Conversion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quorin::commercial::ui {

namespace {

// Room for that many of the widest capital letter, with the frame and margins the
// style draws around a line edit's text.
void widenForCharacters(QLineEdit *edit, int characters)
{
    edit->ensurePolished(); // the skin's font and padding
    const QMargins margins = edit->textMargins();
    const int lineMargins = 2 * 2; // a line edit's own margin on either side of its text
    const QSize text(edit->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('W'))) + lineMargins
                         + margins.left() + margins.right(),
                     edit->fontMetrics().height());
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->contentsRect();
    panel.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit);
    panel.state |= QStyle::State_Sunken;
    edit->setMinimumWidth(edit->style()->sizeFromContents(QStyle::CT_LineEdit, &panel, text, edit).width());
}

} // namespace

QLineEdit *shownEdit(const QString &name, QWidget *parent, int characters)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // A long value shows from its start, not from where setting it left the cursor.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
    if (characters > 0)
        widenForCharacters(edit, characters);
    return edit;
}

int requiredCode(QLineEdit *field, const QString &emptyMessage)
{
    if (field->text().trimmed().isEmpty()) {
        inform(emptyMessage);
        field->setFocus();
        throw AbortError();
    }
    return quorin::data::convert::toInt(field->text());
}

int requiredInvoice(QLineEdit *number, QLineEdit *series)
{
    const int invoice = requiredCode(number, QStringLiteral("Informe o numero da Nota Fiscal ..."));
    if (series->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Selecione a serie ..."));
        series->setFocus();
        throw AbortError();
    }
    return invoice;
}

void fitToLongestLine(QComboBox *combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(std::max(combo->minimumWidth(), combo->sizeHint().width()));
    // The window keeps the size it opened with: it grows to what its fields would
    // like, so the wider combo squeezes none of them.
    QWidget *window = combo->window();
    if (QLayout *layout = window->layout())
        layout->activate(); // so that its hint counts the widths just changed
    window->setFixedSize(window->sizeHint().expandedTo(window->size()));
}

std::optional<quorin::data::Decimal> typedAmount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // The amounts are NUMERIC(15,2) columns: thirteen whole digits at most, so
    // 9.999.999.999.999,99 is the largest.
    static const auto beyond = quorin::data::Decimal::fromInteger(10'000'000'000'000);
    const auto amount = readShownAmount(text);
    if (!amount || !(*amount < beyond) || !(-*amount < beyond))
        throw quorin::data::conversionError(text, "floating point value");
    return amount;
}

void inform(const QString &text)
{
    DialogService::current().message(applicationTitle(), text, MessageIcon::Information);
}

} // namespace quorin::commercial::ui
