#pragma once
// The public-care certificate page (TabKgy, "Közgyógy igazolás"): the
// family doctor's certificate built from the public-care list, the
// patient's and the doctor's data and today's date, in a rich edit that
// can be edited before it prints itself. The certificate is built afresh
// when the page is shown, coming from another page, and on "Listát
// betölt/frissít"; never by the window being activated again or by focus
// coming back from a message box.
//
// The drug entries leave their BNO code and headings to be filled in by
// hand, and the doctor looks the code up on another page: a text edited
// since it was built is kept when the page is shown again, and the button
// rebuilds it only when the doctor agrees to drop the edits.
//
// The multi-window program's certificate window (KgyPageOptions::Window())
// builds it only when the window comes up from hidden (asking first, as
// the button does, when the text was edited), in its design font, and has
// no rebuild button.

#include "pages/pagecontext.h"

#include <QDate>
#include <QFont>
#include <QWidget>
#include <functional>

class QPushButton;

namespace vm {

class RichEdit;

struct KgyPageOptions {
    bool window = false;

    static KgyPageOptions Window() { return {true}; }
};

// The window's design font: MS Sans Serif, 13 pixels, served by the
// metric-compatible Liberation Sans.
QFont KgyDesignFont();

class KgyPage : public QWidget {
    Q_OBJECT
public:
    explicit KgyPage(PageContext ctx, QWidget *parent = nullptr, KgyPageOptions options = {});

    // Controls (KgyLoad is nullptr in the window).
    RichEdit *KGyRtf;
    QPushButton *KgyLoad, *KgyEmptyList, *KgyPrint;

    // Handlers.
    void KgyLoadClick();
    void TabKgyShow();
    void TabKgyEnter();
    void KgyPrintClick();
    void KgyEmptyListClick();

    // Today's date for the certificate; tests set their own.
    void SetClock(std::function<QDate()> today) { m_today = std::move(today); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The certificate built anew; the text then counts as unedited.
    void Build();
    // Whether the doctor has changed the text since it was built.
    bool Edited() const;
    // True when nothing edited is lost by a rebuild: the text is unedited
    // or the doctor agrees to drop the edits.
    bool MayRebuild();

    PageContext m_ctx;
    KgyPageOptions m_options;
    std::function<QDate()> m_today;
    bool m_builtSinceShown = false;   // this showing of the page has its certificate
};

} // namespace vm
