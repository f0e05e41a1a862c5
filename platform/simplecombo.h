#pragma once
// The simple-style combo box: an edit above an always-open list. Typing
// selects the item the typed text begins (without regard to case): the one
// it spells whole, else the first; while the text begins no item, none is
// selected. The item index is the caller's index (e.g. the drug index).
//
// An item is chosen by a click on it, an arrow (or page) key in the list or
// in the edit, Return on it, typing, or code (setItemIndex); each fires
// itemIndexChanged synchronously, so handlers run also when code sets the
// index. Return in the edit completes the text to the item the typing
// found; with none, the typed text stays as it is. The focus arriving in
// the list (Tab) chooses nothing: Qt would make the first row current then,
// and that is no choice of the user's. The focus arriving in the edit (but
// for a click), and an item chosen otherwise than by typing, select the
// edit's text, so that the first key typed replaces it.
//
// The edit holds one line: a line break pasted into it becomes a blank.

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace vm {

class SimpleCombo : public QWidget {
    Q_OBJECT
public:
    explicit SimpleCombo(QWidget *parent = nullptr);

    void setItems(const QStringList &items);   // replaces the whole list, empties the edit
    QStringList items() const;
    int count() const;
    QString itemText(int index) const;

    int itemIndex() const;                      // -1 when nothing is selected
    void setItemIndex(int index);               // selects, shows it in the edit, fires
    QString text() const;                       // the edit's text
    void setText(const QString &text);          // as if typed: selects as typing does

    QLineEdit *edit() const { return m_edit; }
    QListWidget *list() const { return m_list; }

signals:
    void itemIndexChanged(int index);   // an item was chosen (click, key, typing or code)
    void itemActivated(int index);      // double click, or Return on an item
    void textEdited(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The item that text begins, as typing selects it; -1 for none.
    int matchOf(const QString &text) const;
    void selectFirstMatch(const QString &prefix);
    // Up, Down, Page Up and Page Down typed in the edit move the list's
    // choice, as they do in the list itself.
    bool moveFromEdit(int key);

    QLineEdit *m_edit;
    QListWidget *m_list;
    bool m_settingText = false;
};

} // namespace vm
