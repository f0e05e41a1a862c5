#pragma once
// The multi-window program's shared description window (TGyKozos): the
// detailed-list, interaction and side-effect windows describe a drug here.
// The window's caption names what is shown; ten buttons jump to the
// description's sections; a right click tells where prescriptions are
// written now.

#include "pages/pagecontext.h"

#include <QString>
#include <QWidget>

namespace vm {

class JumpButtons;
class RichEdit;

class GyKozosPage : public QWidget {
    Q_OBJECT
public:
    explicit GyKozosPage(PageContext ctx, QWidget *parent = nullptr);

    // Controls.
    RichEdit *GyKozosLeiro;
    JumpButtons *Jumps;

    // Renders drug drugIdx; the caption of the window holding the page
    // becomes caption, or the drug's name when caption is empty. A drug
    // that cannot be described (-1, its files missing) changes nothing.
    void ShowDrug(int drugIdx, const QString &caption = {});

private:
    PageContext m_ctx;
};

} // namespace vm
