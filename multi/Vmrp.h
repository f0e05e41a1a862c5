#pragma once
// vm's prescription window "Recept": the prescription page unit with its
// window variant (no back or reload button, no NICHE, dosage or therapy
// panel; a monthly-supply line, its own title captions, the format in the
// caption, ten-field records). Items come from the other windows through
// the item protocol (SendToRp of TMain), which lands in InitRpForm.

#include "multi/pagewindow.h"
#include "pages/rp/rpitem.h"

namespace vm {

class RpPage;

class TRp : public PageWindow {
    Q_OBJECT
public:
    explicit TRp(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    RpPage *Page();

    // Puts one item on the window: the window comes to the front (its first
    // show loads tamttt.dat and szvhr.dat), then the page takes the item,
    // reading the patient. An item replaces the one the window holds.
    void InitRpForm(const RpItem &item);

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
