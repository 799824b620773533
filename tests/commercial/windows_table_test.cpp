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

QStringList controlsRead(const FilterWindowSpec &definition)
{
    QStringList names;
    for (const ReportParameter &p : definition.parameters) {
        if (p.source == ReportParameter::Source::StartDate)
            names << "DateTimePicker1";
        else if (p.source == ReportParameter::Source::EndDate)
            names << "DateTimePicker2";
        else if (!p.control.isEmpty())
            names << p.control;
    }
    for (const CodeFilter &code : definition.codes)
        names << code.edit;
    return names;
}

} // namespace

TEST(FilterWindowTable, EveryRowNamesItsWindowConsistently)
{
    const auto &table = filterWindowSpecs();
    ASSERT_EQ(table.size(), 50u);
    QSet<QString> classes;
    int sales = 0, commission = 0;
    for (const FilterWindowSpec &definition : table) {
        SCOPED_TRACE(definition.className.toStdString());
        EXPECT_FALSE(classes.contains(definition.className));
        classes << definition.className;
        EXPECT_EQ(definition.globalName, definition.className.mid(1)) << "global = class without the leading T";
        EXPECT_FALSE(definition.reports.empty());
        for (const VariantGroup &group : definition.groups) {
            if (group.use == VariantGroup::Use::ChoosesReport)
                EXPECT_EQ(group.items.size(), definition.reports.size()) << "one report per item";
        }
        sales += definition.area == Area::Sales;
        commission += definition.area == Area::Commission;
    }
    EXPECT_EQ(sales, 22);
    EXPECT_EQ(commission, 7);
}

TEST(FilterWindowTable, EverySalesAndCommissionWindowIsOpenedByAMenuEntry)
{
    QSet<QString> opened;
    for (const quorin::menu::MenuEntry &entry : quorin::menu::mainMenuEntries()) {
        if (entry.action == quorin::menu::ItemAction::Window)
            opened << QString::fromUtf8(entry.target);
    }
    for (const FilterWindowSpec &definition : filterWindowSpecs())
        EXPECT_TRUE(opened.contains(definition.className)) << definition.className.toStdString();
}

TEST(FilterWindowTable, EveryReportHasALayoutInTheReportProject)
{
    const auto project = quorin::report::readProjectFile(QStringLiteral(QT_TESTCASE_SOURCEDIR) + "/../../reports/Qvtrel.rav");
    QStringList missing;
    for (const FilterWindowSpec &definition : filterWindowSpecs()) {
        if (definition.area != Area::Sales && definition.area != Area::Commission)
            continue;
        for (const QString &report : definition.reports) {
            if (!project.find(report))
                missing << report;
        }
    }
    EXPECT_EQ(missing.join(' '), "");
}

class FilterWindowsBuilt : public WindowsFixture
{
};

TEST_F(FilterWindowsBuilt, EveryControlARowReadsExistsAndEveryListIsInTheDataModule)
{
    for (const FilterWindowSpec &definition : filterWindowSpecs()) {
        if (definition.needsOwnBehaviour)
            continue;
        SCOPED_TRACE(definition.className.toStdString());
        std::unique_ptr<QDialog> window(createFilterWindow(definition.className));
        window->show();
        EXPECT_EQ(window->windowTitle(), definition.caption);
        EXPECT_EQ(window->objectName(), definition.globalName);
        for (const QString &control : controlsRead(definition))
            EXPECT_NE(window->findChild<QWidget *>(control), nullptr) << control.toStdString();
        for (const VariantGroup &group : definition.groups)
            EXPECT_NE(window->findChild<QWidget *>(group.name), nullptr) << group.name.toStdString();
        EXPECT_NE(window->findChild<QWidget *>(definition.printButton), nullptr);
        for (const CodeFilter &code : definition.codes) {
            if (!code.list.isEmpty())
                EXPECT_NE(dmQuorin->findChild<quorin::data::DataSet *>(code.list), nullptr) << code.list.toStdString();
        }
    }
    EXPECT_TRUE(dialogs.shown().size() == 1) << "only the commission notice of TFrm_comvend, no error box";
}

// The report datasets and the windows are described in two tables; a dataset that
// reads a control its window lacks, or of another kind, fails only when the report runs.
TEST_F(FilterWindowsBuilt, EveryReportDataSetOpensOnTheRealWindowThatFeedsIt)
{
    for (const reportdata::ReportDataSetRow &row : reportdata::salesReportDataSets()) {
        SCOPED_TRACE(row.dataSet.toStdString());
        const FilterWindowSpec *feeder = nullptr;
        for (const FilterWindowSpec &definition : filterWindowSpecs()) {
            if (definition.globalName == row.window)
                feeder = &definition;
        }
        if (row.window == QLatin1String("frm_comp_cliente"))
            continue; // the customer complement window, with tests of its own
        ASSERT_NE(feeder, nullptr) << row.window.toStdString();
        EXPECT_TRUE(std::find(feeder->readBy.begin(), feeder->readBy.end(), row.dataSet) != feeder->readBy.end());

        std::unique_ptr<QDialog> window(createFilterWindow(feeder->className));
        window->show();
        for (const reportdata::ReportParam &param : row.params) {
            if (auto *edit = window->findChild<QLineEdit *>(param.control))
                edit->setText(QStringLiteral("7"));
            else if (auto *combo = window->findChild<QComboBox *>(param.control); combo && combo->isEditable())
                combo->setCurrentText(QStringLiteral("2026"));
        }
        auto &registry = quorin::data::ReportDataRegistry::instance();
        EXPECT_NO_THROW(registry.restoreConnection(registry.openConnection(row.connection)));
        EXPECT_TRUE(registry.dataSet(row.dataSet)->isActive());
    }
}
