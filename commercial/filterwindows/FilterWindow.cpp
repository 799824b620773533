/*
 * Builds and runs a dialog for one table row. The constructor fills a two-column grid from top to
 * bottom: codes flagged beforePeriod, then the period pickers, the other codes, plain edits, check
 * boxes and radio groups, with the buttons last. Every control gets the name the row gives it, so
 * the print step and the report datasets can find it. FormShow later fills the lookup combos from
 * dmQuorin's lists, sets the dates and the default radio items, and shows the notice. The print
 * button leads to printReport. A code with a localField keeps its value in a one-row CdsLocal
 * dataset that its edit is bound to.
 */
#include "commercial/filterwindows/FilterWindow.h"

#include "commercial/filterwindows/FilterControls.h"
#include "commercial/filterwindows/FilterPrint.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/core/AbortError.h"
#include "platform/core/Clock.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DBEdit.h"
#include "platform/data/DBLookupComboBox.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace quorin::commercial {

data::DataSet *lookupList(const QString &name)
{
    // A null dmQuorin and a missing list give the same UserError.
    auto *list = dmQuorin ? dmQuorin->findChild<data::DataSet *>(name) : nullptr;
    if (!list)
        throw UserError(QStringLiteral("A lista %1 não está disponível.").arg(name));
    return list;
}

FilterWindow::FilterWindow(const FilterWindowSpec &definition, QWidget *parent)
    : QuorinWindow(parent), m_spec(definition), m_global(definition.globalName, this)
{
    setObjectName(definition.globalName);
    setWindowTitle(definition.caption);
    setToolTip(definition.windowHint);

    auto *grid = new QGridLayout(this);
    int row = 0;
    // The period labels take Label1 and Label2, so code and edit labels start at Label3. Without a
    // period they start at Label1.
    int labelNumber = definition.period == Period::None ? 1 : 3;
    // Reserving room for every code keeps m_codes from reallocating. The references to its
    // elements captured in addCode's connections therefore stay valid.
    m_codes.reserve(definition.codes.size());
    for (const CodeFilter &code : definition.codes) {
        if (code.beforePeriod)
            addCode(code, grid, row, labelNumber);
    }
    addPeriod(grid, row);
    for (const CodeFilter &code : definition.codes) {
        if (!code.beforePeriod)
            addCode(code, grid, row, labelNumber);
    }
    for (const PlainEdit &edit : definition.edits)
        addEdit(edit, grid, row, labelNumber);
    for (const CheckBoxSpec &check : definition.checks)
        addCheck(check, grid, row);
    for (const VariantGroup &group : definition.groups)
        addGroup(group, grid, row);
    // These are kept so addRow can append below the last control. The buttons go one row further
    // down, leaving row m_nextRow for addRow.
    m_grid = grid;
    m_nextRow = row;
    addButtons(grid, row + 1);
}

void FilterWindow::addRow(QWidget *widget)
{
    // Each added widget spans both columns and moves the next free row down by one.
    m_grid->addWidget(widget, m_nextRow++, 0, 1, 2);
}

FilterWindow::~FilterWindow() = default;

void FilterWindow::addPeriod(QGridLayout *grid, int &row)
{
    // A row with no period adds no pickers and uses no grid rows.
    if (m_spec.period == Period::None)
        return;
    grid->addWidget(boldLabel(QStringLiteral("Label1"), m_spec.startLabel, this), row, 0);
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), this);
    grid->addWidget(DateTimePicker1, row + 1, 0, Qt::AlignLeft);
    // OneDateToday gets only the start picker, so DateTimePicker2 stays null and FormShow must
    // check it. Each picker row takes two grid rows, the label above and the picker below.
    if (m_spec.period != Period::OneDateToday) {
        grid->addWidget(boldLabel(QStringLiteral("Label2"), m_spec.endLabel, this), row, 1);
        DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"), this);
        grid->addWidget(DateTimePicker2, row + 1, 1, Qt::AlignLeft);
    }
    row += 2;
}

