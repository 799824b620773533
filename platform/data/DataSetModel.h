#pragma once

#include "platform/data/DataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <functional>

namespace quorin::data {

// How one cell is drawn; invalid colours keep the view's own.
struct CellStyle {
    QColor foreground;
    QColor background;
    bool bold = false;
};

// A table model over a dataset: a row per shown row, a column per grid column (by
// default one per visible field). Cells show the fields' display texts.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString fieldName;
        QString title; // empty: the field's display label
        QFont titleFont;
        QColor titleColor;
    };

    explicit DataSetModel(QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }

    // Fixed columns; with none, the columns follow the dataset's visible fields.
    void setColumns(const QVector<Column> &columns);
    bool hasFixedColumns() const { return m_fixed; }
    const Column &column(int index) const { return m_columns.at(index); }
    void setColumn(int index, const Column &column);
    void moveColumn(int from, int to);
    Field *fieldAt(int column) const; // nullptr when the field does not exist

    void setEditable(bool editable) { m_editable = editable; }
    // Colours by rule: called for every shown cell.
    void setCellStyle(std::function<CellStyle(const DataSet &, int row, const Field *)> rule);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void reset();
    // Reads the rows and binds the columns to fields; inside a model reset.
    void refresh();
    void autoColumns();

    QPointer<DataSet> m_dataSet;
    QVector<Column> m_columns;
    QVector<int> m_fieldIndexes; // per column, -1 when missing
    bool m_fixed = false;
    bool m_editable = false;
    int m_rows = 0; // what the views were told
    std::function<CellStyle(const DataSet &, int, const Field *)> m_cellStyle;
};

} // namespace quorin::data
