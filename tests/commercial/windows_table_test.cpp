#include "windows_fixture.h"

#include "commercial/filterwindows/CommercialReportWindows.h"
#include "commercial/filterwindows/FilterWindowTable.h"
#include "platform/data/DataSet.h"
#include "platform/report/ProjectReader.h"
#include "shell/menu/MainMenuTable.h"

#include <QDialog>
#include <QSet>
#include <memory>

using namespace quorin::commercial;

namespace {

QStringList controlsRead(const FilterWindowSpec &spec)
{
    QStringList names;
    for (const ReportParameter &p : spec.parameters) {
        if (p.source == ReportParameter::Source::StartDate)
            names << "DateTimePicker1";
        else if (p.source == ReportParameter::Source::EndDate)
            names << "DateTimePicker2";
        else if (!p.control.isEmpty())
            names << p.control;
    }
    for (const CodeFilter &code : spec.codes)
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
    for (const FilterWindowSpec &spec : table) {
        SCOPED_TRACE(spec.className.toStdString());
        EXPECT_FALSE(classes.contains(spec.className));
        classes << spec.className;
        EXPECT_EQ(spec.globalName, spec.className.mid(1)) << "global = class without the leading T";
        EXPECT_FALSE(spec.reports.empty());
        for (const VariantGroup &group : spec.groups) {
            if (group.use == VariantGroup::Use::ChoosesReport)
                EXPECT_EQ(group.items.size(), spec.reports.size()) << "one report per item";
        }
        sales += spec.area == Area::Sales;
        commission += spec.area == Area::Commission;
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
    for (const FilterWindowSpec &spec : filterWindowSpecs())
        EXPECT_TRUE(opened.contains(spec.className)) << spec.className.toStdString();
}

TEST(FilterWindowTable, EveryReportHasALayoutInTheReportProject)
{
    const auto project = quorin::report::readProjectFile(QStringLiteral(QT_TESTCASE_SOURCEDIR) + "/../../reports/Qvtrel.rav");
    QStringList missing;
    for (const FilterWindowSpec &spec : filterWindowSpecs()) {
        if (spec.area != Area::Sales && spec.area != Area::Commission)
            continue;
        for (const QString &report : spec.reports) {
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
    for (const FilterWindowSpec &spec : filterWindowSpecs()) {
        if (spec.needsOwnBehaviour)
            continue;
        SCOPED_TRACE(spec.className.toStdString());
        std::unique_ptr<QDialog> window(createFilterWindow(spec.className));
        window->show();
        EXPECT_EQ(window->windowTitle(), spec.caption);
        EXPECT_EQ(window->objectName(), spec.globalName);
        for (const QString &control : controlsRead(spec))
            EXPECT_NE(window->findChild<QWidget *>(control), nullptr) << control.toStdString();
        for (const VariantGroup &group : spec.groups)
            EXPECT_NE(window->findChild<QWidget *>(group.name), nullptr) << group.name.toStdString();
        EXPECT_NE(window->findChild<QWidget *>(spec.printButton), nullptr);
        for (const CodeFilter &code : spec.codes) {
            if (!code.list.isEmpty())
                EXPECT_NE(dmQuorin->findChild<quorin::data::DataSet *>(code.list), nullptr) << code.list.toStdString();
        }
    }
    EXPECT_TRUE(dialogs.shown().size() == 1) << "only the commission notice of TFrm_comvend, no error box";
}
