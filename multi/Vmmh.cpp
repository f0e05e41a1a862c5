/*
 * Hosts an MhPage in its window variant inside a fixed-size PageWindow, which builds the page on
 * its first show or first use.
 */
#include "multi/Vmmh.h"

#include "pages/check/mellekhatas.h"
#include "pages/drugs/help.h"

namespace vm {

TMh::TMh(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "Mh", HelpCaption(QStringLiteral("Mellékhatások")), QRect(20, 40, 980, 620), parent)
{
    // size() here is the design size that the base constructor has just set.
    setFixedSize(size());   // a dialog's fixed border
}

MhPage *TMh::Page() { return static_cast<MhPage *>(EnsurePage()); }

QWidget *TMh::CreatePage() { return new MhPage(Context(), this, MhPageOptions::Window()); }

} // namespace vm
