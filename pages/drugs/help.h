#pragma once
// The help page (TabHelp): the help text VMHELP.RTF with a list of topics;
// choosing a topic brings its chapter to the top of the view.

#include "pages/pageslots.h"
#include "pages/pagecontext.h"

#include <QWidget>
#include <string>

class QListWidget;

namespace vm {

class RichEdit;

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

private:
    RichEdit *m_hlpEdit;
    QListWidget *m_hlpLst;
};

} // namespace vm
