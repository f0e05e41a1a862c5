#pragma once
// The print form of the specialist's recommendation: one A4 sheet in a
// frame, the patient and doctor blocks, three item rows and the free text.
// Created hidden at start-up and alive until exit; the recommendation page
// (or vm's window) fills its fields before each print. Every item cell
// prints whole within its column, in a smaller font where it must.

#include "platform/report.h"

#include <QWidget>
#include <array>

namespace vm {

// The two programs' sheets: vmprj's (Page) and vm's (Window), which has no
// free text, a few captions of its own and its own left edges in the item
// table.
enum class QRfLayout { Page, Window };

class TQRf : public QWidget {
    Q_OBJECT
public:
    explicit TQRf(QWidget *parent = nullptr) : TQRf(QRfLayout::Page, parent) {}
    explicit TQRf(QRfLayout layout, QWidget *parent = nullptr);

    static constexpr int kItems = 3;

    report::Form QR;
    report::Label *Betnev, *BetCim1, *BetCim2, *BetSzulDat, *BetTaj;
    report::Label *OrvNev, *OrvCim1, *OrvCim2, *OrvTel, *OrvEng;
    // Item n (0-2) in its columns: BNO, active ingredient, strength, route,
    // dosage, raised subsidy, raised point, highlighted point, duration.
    std::array<report::Label *, kItems> bno, ha, he, bm, ad, tksz, tkp, tmp, jav;
    report::Label *Datum;
    report::Memo *QRSzakjavMemo = nullptr;   // vmprj's sheet only
};

} // namespace vm
