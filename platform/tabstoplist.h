#pragma once
// A list box whose rows may hold TAB characters: a TAB moves the rest of
// the row to the next column. The columns stand tabWidth dialog units
// apart (a dialog unit is a quarter of the font's average character
// width); the first column is widened to the widest text before a TAB, so
// that the columns line up whatever the data, but never so far that the
// last column leaves the box: a first column cut short is elided, and the
// whole row is its tool tip.

#include <QListWidget>

namespace vm {

class TabStopList : public QListWidget {
    Q_OBJECT
public:
    explicit TabStopList(QWidget *parent = nullptr);

    void setTabWidth(int dialogUnits);
    int tabWidth() const { return m_tabWidth; }

    // The x offset of column k (k >= 1) from the row's text start, for a
    // row text width pixels wide.
    int columnStart(int k, int width) const;

protected:
    bool viewportEvent(QEvent *event) override;

private:
    void invalidateColumns() { m_widest = -1; }

    int m_tabWidth = 32;
    // Pixels: the widest text before the first TAB, the widest after it;
    // -1 until worked out again.
    mutable int m_widest = -1, m_widestRest = 0;
};

} // namespace vm
