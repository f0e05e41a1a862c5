#pragma once
// The list box with tab stops: a line's TAB-separated parts line up at tab
// stops every tabWidth dialog units (a dialog unit is a quarter of the
// font's average character width), as the original list boxes drew them.
// The items keep their text with the TABs, as the handlers read it. Where
// the box is too narrow for the stops, they come closer together, so that
// every column of a line stays in sight.

#include <QListWidget>

namespace vm {

class TabListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TabListBox(QWidget *parent = nullptr);

    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int dialogUnits);
    // The distance between two tab stops in pixels.
    qreal tabStopPixels() const;

    QStringList lines() const;
    // The selected line's row (-1: none) and text ("" when none).
    int selectedRow() const;
    QString selectedLine() const;
    // Selects row (-1: no line) and scrolls it into view.
    void selectRow(int row);

private:
    int m_tabWidth = 8;
};

} // namespace vm
