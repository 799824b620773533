/*
 * Builds and drives the complement window that a ComplementForm describes: a company code and a
 * second code, each paired with a lookup combo, then one input per field laid out in titled
 * groups. The constructor builds every widget from the form and keeps each input under its column
 * name in m_inputs, which showRow, btnSalvarClick and setEditable all walk in the form's field
 * order. A search checks both codes, loads the row of the pair through m_row and enables the
 * inputs; saving turns each input's text back into a value or null and writes it through m_row.
 * Editing either code after a search runs dropRow through SearchKeys, which forgets the row,
 * empties the inputs and disables them again.
 */
#include "commercial/operations/ComplementWindow.h"

#include "commercial/operations/Freight.h"
#include "commercial/operations/OperationsUi.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/data/Conversion.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SearchKeys.h"

#include "platform/ui/DateField.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace quorin::commercial {

using namespace quorin::commercial::ui;
using quorin::data::CodeLookupPair;
using quorin::data::DBLookupComboBox;

namespace {

// Every input is named "dbedt" followed by its column, so a column X gives dbedtX.
QString inputName(const ComplementField &field)
{
    return QStringLiteral("dbedt") + QString::fromLatin1(field.column);
}

// Date fields get a blank date picker and skip the sizing below; every other kind is a line edit
// whose width is the advance of a sample text plus 12 pixels.
QWidget *makeInput(const ComplementField &field, QWidget *parent)
{
    if (field.input == ComplementInput::Date)
        return quorin::blankDatePicker(inputName(field), parent);
    auto *edit = named(new QLineEdit(parent), inputName(field));
    const auto wide = [edit](const char *sample) {
        return edit->fontMetrics().horizontalAdvance(QString::fromLatin1(sample)) + 12;
    };
    switch (field.input) {
    case ComplementInput::Phone:
        edit->setInputMask(QStringLiteral("(99)9999-9999;_"));
        edit->setFixedWidth(wide("(00)0000-0000"));
        break;
    case ComplementInput::Amount:
        edit->setFixedWidth(wide("0.000.000.000.000,00")); // the largest NUMERIC(15,2) whole
        quorin::acceptDecimalTyping(edit, 15, 2);
        break;
    case ComplementInput::Number:
        edit->setFixedWidth(wide("000.000.000,00"));
        quorin::acceptWholeNumberTyping(edit);
        break;
    default:
        edit->setValidator(quorin::upperCaseValidator(edit));
        edit->setMinimumWidth(wide("AAAAAAAAAAAAAAAAAA"));
    }
    return edit;
}

// The key is COD_EMP then the form's keyColumn, the same order in which SpdBttnPesquisaClick
// passes {company, code} to search; the columns read and written are the key followed by each
// field's column in form order.
KeyedTable tableOf(const ComplementForm &form)
{
    KeyedTable table{QString::fromLatin1(form.table), {QStringLiteral("COD_EMP"), QString::fromLatin1(form.keyColumn)}};
    table.columns = table.key;
    for (const ComplementField &field : form.fields)
        table.columns << QString::fromLatin1(field.column);
    return table;
}

// The mask's literal characters stay in the text even when nothing was typed, so only a digit
// shows that a phone was entered.
bool hasDigits(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// m_row works on the dmQuorin connection with the table that tableOf builds; m_form is a
// reference, so the form must outlive the window.
ComplementWindow::ComplementWindow(const ComplementForm &form, QWidget *parent)
    : QuorinWindow(parent), m_form(form), m_row(dmQuorin->SQLCntBanco().database(), tableOf(form))
{
    setObjectName(QString::fromLatin1(form.objectName));
    setWindowTitle(QString::fromUtf8(form.caption));

    dbedtcodemp = named(new QLineEdit(this), QStringLiteral("dbedtcodemp"));
    DBLkpCBxEmp = named(new DBLookupComboBox(this), QStringLiteral("DBLkpCBxEmp"));
    codeField = named(new QLineEdit(this), QString::fromLatin1(form.codeName));
    codeCombo = named(new DBLookupComboBox(this), QString::fromLatin1(form.comboName));
    // Both codes accept only whole numbers, which requiredCode reads at the search.
    for (QLineEdit *code : {dbedtcodemp, codeField})
        quorin::acceptWholeNumberTyping(code);
    // Each code is paired with its combo; the pairs are prepared in FormShow, after the combos get
    // their lists.
    m_company = new CodeLookupPair(dbedtcodemp, DBLkpCBxEmp, this);
    m_code = new CodeLookupPair(codeField, codeCombo, this);
    SpdBttnPesquisa = named(new quorin::BitmapButton(QStringLiteral("Pesquisar"), this),
                            QStringLiteral("SpdBttnPesquisa"));

    auto *keys = new QGridLayout();
    keys->addWidget(new QLabel(QStringLiteral("Empresa :"), this), 0, 0);
    keys->addWidget(dbedtcodemp, 0, 1);
    keys->addWidget(DBLkpCBxEmp, 0, 2);
    keys->addWidget(new QLabel(QString::fromUtf8(form.codeLabel), this), 1, 0);
    keys->addWidget(codeField, 1, 1);
    keys->addWidget(codeCombo, 1, 2);
    keys->addWidget(SpdBttnPesquisa, 1, 3);
    DBLkpCBxEmp->setMinimumWidth(260);
    codeCombo->setMinimumWidth(260);
    keys->setColumnStretch(2, 1);

    // Groups one under the other; inside a group, its fields line by line, the texts
    // taking the room that the short fields (phones, amounts, days) leave.
    auto *body = new QVBoxLayout();
    QVector<QGridLayout *> groupLayouts;
    // placed counts the fields already put in each group, so a field's position follows its order
    // within its own group.
    QVector<int> placed(form.groups.size());
    for (const ComplementGroup &group : form.groups) {
        auto *box = new QGroupBox(QString::fromUtf8(group.caption), this);
        groupLayouts << new QGridLayout(box);
        body->addWidget(box);
    }
    for (const ComplementField &field : form.fields) {
        // field.group must be a valid index into form.groups.
        QGridLayout *layout = groupLayouts.at(field.group);
        QWidget *box = layout->parentWidget();
        const int perLine = form.groups.at(field.group).perLine;
        const int at = placed[field.group]++;
        // Each field takes a label column and an input column: with perLine 2, a group's third
        // field (at 2) goes to row 1, label in column 0 and input in column 1, while its second
        // goes to row 0, columns 2 and 3.
        const int row = at / perLine, column = (at % perLine) * 2;
        layout->addWidget(new QLabel(QString::fromUtf8(field.label), box), row, column);
        QWidget *in = makeInput(field, box);
        layout->addWidget(in, row, column + 1);
        // Only text inputs stretch, so phones, amounts and numbers keep the fixed widths makeInput
        // gave them.
        if (field.input == ComplementInput::Text)
            layout->setColumnStretch(column + 1, 1);
        m_inputs.insert(QString::fromLatin1(field.column), in);
    }

    btnSalvar = named(new quorin::BitmapButton(QStringLiteral("&Salvar"), this), QStringLiteral("btnSalvar"));
    btnSair = named(new quorin::BitmapButton(QStringLiteral("&Sair"), this, quorin::BitmapButton::Cancel),
                    QStringLiteral("btnSair"));
    setCancelButton(btnSair);
    m_buttons = new QVBoxLayout();
    m_buttons->addWidget(btnSalvar);
    m_buttons->addStretch();
    m_buttons->addWidget(btnSair);

    auto *content = new QVBoxLayout();
    content->addLayout(keys);
    content->addLayout(body);
    auto *main = new QHBoxLayout(this);
    main->addLayout(content, 1);
    main->addLayout(m_buttons);

    // Search and save are wrapped by quorin::guarded, since they end by throwing, for example
    // AbortError when a code is not in its list.
    connect(SpdBttnPesquisa, &QPushButton::clicked, this, quorin::guarded([this] { SpdBttnPesquisaClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, quorin::guarded([this] { btnSalvarClick(); }));
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
    m_keys = new quorin::SearchKeys({dbedtcodemp, codeField}, [this] { dropRow(); }, this);
    // Until a search succeeds, the inputs and Salvar stay disabled.
    setEditable(false);
}

ComplementWindow::~ComplementWindow() = default;

void ComplementWindow::FormShow()
{
    // Both lists come from dmQuorin datasets, sdsEmp for companies and the form's list for the
    // second code, each showing NOM_RAZAO_SOCIAL.
    DBLkpCBxEmp->setListSource(&dmQuorin->sds(QStringLiteral("sdsEmp")), QStringLiteral("COD_EMP"),
                               QStringLiteral("NOM_RAZAO_SOCIAL"));
    codeCombo->setListSource(&dmQuorin->sds(QString::fromLatin1(m_form.list)), QString::fromLatin1(m_form.keyColumn),
                             QStringLiteral("NOM_RAZAO_SOCIAL"));
    // The pairs are prepared only once their combos have lists, then each combo is sized to its
    // longest entry.
    m_company->prepare();
    m_code->prepare();
    fitToLongestLine(DBLkpCBxEmp);
    fitToLongestLine(codeCombo);
}

void ComplementWindow::SpdBttnPesquisaClick()
{
    // The company is checked before the second code, each with its own message.
    const int company = requiredCode(dbedtcodemp, QStringLiteral("Selecione a empresa ..."));
    const int code = requiredCode(codeField, QString::fromUtf8(m_form.missingCode));
    // A complement belongs to someone of the list: no row for a code nobody has.
    if (!codeCombo->setKeyValue(code)) {
        inform(QString::fromUtf8(m_form.missingCode));
        codeField->setFocus();
        throw quorin::AbortError();
    }
    // The key is given in tableOf's order; for a pair with no row the inputs show empty, ready for
    // a new complement.
    m_row.search({company, code});
    showRow();
    setEditable(true);
    // Marks these codes as the searched ones, so editing either later drops the row.
    m_keys->searched();
}

void ComplementWindow::showRow()
{
    for (const ComplementField &field : m_form.fields) {
        const QString column = QString::fromLatin1(field.column);
        QWidget *in = m_inputs.value(column);
        if (field.input == ComplementInput::Date) {
            static_cast<quorin::DateField *>(in)->setDateOrNull(m_row.value(column));
            continue;
        }
        auto *edit = static_cast<QLineEdit *>(in);
        if (field.input == ComplementInput::Amount) {
            // Amounts go through the exact decimal text, not a double; a null or unreadable value
            // shows empty, any other value in showAmount's "1.234,56" form.
            const auto amount = quorin::data::Decimal::parse(m_row.decimalText(column));
            edit->setText(amount ? showAmount(*amount) : QString());
        } else {
            // Longer text would only come back as the database's truncation error.
            if (field.input == ComplementInput::Text && m_row.textLength(column) > 0)
                edit->setMaxLength(m_row.textLength(column));
            edit->setText(m_row.value(column).toString());
        }
        // The cursor returns to the start, so a long text shows its beginning.
        edit->setCursorPosition(0);
    }
}

void ComplementWindow::btnSalvarClick()
{
    // Without a successful search there is no key to save under, so the click does nothing.
    if (!m_row.searched())
        return;
    QVariantMap values;
    for (const ComplementField &field : m_form.fields) {
        const QString column = QString::fromLatin1(field.column);
        QWidget *in = m_inputs.value(column);
        if (field.input == ComplementInput::Date) {
            values.insert(column, static_cast<quorin::DateField *>(in)->dateOrNull());
            continue;
        }
        const QString text = static_cast<QLineEdit *>(in)->text();
        switch (field.input) {
        case ComplementInput::Amount: {
            const auto amount = typedAmount(text);
            // An amount that typedAmount gives no value for is stored as null.
            values.insert(column, amount ? QVariant::fromValue(*amount) : QVariant());
            break;
        }
        case ComplementInput::Number:
            // Blank numbers and texts are stored as null, never as zero or an empty string; texts
            // are stored in upper case.
            values.insert(column, text.trimmed().isEmpty() ? QVariant()
                                                           : QVariant(quorin::data::convert::toInteger(text)));
            break;
        // A phone with no digit is null; otherwise the masked text is stored as shown, for example
        // "(11)1234-5678".
        case ComplementInput::Phone: values.insert(column, hasDigits(text) ? QVariant(text) : QVariant()); break;
        default: values.insert(column, text.trimmed().isEmpty() ? QVariant() : QVariant(text.toUpper()));
        }
    }
    // The success message and the closing follow only when save returns.
    m_row.save(values);
    inform(QStringLiteral("Complemento cadastrado com sucesso."));
    close();
}

void ComplementWindow::dropRow()
{
    // Forgetting first makes showRow find no row, so every input is emptied.
    m_row.forget();
    showRow(); // empty: nothing found
    setEditable(false);
}

void ComplementWindow::setEditable(bool editable)
{
    // Date pickers and line edits are switched together with Salvar.
    for (QWidget *in : std::as_const(m_inputs))
        in->setEnabled(editable);
    btnSalvar->setEnabled(editable);
}

} // namespace quorin::commercial
