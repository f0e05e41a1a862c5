#pragma once
// The prescription print form, old layout (portrait only).

#include "pages/rp/rpform.h"

namespace vm {

class TRp3 : public TRpForm {
    Q_OBJECT
public:
    explicit TRp3(QWidget *parent = nullptr);

    // The specialist's data on one line under the barcode.
    report::Label *QRLabel1;
};

} // namespace vm
