/*
 * Checks the filter window table for consistency on its own and against the main menu, the shipped
 * report project file and the report dataset tables. Pure table checks run without a fixture; the
 * two fixture tests build each window to confirm every control, group, property, print button and
 * list dataset a row names exists, and open every report dataset on the window that feeds it.
 */
#include "windows_fixture.h"

#include "commercial/filterwindows/CommercialReportWindows.h"
#include "commercial/filterwindows/FilterWindowTable.h"
#include "commercial/reportdata/ReportDataSetTable.h"
#include "platform/data/DataSet.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/report/ProjectReader.h"
#include "shell/menu/MainMenuTable.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSet>
#include <algorithm>
#include <memory>

using namespace quorin::commercial;

namespace {

// Names every control a row reads: date sources map to the two pickers, other parameters use their
// control unless read as a window property (checked separately), then code edits, plain edits and
// check boxes. Names may repeat.
QStringList controlsRead(const FilterWindowSpec &definition)
{
    QStringList names;
    for (const ReportParameter &p : definition.parameters) {
        if (p.source == ReportParameter::Source::StartDate)
            names << "DateTimePicker1";
        else if (p.source == ReportParameter::Source::EndDate)
            names << "DateTimePicker2";
        else if (!p.control.isEmpty() && p.source != ReportParameter::Source::Property)
            names << p.control;
    }
    for (const CodeFilter &code : definition.codes)
        names << code.edit;
    for (const PlainEdit &edit : definition.edits)
        names << edit.name;
    for (const CheckBoxSpec &check : definition.checks)
        names << check.name;
    return names;
}

} // namespace

TEST(FilterWindowTable, EveryRowNamesItsWindowConsistently)
{
    const auto &table = filterWindowSpecs();
    // the 50 of the commercial menus, the 5 of "251-Fiscal" and the products sold by lot,
    // whose dataset is commercial
    ASSERT_EQ(table.size(), 56u);
    // Class names must be unique; the set collects them as the loop goes.
    QSet<QString> classes;
    int sales = 0, commission = 0;
    for (const FilterWindowSpec &definition : table) {
        SCOPED_TRACE(definition.className.toStdString());
        EXPECT_FALSE(classes.contains(definition.className));
        classes << definition.className;
        EXPECT_EQ(definition.globalName, definition.className.mid(1)) << "global = class without the leading T";
        EXPECT_FALSE(definition.reports.empty());
        for (const VariantGroup &group : definition.groups) {
            // A group that picks the report needs exactly one report per radio item, since the
            // chosen item selects the report by position.
            if (group.use == VariantGroup::Use::ChoosesReport)
                EXPECT_EQ(group.items.size(), definition.reports.size()) << "one report per item";
        }
        // bool adds as 0 or 1, counting rows per area.
        sales += definition.area == Area::Sales;
        commission += definition.area == Area::Commission;
    }
    EXPECT_EQ(sales, 22);
    EXPECT_EQ(commission, 7);
}

// Each window class must be the target of at least one Window menu entry.
TEST(FilterWindowTable, EveryWindowIsOpenedByAMenuEntry)
{
    QSet<QString> opened;
    for (const quorin::menu::MenuEntry &entry : quorin::menu::mainMenuEntries()) {
        if (entry.action == quorin::menu::ItemAction::Window)
            opened << QString::fromUtf8(entry.target);
    }
    for (const FilterWindowSpec &definition : filterWindowSpecs())
        EXPECT_TRUE(opened.contains(definition.className)) << definition.className.toStdString();
}

// A report name without a layout prints nothing and says nothing.
TEST(FilterWindowTable, EveryReportOfTheWindowsAndTheMenuHasALayoutInTheReportProject)
{
    // The project file is read from the source tree, relative to the test source directory.
    const auto project = quorin::report::readProjectFile(QStringLiteral(QT_TESTCASE_SOURCEDIR) + "/../../reports/Qvtrel.rav");
    QStringList missing;
    for (const FilterWindowSpec &definition : filterWindowSpecs()) {
        for (const QString &report : definition.reports) {
            if (!project.find(report))
                missing << report;
        }
    }
    for (const quorin::menu::MenuEntry &entry : quorin::menu::mainMenuEntries()) {
        if (entry.action == quorin::menu::ItemAction::Report && !project.find(QString::fromUtf8(entry.target)))
            missing << QString::fromUtf8(entry.target);
    }
    // Missing names are gathered first, so one failure lists them all.
    EXPECT_EQ(missing.join(' '), "");
}

