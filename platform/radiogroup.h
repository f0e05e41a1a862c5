#pragma once
// The radio group: a captioned box of radio buttons in columns, driven by
// an item index as the original toolkit's was.
//
// clicked() fires when an item becomes selected, by the user (a click, an
// arrow key, Space) or by code (setItemIndex), synchronously, before
// setItemIndex returns; a setItemIndex to the index already selected fires
// nothing. Index -1 selects no item and fires nothing either. entered()
// fires when the keyboard focus moves into the group from another control
// of the same window.
//
// The keyboard as in a Windows group: the group is one Tab stop (its
// selected item, or its first item while none is), and the arrow keys move
// to the previous or next item and select it, wrapping at the ends.

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace vm {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString &caption, const QStringList &items, int columns = 1,
                        QWidget *parent = nullptr);

    int count() const { return static_cast<int>(m_buttons.size()); }
    int itemIndex() const { return m_index; }
    void setItemIndex(int index);

    QString itemText(int index) const;
    void setItemText(int index, const QString &text);
    QStringList items() const;
    QRadioButton *button(int index) const;

signals:
    void clicked();
    void entered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void select(int index);
    // Only the selected item (the first usable one while none is) takes
    // the focus by Tab.
    void updateTabStop();
    bool usable(int index) const;
    // The usable item step places from index, wrapping; -1 when none.
    int neighbour(int index, int step) const;

    std::vector<QRadioButton *> m_buttons;
    int m_index = -1;
};

} // namespace vm
