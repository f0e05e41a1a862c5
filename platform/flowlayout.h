#pragma once
// A layout that puts its widgets in a row, left to right, and starts a new
// row where the next one does not fit: a row of buttons wraps instead of
// widening the window. Each widget gets its preferred size; one wider than
// the whole row is squeezed to the row and gets the height it needs at
// that width (an ElidingButton then breaks its caption onto two lines, or
// cuts it). Widgets in a row are centred vertically.
//
//     auto *row = new FlowLayout;          // or new FlowLayout(parentWidget)
//     row->addWidget(firstButton);
//     row->addWidget(groupBox);
//     column->addLayout(row);              // in a QVBoxLayout: the rows below
//                                          // move down when it wraps
//
// The layout reports its height for a given width, so the box layout
// around it makes room for the extra rows.

#include <QLayout>
#include <QList>

namespace vm {

class FlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    // The rows the widgets take at the current width (for tests).
    int rowCount() const { return m_rows; }

private:
    // Places the items in rect (only measures when !apply); returns the
    // height used and the number of rows.
    int place(const QRect &rect, bool apply, int *rows = nullptr) const;
    int gap() const;

    QList<QLayoutItem *> m_items;
    int m_rows = 0;
};

} // namespace vm
