#pragma once
// The list box with tab stops: a line's TAB-separated parts line up in
// columns that stand tabWidth dialog units apart (a dialog unit is a
// quarter of the font's average character width), as the original list
// boxes drew them. The first column is widened to the widest text before
// a TAB, and a later column to its widest text, so the columns line up
// whatever the data, but never so far that the last column leaves the
// box. A part cut short is drawn with "…" in its middle, its figures kept
// (elideKeepingFigures: a drug's strength stays), and a line that is cut
// shows whole (its columns apart) as its tool tip. With
// setWrapLastColumn(true) the last part (a description) goes on over as
// many lines as it needs instead. The items keep their text with the TABs,
// as the handlers read it.

#include "platform/itemviews.h"

#include <QListWidget>
#include <vector>

namespace vm {

// A ListBox: arriving by keyboard chooses no line.
class TabListBox : public ListBox {
    Q_OBJECT
public:
    explicit TabListBox(QWidget *parent = nullptr);

    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int dialogUnits);
    // The distance between two tab stops in pixels.
    qreal tabStopPixels() const;
    // Where column k (k >= 1) starts, from the start of a line's text that
    // has width pixels of room.
    int columnStart(int k, int width) const;
    // Whether the line of row is drawn cut.
    bool lineCut(int row) const;
    // The parts of the line of row as they are drawn ("…" where cut).
    QStringList shownParts(int row) const;
    // Where the line of the item rect item is drawn: the box's width.
    QRect lineRect(const QRect &item) const;
    // The number of parts of row's line and the width of its last part, as
    // measured for the columns (a row's height is worked out from them).
    int partCount(int row) const;
    int lastPartWidth(int row) const;
    // The last part of a line wraps onto further lines rather than being cut.
    void setWrapLastColumn(bool on);
    bool wrapLastColumn() const { return m_wrapLast; }
    // The width the box needs (frame and scroll bar included) to show line
    // whole, its columns a gap apart: for a default width.
    int widthForLine(const QString &line) const;

    QStringList lines() const;
    // The selected line's row (-1: none) and text ("" when none).
    int selectedRow() const;
    QString selectedLine() const;
    // Selects row (-1: no line) and scrolls it into view.
    void selectRow(int row);

protected:
    bool viewportEvent(QEvent *event) override;

private:
    void invalidateColumns() { m_widest = -1; }

    int m_tabWidth = 8;
    bool m_wrapLast = false;
    // Pixels: the widest text before the first TAB (-1 until worked out
    // again) and the widest text of each further part.
    mutable int m_widest = -1;
    mutable std::vector<int> m_widestPart;
    struct Measured {
        int parts;
        int lastWidth;
    };
    mutable std::vector<Measured> m_measured;   // per row
    void measure() const;                       // fills the three when m_widest < 0
};

} // namespace vm
