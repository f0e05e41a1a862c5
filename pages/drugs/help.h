#pragma once
// The help page (TabHelp): the help text VMHELP.RTF with a list of topics;
// choosing a topic brings its chapter to the top of the view. The
// multi-window program shows the same page as its help viewer, opened at
// the chapter a window's help context number names.

#include "pages/pageslots.h"
#include "pages/pagecontext.h"

#include <QWidget>
#include <string>

class QListWidget;

namespace vm {

class RichEdit;

// The help context numbers of the windows.
inline constexpr int kHelpContextGylist = 100;    // drug list ("Leírások")
inline constexpr int kHelpContextKh = 200;        // interaction
inline constexpr int kHelpContextMh = 300;        // side effects
inline constexpr int kHelpContextHa = 400;        // active ingredients
inline constexpr int kHelpContextRefList = 700;   // detailed list

// The topic (HelpPage::Topics() index) of a help context, -1 for none.
int HelpTopicForContext(int context);

// F1 anywhere in page asks nav for the help of context (0: no key).
void InstallHelpKey(QWidget *page, Navigator &nav, int context);

// A window caption that offers help: "<title> - Help=F1" (a title bar
// would centre or cut a run of padding blanks).
QString HelpCaption(const QString &title);

class HelpPage : public QWidget, public HelpSlot {
    Q_OBJECT
public:
    explicit HelpPage(PageContext ctx, QWidget *parent = nullptr);

    // Controls.
    RichEdit *HlpEdit() { return m_hlpEdit; }
    QListWidget *HlpLst() { return m_hlpLst; }

    // The topics of HlpLst; each chapter of the help text begins with one.
    static const QStringList &Topics();

    // Loads the help text (a bare name: the current directory). A missing
    // file raises FileOpenError and leaves the page as it was.
    void LoadHelp(const std::string &fileName) override;
    void SetHelpText(std::string_view rtf) override;

    // Handlers.
    void HlpLstClick();
    // HlpLst selects topic index and its click handler runs.
    void ShowTopic(int index) override;
    // The chapter of a help context; with none, the contents: no topic
    // chosen and the text from its start.
    void ShowContext(int context);

private:
    RichEdit *m_hlpEdit;
    QListWidget *m_hlpLst;
};

} // namespace vm
