#pragma once
// The specialist's recommendation page (TabSzj, "Szakorvosi javaslat"): a
// patient block, a doctor block, up to nine recommended items and a free
// text, printed on one A4 sheet. Items come from the prescription page
// (a drug with its BNO and decree points) and from the medical-aids page
// (a line of free text); both go through AddToSzakjav. Nothing of the page
// is saved; it lasts while the program runs.
//
// vm shows the same unit in a window of its own (multi/Szakjav.h), with the
// differences of SzjVariant: drugs only, no free text, printing always
// through the preview.

#include "pages/pagecontext.h"
#include "pages/rp/Szakjavprint.h"

#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vm {

// How the recommendation differs between vmprj's page and vm's window.
struct SzjVariant {
    bool reloadButton = true;    // "Beteget, orvost beolvas"
    bool hint = true;            // the line saying where drugs come from
    bool freeText = true;        // the free text (aids, journal numbers)
    bool previewChoice = true;   // "Nomtatási elokép"; without it printing always previews
    bool closeButton = false;    // "Kilép": the window hides
    // The page is set up once for a medical aid (SzjInited), and a drug
    // without a BNO becomes an "Üres BNO" row. Otherwise every call adds a
    // drug, and a drug without a BNO is refused.
    bool medicalAids = true;
    bool buttonsBelow = false;   // the buttons in a row under the items, not beside them
    QRfLayout printLayout = QRfLayout::Page;   // the sheet a page without the program's form prints on
    std::string delLine = "Elso sort töröl";   // UTF-8

    static SzjVariant Page();
    static SzjVariant Window();
};

// The strength and route texts of an item; a value that is not a number
// or lies outside its table shows as unknown (the table's first entry).
std::string HatasErossegText(const std::string &value);
std::string BevitelModText(const std::string &value);

class SzjPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kItemRows = 9;
    static constexpr int kPrintedRows = 3;

    explicit SzjPage(PageContext ctx, QWidget *parent = nullptr);
    SzjPage(PageContext ctx, SzjVariant variant, QWidget *parent = nullptr);
    ~SzjPage() override;

    // Controls; those a variant has not got are null.
    QFrame *Panel5;
    QTableWidget *bg;   // patient block: column 0 captions, column 1 values, row 0 the heading
    QTableWidget *og;   // doctor block, the same shape
    QTableWidget *gg;   // items: row 0 the headings, rows 1-9 the items, columns 0-8
    QPushButton *BeOrBeolvas = nullptr, *DelLine, *DelLastLine, *PrintSzakjav, *SzjKilep = nullptr;
    QCheckBox *SzakjavPrew = nullptr;
    QLabel *Label47 = nullptr, *Label71 = nullptr;
    QPlainTextEdit *SzakjavMemo = nullptr;

    // The patient whose items stand in gg: the TAJ, and the name where the
    // TAJ is empty.
    std::string SzjTaj, SzjNev;
    int SzjRow = 0;   // the row the current item went to; 0 when none was free

    // Sets the page up when needed and adds the item fields of SharedState
    // as an item row. patient: the prescription page's name, two address
    // lines, birth date and TAJ; naploSzam its journal number. False when
    // the item was refused (its message shown) or nothing was to be done:
    // the window then does not come up.
    bool AddToSzakjav(bool withDrug, const std::array<std::string, 5> &patient, const std::string &naploSzam);
    // A patient read of the prescription page: the value columns of the two
    // blocks; another patient's items go.
    void FillBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor);

    // Handlers.
    void DelLineClick();
    void DelLastLineClick();
    void PrintSzakjavClick();
    void BeOrBeolvasClick();
    void SzjKilepClick();

    // A cell of a grid (column, row) as Windows-1250 text, and setting it.
    static std::string Cell(const QTableWidget *grid, int col, int row);
    static void SetCell(QTableWidget *grid, int col, int row, const std::string &cp1250);

private:
    void BuildControls();
    void LayOut();
    void WriteHeadings();
    // Empties the items when the patient is not the one they belong to.
    void KeepItemsOf(const std::string &taj, const std::string &name);
    // The program's print form; a page without one (a test) makes its own.
    TQRf &PrintForm();
    // What the filled sheet f leaves off, in words for the doctor; "" when
    // everything is on it.
    std::string LeftOffTheSheet(const TQRf &f) const;

    PageContext m_ctx;
    SzjVariant m_variant;
    std::unique_ptr<TQRf> m_ownForm;
};

} // namespace vm
