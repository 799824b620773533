#pragma once

#include "platform/report/ReportDataset.h"

#include <QList>
#include <functional>
#include <vector>

// A dataset held in memory for the engine's tests: rows given by the test, a filter
// "FIELD=value" that hides the other rows while it is active, and a hook that runs
// as the dataset opens, like a parameter filler.
class MemoryDataset : public quorin::report::ReportDataset
{
public:
    struct Column {
        QString name;
        quorin::report::FieldType type = quorin::report::FieldType::Text;
    };

    MemoryDataset(QString name, QList<Column> columns)
        : m_name(std::move(name)), m_columns(std::move(columns)) {}

    // Rows that the next open reads (the query's result).
    void setRows(std::vector<QVariantList> rows) { m_source = std::move(rows); }
    std::function<void()> beforeOpen;

    int opens = 0;
    int controlsDisabled = 0;

    QString datasetName() const override { return m_name; }
    bool isActive() const override { return m_active; }
    void open() override;
    void close() override;
    void first() override { m_current = 0; }
    void next() override;
    bool eof() const override { return m_current >= int(m_visible.size()); }
    int recordNumber() const override;
    void moveToRecord(int recordNumber) override;
    QStringList fieldNames() const override;
    quorin::report::FieldType fieldType(const QString &field) const override;
    QVariant value(const QString &field) const override;
    void disableControls() override { ++controlsDisabled; }
    void enableControls() override { --controlsDisabled; }
    quorin::report::FilterSettings filterSettings() const override { return m_filter; }
    void setFilterSettings(const quorin::report::FilterSettings &settings) override;

private:
    QString m_name;
    QList<Column> m_columns;
    std::vector<QVariantList> m_source;
    std::vector<QVariantList> m_rows;
    std::vector<const QVariantList *> m_visible;
    quorin::report::FilterSettings m_filter;
    bool m_active = false;
    int m_current = 0;

    int column(const QString &field) const;
    void applyFilter();
};
