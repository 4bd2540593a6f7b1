#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

namespace fretloom::gui {

// A read-only table of texts: a subclass says how many rows there are and what each cell and its
// tooltip say; the columns' headers are given once. What is shown is also what a screen reader reads.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    TextTableModel(QStringList headers, QObject* parent);

    // The text of one cell, as shown and as read to a screen reader.
    virtual QString Text(int row, int column) const = 0;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    virtual int Rows() const = 0;
    // A cell's tooltip; none by default.
    virtual QString ToolTip(int /*row*/, int /*column*/) const { return {}; }

private:
    QStringList m_headers;
};

}  // namespace fretloom::gui
