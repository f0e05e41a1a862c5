#pragma once
// The detailed drug list's widget: a report-style list of RefRows with
// clickable column headers, grid lines, whole-row single selection, and
// the category images on the cells of columns 5, 10 and 15.
//
// As on Windows, a right click selects the row under the mouse before
// mouseDown is emitted; key releases and double clicks are passed on too.
// The keyboard: Tab leaves the list (it does not walk its cells), the
// arrows move between rows, Return and the context-menu key are passed on
// as the keys of the double click's and the right click's actions (a Return
// that ends a caption's edit is not).

#include "pages/drugs/refrow.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QRect>
#include <QTableView>

namespace vm {

// Image i (0..3) of the list's image list: category '1' to '4'.
QIcon refCategoryImage(int i);

// Where a category cell (columns 5, 10, 15) draws its image and its
// digit: both whole in a cell of the columns' default width (30). Cells
// without an image are drawn as any other.
struct RefImageCell {
    QRect image, text;
};
RefImageCell refImageCellLayout(const QRect &cell, int textWidth);

class RefListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // columns: the first columns of the row (kRefColumns, or 35 without
    // "Niche" and "Db/doboz"); rows keep every cell whatever is shown.
    explicit RefListModel(int columns = kRefColumns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An edited caption becomes the row's caption (column 0 only).
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Whether the user may edit a row's caption in place.
    void setCaptionsEditable(bool on) { m_editable = on; }

    const std::vector<RefRow> &rows() const { return m_rows; }
    const RefRow &row(int r) const { return m_rows[static_cast<std::size_t>(r)]; }
    void setRows(std::vector<RefRow> rows);
    void clear() { setRows({}); }

    // Column captions as shown (the sort column carries stars).
    QString caption(int column) const { return m_captions.value(column); }
    void setCaption(int column, const QString &caption);

    // Sorts by column k (sortRefRows); selections follow their rows.
    void sortByColumn(int k);

private:
    std::vector<RefRow> m_rows;
    QStringList m_captions;
    int m_columns;
    bool m_editable = false;
};

class RefListView : public QTableView {
    Q_OBJECT
public:
    explicit RefListView(QWidget *parent = nullptr, int columns = kRefColumns);

    RefListModel *refModel() const { return m_model; }
    int columnCount() const { return m_model->columnCount(); }

    // Row captions edited in place: F2, or a click on the selected row's caption.
    void setCaptionsEditable(bool on);

    // The selected row, -1 for none.
    int selectedRow() const;
    void selectRowAt(int row);   // -1 clears the selection

    int columnWidth(int c) const;
    void setColumnWidth(int c, int width);

signals:
    void mouseDown(Qt::MouseButton button);
    void keyUp();
    void dblClick();
    void returnPressed();
    void menuKeyPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    RefListModel *m_model;
};

} // namespace vm
