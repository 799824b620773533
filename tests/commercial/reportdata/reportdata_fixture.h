#pragma once

#include "tests/support/TestEnvironment.h"

#include "commercial/filterwindows/FilterWindowRegistry.h"
#include "commercial/reportdata/ReportDataSetTable.h"
#include "commercial/unt_dm_quorin.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/report/ProjectReader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// A report window as the report datasets see it: the controls they read, by name,
// held under the window's global name while the test runs.
class FilterWindowStandIn
{
public:
    explicit FilterWindowStandIn(const QString &globalName) : m_held(globalName, &m_window)
    {
        for (const char *name : {"DateTimePicker1", "DateTimePicker2"})
            make<QDateEdit>(name);
        for (const char *name : {"DBEdit1", "DBEdit2", "edt_codvendedor", "dbedtCodVend", "dbedtcodcliente",
                                 "dbedtcodforn", "edtDiasVenda", "edtQtdDiasEst", "edtCarga", "edtQtdVol", "edtCS",
                                 "DBEdtCodEnt", "DBEdtCodcond", "edtNumNf", "edtSerie", "dbedtForn"})
            make<QLineEdit>(name);
        for (const char *name : {"DBLookupComboBox1", "CmBxAno"})
            make<QComboBox>(name)->setEditable(true);
        auto *group = make<QGroupBox>("RadioGroup1");
        for (int item = 0; item < 2; ++item)
            new QRadioButton(group);
    }

    void setPeriod(const QDate &start, const QDate &end)
    {
        m_window.findChild<QDateEdit *>("DateTimePicker1")->setDate(start);
        m_window.findChild<QDateEdit *>("DateTimePicker2")->setDate(end);
    }
    // A typed text, a day ("2026-03-31") in a picker, or a value the window holds in
    // a field of its own (a name no control has).
    void setText(const char *control, const QString &text)
    {
        if (auto *edit = m_window.findChild<QLineEdit *>(control))
            edit->setText(text);
        else if (auto *combo = m_window.findChild<QComboBox *>(control))
            combo->setEditText(text);
        else if (auto *picker = m_window.findChild<QDateEdit *>(control))
            picker->setDate(QDate::fromString(text, Qt::ISODate));
        else
            m_window.setProperty(control, text);
    }

    void chooseItem(const char *group, int item)
    {
        m_window.findChild<QGroupBox *>(group)->findChildren<QRadioButton *>().at(item)->setChecked(true);
    }

private:
    template <typename Control>
    Control *make(const char *name)
    {
        auto *control = new Control(&m_window);
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }

    QDialog m_window;
    quorin::commercial::HeldAsGlobal m_held;
};

// Every page of a report's PDF text (pages split by form feeds) names the groups it
// goes on with: the literal start of each group header of the repository's layout
// ("Vendedor: "), whether the group starts on the page or goes on from the one before.
inline void expectEveryPageNamesItsGroups(const QString &report, const QString &pdfText)
{
    static const quorin::report::ReportProjectDefinition project =
        quorin::report::readProjectFile(QStringLiteral(QUORIN_SOURCE_DIR "/reports/Qvtrel.rav"));
    const quorin::report::ReportLayout *layout = project.find(report);
    ASSERT_NE(layout, nullptr) << report.toStdString();
    const QStringList pages = pdfText.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (const quorin::report::Group &group : layout->groups) {
        const quorin::report::Band *header = layout->band(quorin::report::BandKind::GroupHeader, group.name);
        const auto *first = header && !header->items.empty()
            ? std::get_if<quorin::report::TextItem>(&header->items.front()) : nullptr;
        if (!first || first->text.parts().front().kind != quorin::report::TemplatePart::Kind::Literal)
            continue;
        const QString name = first->text.parts().front().text.trimmed();
        for (qsizetype p = 0; p < pages.size(); ++p)
            EXPECT_TRUE(pages[p].contains(name)) << report.toStdString() << " page " << p + 1 << " lacks \""
                                                 << name.toStdString() << "\"";
    }
}

// The dataset's column names, in order.
inline QStringList fieldNames(const quorin::data::DataSet &ds)
{
    QStringList names;
    for (const quorin::data::Field *field : ds.fields())
        names << field->fieldName();
    return names;
}

// The table row of a dataset; nullptr for a dataset that no window feeds.
inline const reportdata::ReportDataSetRow *findRowOf(const QString &dataSet)
{
    for (const auto *table : {&reportdata::salesReportDataSets(), &reportdata::otherReportDataSets()}) {
        for (const reportdata::ReportDataSetRow &row : *table) {
            if (row.dataSet == dataSet)
                return &row;
        }
    }
    return nullptr;
}

inline const reportdata::ReportDataSetRow &rowOf(const QString &dataSet)
{
    if (const reportdata::ReportDataSetRow *row = findRowOf(dataSet))
        return *row;
    throw std::invalid_argument(dataSet.toStdString());
}

// A code of the demonstration data for a window's first code field: a seller where
// the window names none here.
inline QString sampleCode(const QString &window)
{
    static const QHash<QString, QString> codes = {{"frm_venda_redes", "1"},
                                                  {"frm_vndvendedorprod", "5006"},
                                                  {"frm_vnd_cidade", "5"},
                                                  {"frm_rel_VndClieProdIndividual", "5027"}};
    return codes.value(window, QStringLiteral("3"));
}

// The commercial data module on a fresh copy of a database.
class ReportDataFixture : public ::testing::Test
{
protected:
    void load(quorin::test::Template kind)
    {
        database = env.copyDatabase(kind);
        env.writeSettings(database);
        module = std::make_unique<TdmQuorin>();
    }

    quorin::data::SimpleDataSet &dataSet(const QString &name) { return module->sds(name); }

    // Runs a statement on the module's connection.
    void run(const QString &sql)
    {
        QSqlQuery query(module->SQLCntBanco().database());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    // Opens the dataset through its report data connection, as a report run does.
    void openForReport(const QString &connection)
    {
        auto &registry = quorin::data::ReportDataRegistry::instance();
        registry.restoreConnection(registry.openConnection(connection));
    }

    quorin::test::TestEnvironment env;
    QString database;
    std::unique_ptr<TdmQuorin> module;
};