void FilterWindow::addCode(const CodeFilter &filter, QGridLayout *grid, int &row, int &labelNumber)
{
    CodeField field;
    field.filter = &filter;
    auto *edit = new data::DBEdit(this);
    edit->setObjectName(filter.edit);
    edit->setToolTip(filter.editHint);
    edit->setReadOnly(filter.readOnly);
    // The code edit is capped at 90 pixels and the name combo gets at least 260, so the names have
    // room.
    edit->setMaximumWidth(90);
    field.edit = edit;
    field.combo = new data::DBLookupComboBox(this);
    field.combo->setObjectName(filter.combo);
    field.combo->setToolTip(filter.comboHint);
    field.combo->setMinimumWidth(260);
    // The pair is built from the edit and the combo here. prepare is only called on it in
    // prepareCode, once the combo has its list.
    field.pair = new data::CodeLookupPair(edit, field.combo, this);

    grid->addWidget(new QLabel(filter.codeLabel, this), row, 0);
    // The code label and the name label take the next two Label numbers. For example, the first
    // code of a window with a period gets Label3 and Label4, and the next one gets Label5 and
    // Label6.
    grid->itemAtPosition(row, 0)->widget()->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
    grid->addWidget(new QLabel(filter.nameLabel, this), row, 1);
    grid->itemAtPosition(row, 1)->widget()->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
    grid->addWidget(edit, row + 1, 0);
    grid->addWidget(field.combo, row + 1, 1);
    row += 2;

    // Only codes with a localField get CdsLocal, a dataset with one integer field of that name
    // that the edit is bound to. The dataset itself is only opened at first show.
    if (!filter.localField.isEmpty()) {
        field.local = new data::ClientDataSet(this);
        field.local->setObjectName(QStringLiteral("CdsLocal"));
        field.local->addField({.name = filter.localField, .type = data::FieldType::Integer});
        edit->bind(field.local, filter.localField);
    }
    // The field is stored before connecting, so the lambdas capture the vector element rather than
    // the local copy, which dies when the method returns.
    m_codes.push_back(field);
    CodeField &stored = m_codes.back();
    if (stored.local) {
        connect(field.combo, &data::DBLookupComboBox::keyPicked, this,
                guarded([this, &stored] { storeLocalCode(stored); }));
        connect(edit, &QLineEdit::editingFinished, this, guarded([this, &stored] { storeLocalCode(stored); }));
    }
}

void FilterWindow::addEdit(const PlainEdit &definition, QGridLayout *grid, int &row, int &labelNumber)
{
    auto *label = new QLabel(definition.label, this);
    label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
    auto *edit = new QLineEdit(definition.initial, this);
    edit->setObjectName(definition.name);
    edit->setToolTip(definition.hint);
    edit->setMaximumWidth(90);
    if (definition.wholeNumber)
        acceptWholeNumberTyping(edit);
    // The label spans both columns. Below it sit the edit, the optional suffix text and a stretch,
    // so the edit keeps its 90-pixel width.
    grid->addWidget(label, row, 0, 1, 2);
    auto *line = new QHBoxLayout;
    line->addWidget(edit);
    if (!definition.suffix.isEmpty())
        line->addWidget(new QLabel(definition.suffix, this));
    line->addStretch();
    grid->addLayout(line, row + 1, 0, 1, 2);
    row += 2;
}

void FilterWindow::addCheck(const CheckBoxSpec &definition, QGridLayout *grid, int &row)
{
    auto *box = new QCheckBox(definition.caption, this);
    box->setObjectName(definition.name);
    grid->addWidget(box, row++, 0, 1, 2);
}

