#pragma once
// The public-care certificate page (TabKgy, "Közgyógy igazolás"): the
// family doctor's certificate built from the public-care list, the
// patient's and the doctor's data and today's date, in a rich edit that
// can be edited before it prints itself. The certificate is built afresh
// when the page is shown, coming from another page, and on "Listát
// betölt/frissít"; never by the window being activated again or by focus
// coming back from a message box, so the doctor's edits stay.
//
// The multi-window program's certificate window (KgyPageOptions::Window())
// builds it only when the window comes up from hidden, in its design font,
// and has no rebuild button.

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
    PageContext m_ctx;
    KgyPageOptions m_options;
    std::function<QDate()> m_today;
    bool m_builtSinceShown = false;   // this showing of the page has its certificate
};

} // namespace vm
