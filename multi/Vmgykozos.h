#pragma once
// vm's shared description window: the detailed-list, interaction and
// side-effect windows describe a drug here (TMain's GoToLeirTab and
// GoToLeirTabCaptioned). Its caption names what it shows.

#include "multi/pagewindow.h"

namespace vm {

class GyKozosPage;

class TGyKozos : public PageWindow {
    Q_OBJECT
public:
    explicit TGyKozos(PageContext ctx, QWidget *parent = nullptr);

    GyKozosPage *Page();

    // Describes drugIdx, captioned with caption or, when that is empty, the
    // drug's name, and comes up in front; the caller's window stays open.
    // A drug that cannot be described changes nothing.
    void ShowDrug(int drugIdx, const QString &caption = {});

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
