/*
 * Builds the medical-aids window, a PageWindow with fixed geometry whose SePage, in its window
 * variant, comes from CreatePage through EnsurePage.
 */
#include "multi/Se.h"

#include "pages/reference/segedeszkoz.h"

namespace vm {

TSegedeszk::TSegedeszk(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "Segedeszk", QStringLiteral("Gyógyászati segédeszközök"), QRect(10, 30, 1000, 700), parent)
{
}

SePage *TSegedeszk::Page() { return static_cast<SePage *>(EnsurePage()); }

QWidget *TSegedeszk::CreatePage() { return new SePage(Context(), this, SePageOptions::Window()); }

} // namespace vm
