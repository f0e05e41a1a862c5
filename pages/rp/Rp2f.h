#pragma once
// The prescription print form, new layout (printed portrait or landscape).

#include "pages/rp/rpform.h"

namespace vm {

class TRp2 : public TRpForm {
    Q_OBJECT
public:
    explicit TRp2(QWidget *parent = nullptr);

    // The specialist's data, each in its boxes.
    report::Label *Psz, *SzJDatum, *Naploszam;
};

} // namespace vm
