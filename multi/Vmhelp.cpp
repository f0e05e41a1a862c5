#include "multi/Vmhelp.h"

#include "platform/events.h"
#include "pages/drugs/help.h"

#include <QLayout>

namespace vm {

THelpForm::THelpForm(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "HelpForm", QString::fromUtf8("Használati útmutató"), QRect(60, 40, 900, 680), parent)
{
}

HelpPage *THelpForm::Page() { return static_cast<HelpPage *>(EnsurePage()); }

QWidget *THelpForm::CreatePage()
{
    auto *page = new HelpPage(Context(), this);
    // A missing help file is said, and the viewer stays empty.
    guard([page] { page->LoadHelp("VMHELP.RTF"); });
    return page;
}

void THelpForm::ShowContext(int context)
{
    BringToFront(this);
    // The chapter comes to the top of the view as the view stands on the
    // screen: laid out now, not when the event loop gets to it.
    layout()->activate();
    Page()->ShowContext(context);
}

} // namespace vm
