#pragma once
// A window of vm that hosts one page unit of pages/, with the unit's window
// variant. The entry creates every window hidden at start; a window builds
// its page's widgets only when it is first shown or first used, so that
// vm's start stays as cheap as that of a bare window however many windows
// there are. Closing a window only hides it: the page keeps its content for
// the next time it comes up.
//
// A new window derives from it and names its page:
//
//     class TFoNoForm : public PageWindow {
//     public:
//         explicit TFoNoForm(PageContext ctx)
//             : PageWindow(ctx, "FoNoForm", QStringLiteral("FoNo"), QRect(3, 30, 800, 600)) {}
//         FoNoPage *Page() { return static_cast<FoNoPage *>(EnsurePage()); }
//     protected:
//         QWidget *CreatePage() override { return new FoNoPage(Context(), FoNoVariant::Window(), this); }
//     };
//
// The entry (winmain.cpp) creates it and hands it to TMain in MultiWindows;
// TMain's Navigator calls (SendToRp, AddToSzakjav, ...) and its menu reach
// it there.

#include "pages/pagecontext.h"

#include <QRect>
#include <QWidget>

namespace vm {

class PageWindow : public QWidget {
    Q_OBJECT
public:
    // designGeometry: where the window opens and its size.
    PageWindow(PageContext ctx, const char *objectName, const QString &caption, QRect designGeometry,
               QWidget *parent = nullptr);

    // The hosted page, built now when it was not yet.
    QWidget *EnsurePage();
    bool PageBuilt() const { return m_page != nullptr; }

    void setVisible(bool visible) override;

protected:
    // Builds the page with this window as its parent; called once.
    virtual QWidget *CreatePage() = 0;
    // The page's context: the program's tables, shared state and
    // navigation, and this window's own tree-search cursor.
    PageContext Context() const;

private:
    PageContext m_ctx;
    int m_searchPos = 0;
    QWidget *m_page = nullptr;
};

// Shows a top-level window (restored when minimised) in front of the
// others, with the focus.
void BringToFront(QWidget *window);

} // namespace vm
