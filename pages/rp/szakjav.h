#pragma once
// The specialist's recommendation page (TabSzj, "Szakorvosi javaslat"): a
// patient block, a doctor block, up to nine recommended items and a free
// text, printed on one A4 sheet. Items come from the prescription page
// (a drug with its BNO and decree points) and from the medical-aids page
// (a line of free text); both go through AddToSzakjav. Nothing of the page
// is saved; it lasts while the program runs.

#include "pages/pagecontext.h"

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

class TQRf;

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
    ~SzjPage() override;

    // Controls.
    QFrame *Panel5;
    QTableWidget *bg;   // patient block: column 0 captions, column 1 values, row 0 the heading
    QTableWidget *og;   // doctor block, the same shape
    QTableWidget *gg;   // items: row 0 the headings, rows 1-9 the items, columns 0-8
    QPushButton *BeOrBeolvas, *DelLine, *DelLastLine, *PrintSzakjav;
    QCheckBox *SzakjavPrew;
    QLabel *Label47, *Label71;
    QPlainTextEdit *SzakjavMemo;

    // The patient whose items stand in gg: the TAJ, and the name where the
    // TAJ is empty.
    std::string SzjTaj, SzjNev;
    int SzjRow = 0;   // the row the current item went to; 0 when none was free

    // Sets the page up when needed and adds the item fields of SharedState
    // as an item row. patient: the prescription page's name, two address
    // lines, birth date and TAJ; naploSzam its journal number.
    void AddToSzakjav(bool withDrug, const std::array<std::string, 5> &patient, const std::string &naploSzam);
    // A patient read of the prescription page: the value columns of the two
    // blocks; another patient's items go.
    void FillBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor);

    // Handlers.
    void DelLineClick();
    void DelLastLineClick();
    void PrintSzakjavClick();
    void BeOrBeolvasClick();

    // A cell of a grid (column, row) as Windows-1250 text, and setting it.
    static std::string Cell(const QTableWidget *grid, int col, int row);
    static void SetCell(QTableWidget *grid, int col, int row, const std::string &cp1250);

private:
    void WriteHeadings();
    // Empties the items when the patient is not the one they belong to.
    void KeepItemsOf(const std::string &taj, const std::string &name);
    // The program's print form; a page without one (a test) makes its own.
    TQRf &PrintForm();

    PageContext m_ctx;
    std::unique_ptr<TQRf> m_ownForm;
};

} // namespace vm
