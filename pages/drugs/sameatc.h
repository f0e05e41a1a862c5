#pragma once
// The same-ATC panel of the drug-list window: the ATC levels of the drug
// chosen in the window's name list (AzonAtc, from the main group down, named
// by atcnren5.dat) and, for the level chosen, every drug of that level
// (AzonAtcNev) with its daily cost of therapy, cheapest first ("Ár
// szerint"), or by name in the index file's order ("Név szerint
// rendezve"). A click on a drug asks for its description.
//
// Each line keeps the drug it shows, so a click describes that drug also
// after another window's search has refilled the program-wide FoundList.

#include "pages/pagecontext.h"

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

class QGroupBox;
class QListWidget;
class QRadioButton;

namespace vm {

class DamagedRecords;
class TabListBox;

namespace files { class TextFile; }

// The daily cost text of an unknown cost, and what the list shows for it.
inline constexpr const char *kUnknownDailyCost = "999999";
inline constexpr const char *kUnknownDailyCostShown = "N.á.";

// The price order: the whole-number parts of the costs' leading numbers, the
// smaller first (12.3 and 12.9 are equal). < 0, 0, > 0.
int PriceCompare(std::string_view costA, std::string_view costB);

class SameAtcPanel : public QWidget {
    Q_OBJECT
public:
    // chosenDrug: the drug chosen in the window's name list, -1 while none
    // is chosen (or the list shows nutrition products).
    SameAtcPanel(PageContext ctx, std::function<int()> chosenDrug, QWidget *parent = nullptr);

    // Controls.
    QListWidget *AzonAtc;
    QGroupBox *NamePriceGroupBox;
    QRadioButton *PriceOrder, *NameOrder;
    TabListBox *AzonAtcNev;

    // The code length of the deepest level the last level listing found.
    int AzonAtcCodeLen = 0;

    // Handlers.
    void AzonAtcClick();
    void PriceOrderClick() { AzonAtcClick(); }
    void NameOrderClick() { AzonAtcClick(); }
    void AzonAtcNevClick();

    // Mode 1: the drug's levels are listed, the deepest chosen, and its drugs
    // listed; mode 0: the level list stays, the drugs of code are listed.
    void bFillSameAtc(const std::string &code, int mode);
    // The daily cost text of drug drugIdx: from the full price when VM.INI's
    // "NapiKezTeljesArbol" says so, else from the payable amount;
    // kUnknownDailyCost when the record gives none (damaged notes a record
    // that is another drug's).
    std::string GetDailyPrice(files::TextFile &nevpos, files::TextFile &gyful, int drugIdx,
                              DamagedRecords &damaged) const;
    // AzonAtc and AzonAtcNev emptied.
    void Clear();

    // The drug of a line of AzonAtcNev, -1 for none.
    int LineDrug(int line) const;

    // Lines listed at most in price order; name order shows one more.
    static constexpr int kMaxDrugs = 600;

signals:
    void describe(int drugIdx);

private:
    PageContext m_ctx;
    std::function<int()> m_chosenDrug;
};

} // namespace vm
