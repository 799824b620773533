#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace quorin::report {

enum class FieldType { Text, Integer, Decimal, Float, Date, Time, DateTime, Blob };

// A dataset's filter as the default open remembers and restores it.
struct FilterSettings {
    QString filter;
    bool filtered = false;

    bool operator==(const FilterSettings &) const = default;
};

// What the report engine needs of a dataset that a data connection exposes: open and
// close it, walk its rows and read their fields by name, and the state that the
// engine's default open remembers and restores.
class ReportDataset
{
public:
    virtual ~ReportDataset() = default;

    virtual QString datasetName() const = 0;
    virtual bool isActive() const = 0;
    virtual void open() = 0;  // runs the dataset's parameter filler
    virtual void close() = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recordNumber() const = 0; // 1-based current row, 0 when empty
    virtual void moveToRecord(int recordNumber) = 0;

    virtual QStringList fieldNames() const = 0;
    virtual FieldType fieldType(const QString &field) const = 0;
    virtual QVariant value(const QString &field) const = 0;

    virtual void disableControls() = 0;
    virtual void enableControls() = 0;
    virtual FilterSettings filterSettings() const = 0;
    virtual void setFilterSettings(const FilterSettings &settings) = 0;
};

} // namespace quorin::report
