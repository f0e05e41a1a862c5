#pragma once
// The radio group: a captioned box of radio buttons in columns, driven by
// an item index as the original toolkit's was.
//
// clicked() fires when an item becomes selected, by the user's click or by
// code (setItemIndex), synchronously, before setItemIndex returns; a
// setItemIndex to the index already selected fires nothing. Index -1
// selects no item and fires nothing either. entered() fires when the keyboard focus moves into the
// group from another control of the same window.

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

private:
    void select(int index);

    std::vector<QRadioButton *> m_buttons;
    int m_index = -1;
};

} // namespace vm
