/*
 * Builds the interaction window, a PageWindow with a help-derived caption whose KhPage, in its
 * window variant, comes from CreatePage through EnsurePage.
 */
#include "multi/Vmkh.h"

#include "pages/check/kolcsonhatas.h"
#include "pages/drugs/help.h"

namespace vm {

TKh::TKh(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "Kh", HelpCaption(QStringLiteral("Kölcsönhatás - ATC")), QRect(10, 30, 1000, 700), parent)
{
}

KhPage *TKh::Page() { return static_cast<KhPage *>(EnsurePage()); }

QWidget *TKh::CreatePage() { return new KhPage(Context(), this, KhPageOptions::Window()); }

} // namespace vm
