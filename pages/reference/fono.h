#pragma once
// The FoNo page (TabFoNo): the national compounding formulary as a tree
// and an alphabetical name list; the chosen item's monograph is shown with
// its labels in colour, and can be put on the prescription.
//
// Files (data directory): fonoidx.dat (the offset of each item's record in
// fono.dat, one decimal number a line), fononev.dat (the item names, line i
// is item i), fononr.txt (the tree) and fono.dat (the records, read on each
// display). vm's FoNo window hosts the page with the differences of
// FoNoPageOptions.

#include "pages/pagecontext.h"

#include <QStringList>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace vm {

class RichEdit;
class SettingsSplitter;
class SimpleCombo;

// One formulary record: the title line (the item's 9-digit product code)
// and the body lines to show, empty lines left out.
struct FoNoRec {
    std::string title;
    std::vector<std::string> body;
};

// Reads the record that starts at the beginning of bytes (fono.dat from the
// item's offset on): the lines up to the first one holding "#1", the title
// line, the lines up to the next one holding "#2" (not shown), then the body
// up to the next line holding "#1" or the end. A line ends at its first CR
// or LF; the title keeps at most 254 characters. Whatever the bytes hold,
// the result is a (possibly empty) record.
FoNoRec ParseFoNoRec(std::string_view bytes);
// The record at offset in fono (the whole of fono.dat), as fonoidx.dat
// gives it; an offset outside the file gives an empty record.
FoNoRec FoNoRecAt(std::string_view fono, long offset);

// How a body line is shown: a label line (green, larger) and the text that
// follows it (black, normal size), or one whole line.
struct FoNoLine {
    enum Kind { Plain, Title, Green, Label } kind = Plain;
    std::string text;    // the whole line; the label itself for Label
    std::string rest;    // Label: the text after the label ("" when none)
};

// The styling rules of the monograph, in their order of testing; first is
// true for the first line shown.
FoNoLine ClassifyFoNoLine(const std::string &line, bool first);

// Where vm's FoNo window differs from vmprj's page.
struct FoNoPageOptions {
    // vmprj: the item goes to the prescription only while it is shown (the
    // button GoToRpTabFoNo is visible then). vm has no button: a right
    // click on the monograph sends the item shown last, or an empty item
    // when none was shown.
    bool sendButton = true;
    // vm reads the three list files once, when the page is made: a file
    // that cannot be read leaves its list empty.
    bool loadAtCreation = false;

    static FoNoPageOptions Window() { return {false, true}; }   // vm's FoNo window
};

class FoNoPage : public QWidget {
    Q_OBJECT
public:
    explicit FoNoPage(PageContext ctx, QWidget *parent = nullptr, FoNoPageOptions options = {});

    // Controls.
    QTreeWidget *FoNoTree;
    SimpleCombo *FoNoLst;
    RichEdit *FoNoRtf;
    QPushButton *GoToRpTabFoNo;
    SettingsSplitter *Splitter;

    // State.
    QStringList FoNoIdxList;   // the lines of fonoidx.dat
    std::string FoNoCim;       // the title of the item shown last
    std::string FoNoNev;       // and its name: what the user typed may name another item
    bool PageInited = false;

    // Handlers.
    void TabFoNoShow();
    void FoNoLstSelect();
    void FoNoTreeChange();
    void FoNoRtfMouseDown(Qt::MouseButton button);
    void GoToRpTabFoNoClick();

    // Renders formulary item i into FoNoRtf; -1 means no item.
    void ShowFoNoItem(int i);
    // Reads fonoidx.dat, fononr.txt and fononev.dat into the page (a
    // missing file raises FileOpenError); the first show does it once.
    void LoadFoNoFiles();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageContext m_ctx;
    FoNoPageOptions m_options;
};

} // namespace vm