class FilterWindowsBuilt : public WindowsFixture
{
};

// Builds every window, checks title and object name against the row, then each control, group,
// property and print button it names, and that every code list is a dataset of dmQuorin.
TEST_F(FilterWindowsBuilt, EveryControlARowReadsExistsAndEveryListIsInTheDataModule)
{
    for (const FilterWindowSpec &definition : filterWindowSpecs()) {
        SCOPED_TRACE(definition.className.toStdString());
        std::unique_ptr<QDialog> window(createFilterWindow(definition.className));
        window->show();
        EXPECT_EQ(window->windowTitle(), definition.caption);
        EXPECT_EQ(window->objectName(), definition.globalName);
        for (const QString &control : controlsRead(definition))
            EXPECT_NE(window->findChild<QWidget *>(control), nullptr) << control.toStdString();
        for (const VariantGroup &group : definition.groups)
            EXPECT_NE(window->findChild<QWidget *>(group.name), nullptr) << group.name.toStdString();
        for (const ReportParameter &p : definition.parameters) {
            if (p.source == ReportParameter::Source::Property)
                EXPECT_TRUE(window->property(p.control.toLatin1().constData()).isValid()) << p.control.toStdString();
        }
        EXPECT_NE(window->findChild<QWidget *>(definition.printButton), nullptr);
        for (const CodeFilter &code : definition.codes) {
            if (!code.list.isEmpty())
                EXPECT_NE(dmQuorin->findChild<quorin::data::DataSet *>(code.list), nullptr) << code.list.toStdString();
        }
    }
    // Across all windows exactly one dialog may appear.
    EXPECT_TRUE(dialogs.shown().size() == 1) << "only the commission notice of TFrm_comvend, no error box";
}

// The report datasets and the windows are described in two tables; a dataset that
// reads a control its window lacks, or of another kind, fails only when the report runs.
TEST_F(FilterWindowsBuilt, EveryReportDataSetOpensOnTheRealWindowThatFeedsIt)
{
    // Concatenates both dataset tables; the feeder is the window whose global name matches the
    // row, the last match if several do.
    for (const reportdata::ReportDataSetRow &row :
         reportdata::salesReportDataSets() + reportdata::otherReportDataSets()) {
        if (row.window.isEmpty() || row.window == QLatin1String("frm_ProdVendLote"))
            continue; // no window of ours reads these
        SCOPED_TRACE(row.dataSet.toStdString());
        const FilterWindowSpec *feeder = nullptr;
        for (const FilterWindowSpec &definition : filterWindowSpecs()) {
            if (definition.globalName == row.window)
                feeder = &definition;
        }
        if (row.window == QLatin1String("frm_comp_cliente") || row.window == QLatin1String("frm_consulta_nf"))
            continue; // the customer complement and invoice query windows, with tests of their own
        ASSERT_NE(feeder, nullptr) << row.window.toStdString();
        // The feeder must also list this dataset among those reading it, keeping the two tables in
        // step.
        EXPECT_TRUE(std::find(feeder->readBy.begin(), feeder->readBy.end(), row.dataSet) != feeder->readBy.end());

        std::unique_ptr<QDialog> window(createFilterWindow(feeder->className));
        window->show();
        // Line edits get "7" and editable combos "2026"; other controls keep what the show handler
        // set.
        for (const reportdata::ReportParam &param : row.params) {
            if (auto *edit = window->findChild<QLineEdit *>(param.control))
                edit->setText(QStringLiteral("7"));
            else if (auto *combo = window->findChild<QComboBox *>(param.control); combo && combo->isEditable())
                combo->setCurrentText(QStringLiteral("2026"));
        }
        auto &registry = quorin::data::ReportDataRegistry::instance();
        // Opening the connection runs the dataset against the live window; restoring puts things
        // back, and neither may throw.
        EXPECT_NO_THROW(registry.restoreConnection(registry.openConnection(row.connection)));
        // The stock list's connection puts its dataset back as it found it: closed.
        EXPECT_EQ(registry.dataSet(row.dataSet)->isActive(), row.open == quorin::data::ReportOpen::Reopen);
    }
}
