#pragma once
// The simple-style combo box: an edit above an always-open list. Typing
// selects the first item that begins with the typed text (without regard
// to case); the item index is the caller's index (e.g. the drug index).
//
// Code that changes the selection fires itemIndexChanged synchronously,
// like a click does, so handlers run also when code sets the index.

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
    void setText(const QString &text);          // as if typed: selects the first match

    QLineEdit *edit() const { return m_edit; }
    QListWidget *list() const { return m_list; }

signals:
    void itemIndexChanged(int index);   // the selection changed (click, typing or code)
    void itemActivated(int index);      // double click or Enter on an item
    void textEdited(const QString &text);

private:
    void selectFirstMatch(const QString &prefix);

    QLineEdit *m_edit;
    QListWidget *m_list;
    bool m_settingText = false;
};

} // namespace vm
