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
// recipe's file is written before the list names it (once the list is known
// to be writable), and each change of the list is made on the list as it
// stands on disk (MagiFolder).
//
// vm's own-recipe window hosts the page with the differences of
// MagiPageOptions.

#include "pages/pagecontext.h"

#include <QStringList>
#include <QWidget>
#include <optional>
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

// MagiList.txt and the recipe files of one folder. Both programs change
// them, also at the same time: each change takes the folder's lock, reads
// the list again and applies only itself, so that an entry the other
// program added or deleted meanwhile stays added or deleted.
class MagiFolder {
public:
    // vmprj's page keeps the list sorted; vm's window keeps it in the
    // order the names were added, a new one at the end.
    enum class Order { Sorted, AsListed };
    // Failed: the reason, as a message, in *error.
    enum class Result { Done, OnTheList, NotOnTheList, Failed };

    MagiFolder(std::string dir, Order order) : m_dir(std::move(dir)), m_order(order) {}

    // The names of MagiList.txt (sorted for Order::Sorted); nullopt, with
    // the reason in *error, when it cannot be read.
    std::optional<QStringList> Names(std::string *error) const;
    // Adds name, a sound one (MagiNameFault), with its recipe text: the
    // recipe file first, then the list. OnTheList when the list names it
    // already (letter case aside). names: the list as it stands after.
    Result Add(const std::string &name, const std::string &recipe, QStringList &names, std::string *error);
    // Takes one entry of name off the list, then deletes its recipe file
    // unless another entry still names it (letter case aside, as files are
    // found); a name the list no longer holds only loses its file. names:
    // the list as it stands after.
    Result Delete(const std::string &name, QStringList &names, std::string *error);
    // Writes the recipe text of name (letter case aside) under the list's
    // spelling of it; NotOnTheList when the list does not name it.
    Result Save(const std::string &name, const std::string &recipe, QStringList &names, std::string *error);
    // Creates the folder and an empty MagiList.txt when there is none.
    bool Create(std::string *error);

private:
    // Writes names as the list; the clean-up of the write leaves the files
    // of the names in kept.
    bool Write(const QStringList &names, const QStringList &kept, std::string *error) const;
    // Runs change on the list read afresh, holding the folder's lock, after
    // removing the temporaries that killed writes left in the folder.
    template <typename Change>
    Result Locked(QStringList &names, std::string *error, Change change);

    std::string m_dir;
    Order m_order;
};

// Where vm's own-recipe window differs from vmprj's page.
struct MagiPageOptions {
    MagiFolder::Order order = MagiFolder::Order::Sorted;
    // vmprj: the button GoToRpTabMagi, and a recipe must be chosen to go to
    // the prescription. vm: no button, and a right click on the text sends
    // the list's text with the text whatever is chosen.
    bool sendButton = true;
    QString startText;   // the list's edit at start (vm: "MagiList")
    bool loadAtCreation = false;   // vm: the folder and its list are read once, when the page is made

    // vm's own-recipe window.
    static MagiPageOptions Window() { return {MagiFolder::Order::AsListed, false, QStringLiteral("MagiList"), true}; }
};

class MagiPage : public QWidget {
    Q_OBJECT
public:
    explicit MagiPage(PageContext ctx, QWidget *parent = nullptr, MagiPageOptions options = {});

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
    // Replaces the list's items with names (the edit keeps its text) and
    // selects select (a null text: nothing).
    void setNames(const QStringList &names, const QString &select);
    // After a change of the folder: the list as it stands on disk, and
    // the message of a failure.
    void showNames(MagiFolder::Result result, const QStringList &names, const std::string &error);
    // The memo as the bytes of a recipe file; false after a message.
    bool recipeBytes(std::string &bytes);
    MagiFolder folder() const;
    // The index of name on the list (letter case aside), or -1.
    int find(const QString &name) const;
    // name's fault shown as a message; true when the name is sound.
    bool checkName(const std::string &name);
    // The chosen recipe name's file could not be read: the memo holds no
    // other recipe's text; a file the other program deleted brings the list
    // as it stands on disk.
    void recipeNotLoaded(const std::string &name);
    // Whether the memo holds name's text (letter case aside), so that a
    // recipe goes to the prescription only with its own.
    bool holdsTextOf(const QString &name) const;

    PageContext m_ctx;
    MagiPageOptions m_options;
    // The recipe whose text the memo holds, as the list spells it: loaded,
    // added or saved; null while it holds none (new text, or a failed load).
    QString m_textOf;
};

} // namespace vm