void FilterWindow::addGroup(const VariantGroup &definition, QGridLayout *grid, int &row)
{
    auto *group = new QGroupBox(definition.caption, this);
    group->setObjectName(definition.name);
    auto *items = new QGridLayout(group);
    // A columns value below 1 is treated as 1. Items are laid out row by row: with three items in
    // two columns, item 2 goes to row 1, column 0.
    const int columns = std::max(1, definition.columns);
    for (size_t i = 0; i < definition.items.size(); ++i)
        items->addWidget(new QRadioButton(definition.items[i], group), int(i) / columns, int(i) % columns);
    // A Disabled group is still shown, but its choice cannot be changed.
    group->setEnabled(definition.use != VariantGroup::Use::Disabled);
    grid->addWidget(group, row++, 0, 1, 2);
}

void FilterWindow::addButtons(QGridLayout *grid, int row)
{
    auto *print = new BitmapButton(m_spec.printCaption, this, BitmapButton::Ok);
    print->setObjectName(m_spec.printButton);
    auto *cancel = new BitmapButton(m_spec.cancelCaption, this, BitmapButton::Cancel);
    cancel->setObjectName(m_spec.cancelButton);
    setCancelButton(cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, row, 0, 1, 2);
    // Print goes through the virtual BitBtn1Click, so a window class with its own behaviour can
    // override it. Cancel simply rejects the dialog.
    connect(print, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void FilterWindow::FormShow()
{
    // Lists are attached at every show, not at construction, because dmQuorin's lists are looked
    // up at that moment.
    for (CodeField &field : m_codes)
        prepareCode(field);
    const QDate today = Clock::today();
    // MonthOnShow sets the first and last day of the current month; in a 30-day month that is day
    // 1 to day 30. ByMenu and None leave the pickers as they are. MonthOnShow needs both pickers,
    // so it cannot be used with a single-date row.
    switch (m_spec.period) {
    case Period::TodayOnShow:
    case Period::OneDateToday:
        DateTimePicker1->setDate(today);
        if (DateTimePicker2)
            DateTimePicker2->setDate(today);
        break;
    case Period::MonthOnShow:
        DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
        DateTimePicker2->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
        break;
    case Period::None:
    case Period::ByMenu:
        break;
    }
    // An itemOnShow below 0 leaves the group unchosen. Otherwise the radio at that index is
    // checked; items.at throws if the index is not there.
    for (const VariantGroup &group : m_spec.groups) {
        if (group.itemOnShow < 0)
            continue;
        const auto items = findChild<QGroupBox *>(group.name)->findChildren<QRadioButton *>();
        items.at(group.itemOnShow)->setChecked(true);
    }
    showNoticeOnShow(m_spec);
}

void FilterWindow::prepareCode(CodeField &field)
{
    // The dataset is created and given its single blank row only on the first show. Later shows
    // reuse it, so the row is never duplicated.
    if (field.local && !field.local->isActive()) {
        field.local->createDataSet();
        field.local->append();
        field.local->post();
    }
    field.combo->setListSource(lookupList(field.filter->list), field.filter->keyField, field.filter->shownField);
    field.pair->prepare();
    // The edit's current text is written back right away, so a blank edit clears any code stored
    // earlier.
    if (field.local)
        storeLocalCode(field);
}

// The local code field keeps the code in CdsLocal: a picked name or a typed number
// is stored there, a blank clears it; other text stays in the edit for the print
// check to refuse.
void FilterWindow::storeLocalCode(CodeField &field)
{
    const QString text = field.edit->text().trimmed();
    // For example, "12a" returns here and leaves the previously stored code in CdsLocal untouched.
    if (!text.isEmpty() && !isWholeNumber(text))
        return;
    data::Field *code = field.local->fieldByName(field.filter->localField);
    field.local->edit();
    // Digits are stored as a 64-bit integer, so "0042" becomes 42, while a blank edit stores null.
    code->setValue(text.isEmpty() ? QVariant() : QVariant(text.toLongLong()));
    field.local->post();
}

void FilterWindow::BitBtn1Click()
{
    printReport(this, m_spec);
    // The dialog is accepted only after printReport has returned, so a row without
    // closesAfterPrint stays open for another print.
    if (m_spec.closesAfterPrint)
        accept();
}

} // namespace quorin::commercial
