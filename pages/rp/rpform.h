#pragma once
// What the two prescription print forms share: the printable page RpQR and
// the fields that printing fills, each at its place on the national form.
// The forms are created hidden at start-up and live until exit; between
// prints their fields stand at their design places.

#include "platform/report.h"

#include <QWidget>

namespace vm {

class TRpForm : public QWidget {
    Q_OBJECT
public:
    report::Form RpQR;

    report::Label *SzulDat, *Nev, *Cim1, *Cim2, *Eny, *Eu, *Taj, *Bno, *Datum, *NemHely;
    report::Label *Norm, *Egy, *Hm, *Kgy, *Ub, *Euk, *Eue, *Telj;
    report::Band *TitleBand1;
    report::Memo *RpTxt;
    report::BarCode *BarCode;

protected:
    TRpForm(const QString &objectName, const QString &caption, QWidget *parent);

    // A field in Courier New 9 point at left, top millimetres.
    report::Label *field(const QString &name, double left, double top);
    void addBody(double left, double top, double height);
    void addBarCode(double left, double top);
};

} // namespace vm
