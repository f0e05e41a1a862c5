#pragma once
// The magistral-recipe page (TabMagi): the doctor's own recipes, a sorted
// list of names with a free text each, kept in the folder MagiDir (VM.INI
// "PathToUpdate" + "magi\"): MagiList.txt holds the names, and each recipe
// is a text file named exactly as the recipe.
//
// A recipe name becomes a file name, and the other program writes
// MagiList.txt too: every path that uses a name checks it first
// (MagiNameFault), so that no name reaches the file system that could
// stand for another file or folder. Files are replaced atomically; a
// recipe's file is written before the list names it.

#include "pages/pagecontext.h"

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace vm {

class SimpleCombo;

// Why a recipe name (Windows-1250) cannot be a file name in the recipe
// folder, as a message; "" when it can.
std::string MagiNameFault(const std::string &name);

// The folder of the recipes: "PathToUpdate" of VM.INI followed by "magi\",
// joined as plain text.
std::string GetMagiDir();

// The file system path of a file in the recipe folder (dir and name
// Windows-1250; the path is the file system's UTF-8).
std::string MagiPath(const std::string &dir, const std::string &name);

class MagiPage : public QWidget {
    Q_OBJECT
public:
    explicit MagiPage(PageContext ctx, QWidget *parent = nullptr);

    // Controls.
    SimpleCombo *MagiList;
    QPushButton *MagiAdd, *MagiDel, *MagiMod;
    QPlainTextEdit *MagiTxt;
    QPushButton *GoToRpTabMagi;

    // State.
    std::string MagiDir;   // fixed at the first show
    bool PageInited = false;

    // Handlers.
    void TabMagiShow();
    void MagiListSelect();
    void MagiAddClick();
    void MagiDelClick();
    void MagiModClick();
    void MagiTxtMouseDown(Qt::MouseButton button);
    void GoToRpTabMagiClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Replaces the list's items with names in sorted order (the edit keeps
    // its text) and selects select (a null text: nothing).
    void setNames(const QStringList &names, const QString &select);
    // Writes the names to MagiList.txt; false after a message.
    bool saveList(const QStringList &names);
    // Writes the memo to the recipe file of name; false after a message.
    bool saveRecipe(const std::string &name);
    // The index of name on the list (letter case aside), or -1.
    int find(const QString &name) const;
    // name's fault shown as a message; true when the name is sound.
    bool checkName(const std::string &name);

    PageContext m_ctx;
};

} // namespace vm
