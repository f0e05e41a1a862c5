/*
 * Runs the specialist recommendation page: two block grids hold the patient's and the doctor's
 * data, and one item grid holds the recommended drugs, with the headings in row 0. AddToSzakjav
 * reads the item that the prescription page left in the shared state (the Szj fields) and writes
 * it into the first free row. FillBlocks and AddToSzakjav both go through KeepItemsOf, which
 * empties the items whenever the patient changes. Printing copies the grids into the shared or
 * page-owned TQRf form, reports whatever the sheet cannot hold, and then previews or prints it.
 * The variant decides which buttons, hint and free-text memo exist, and every step checks the
 * optional pointers.
 */
#include "pages/rp/szakjav.h"

#include "core/drugrecord.h"
#include "core/globaldata.h"
#include "core/paths.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "pages/pagewidgets.h"
#include "pages/rp/Szakjavprint.h"
#include "pages/rp/rprecord.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace vm {

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// The stored codes index these tables. Entry 0 is also what any value that is not a valid index
// shows.
const std::array<const char *, 6> kHatasErossegTab = {"n.a.", "k.n.", "+", "++", "#", "##"};
const std::array<const char *, 17> kBevitelModTab = {
    "ismeretlen",    "implantatum", "inhalációs",  "intravitreális", "intravénás",   "nasalis",
    "oromucosalis",  "orális",      "orális folyékony", "orális szilárd", "parenteralis", "rectalis",
    "sublingualis",  "szemészeti",  "testfelszíni", "transdermalis",  "vaginalis"};

template <std::size_t N>
std::string tableText(const std::array<const char *, N> &table, const std::string &value)
{
    // Only a value of one to three decimal digits is read as a number, so stoul never sees an
    // empty, signed or overflowing string. For example, with the six-entry table "5" gives entry
    // 5, while "6", "12", "-1" and "" all give entry 0.
    std::size_t i = 0;
    const bool number = !value.empty() && value.size() <= 3
                        && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number && std::stoul(value) < N)
        i = std::stoul(value);
    return text::cp(table[i]);
}

// These captions label rows 1 to 5 of the block grids, and LeftOffTheSheet reuses them in its
// messages. kDoctorKeys must stay in the same order as kDoctorCaptions, because row r+1 of og
// shows the value of key r.
const std::array<const char *, 5> kPatientCaptions = {"Név", "Irsz. hely", "utca", "Szül. ideje", "TAJ"};
const std::array<const char *, 5> kDoctorCaptions = {"Név", "Mh. irsz. hely", "Mh.utca", "Mh tel.",
                                                     "működési eng."};
const std::array<const char *, 5> kDoctorKeys = {"OrvosNeve", "OrvosMhCim1", "OrvosMhCim2", "OrvosMhTel",
                                                 "OrvosMukEng"};
// There is one heading per item-grid column, in the same order as the row arrays in AddToSzakjav
// and the print labels.
const std::array<const char *, 9> kItemHeadings = {
    "BNO", "Hatóanyag", "Hatáserősség", "Bevitel módja", "Adagolás", "Emelt tám. mértéke",
    "Emelt ind. sorszám", "Kiemelt ind. sorszám", "Javaslat időtartama"};

// A string grid: fixedCols columns and fixedRows rows of headings that
// cannot be edited, the other cells editable.
QTableWidget *grid(QWidget *parent, const char *name, int cols, int rows, int fixedCols, int fixedRows)
{
    auto *g = new QTableWidget(rows, cols, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setWordWrap(true);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    const QColor fixed = g->palette().color(QPalette::Button);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto *item = new QTableWidgetItem;
            // A cell is read-only when it lies in one of the first fixedRows rows or fixedCols
            // columns. Setting only ItemIsEnabled makes it neither editable nor selectable, and it
            // takes the button colour.
            if (r < fixedRows || c < fixedCols) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixed);
            }
            g->setItem(r, c, item);
        }
    }
    // fitRows sums these row heights, so this default decides the fixed height of the block grids.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    return g;
}

// A block grid fits its six rows: no scroll bar, whatever the font.
void fitRows(QTableWidget *g)
{
    // The height is the frame on both sides plus every row: the heading row and the five value
    // rows of a block grid.
    int h = 2 * g->frameWidth();
    for (int r = 0; r < g->rowCount(); ++r)
        h += g->rowHeight(r);
    g->setFixedHeight(h);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

std::string HatasErossegText(const std::string &value) { return tableText(kHatasErossegTab, value); }
std::string BevitelModText(const std::string &value) { return tableText(kBevitelModTab, value); }

SzjVariant SzjVariant::Page()
{
    return SzjVariant{};
}

// The window drops the hint, the free text, the medical aids and the preview choice. It gets a
// close button, puts the buttons under the table, uses its own print layout and its own caption
// for DelLine.
SzjVariant SzjVariant::Window()
{
    SzjVariant v;
    v.reloadButton = false;
    v.hint = false;
    v.freeText = false;
    v.previewChoice = false;
    v.closeButton = true;
    v.medicalAids = false;
    v.buttonsBelow = true;
    v.printLayout = QRfLayout::Window;
    v.delLine = "Első sort töröl";
    return v;
}

SzjPage::SzjPage(PageContext ctx, QWidget *parent) : SzjPage(ctx, SzjVariant::Page(), parent) {}

SzjPage::SzjPage(PageContext ctx, SzjVariant variant, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_variant(std::move(variant))
{
    setObjectName(QStringLiteral("SzjPage"));
    BuildControls();
    LayOut();

    // run turns a member handler into a slot that ignores whatever arguments the signal carries,
    // such as clicked's bool.
    auto run = [this](void (SzjPage::*h)()) { return [this, h](auto &&...) { (this->*h)(); }; };
    on(DelLine, &QPushButton::clicked, this, run(&SzjPage::DelLineClick));
    on(DelLastLine, &QPushButton::clicked, this, run(&SzjPage::DelLastLineClick));
    on(PrintSzakjav, &QPushButton::clicked, this, run(&SzjPage::PrintSzakjavClick));
    // These two buttons exist only when the variant built them, so they are connected only then.
    if (BeOrBeolvas)
        on(BeOrBeolvas, &QPushButton::clicked, this, run(&SzjPage::BeOrBeolvasClick));
    if (SzjKilep)
        on(SzjKilep, &QPushButton::clicked, this, run(&SzjPage::SzjKilepClick));
}

void SzjPage::BuildControls()
{
    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setAutoFillBackground(true);
    QPalette cream = Panel5->palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    Panel5->setPalette(cream);

    // Each block grid has 2 columns and 6 rows: the captions in column 0, the headings in row 0,
    // and the five values in column 1 of rows 1 to 5.
    bg = grid(Panel5, "bg", 2, 6, 1, 1);
    og = grid(Panel5, "og", 2, 6, 1, 1);
    for (QTableWidget *g : {bg, og}) {
        // Both grids take the caption-column width from the doctor captions, so the two blocks
        // line up.
        int caption = 0;
        for (const char *c : kDoctorCaptions)
            caption = std::max(caption, g->fontMetrics().horizontalAdvance(u(c)));
        g->setColumnWidth(0, caption + 16);
        g->horizontalHeader()->setStretchLastSection(true);
        fitRows(g);
    }
    if (m_variant.reloadButton)
        BeOrBeolvas = MakeButton(Panel5, "BeOrBeolvas", u("Beteget, orvost beolvas"));
    if (m_variant.hint) {
        Label47 = new QLabel(u("A szakorvosi javaslathoz a 'Recept' oldalon lehet gyógyszert adni ."), Panel5);
        Label47->setObjectName(QStringLiteral("Label47"));
        Label47->setWordWrap(true);
    }

    // The item grid has nine columns, and only its heading row is read-only. The rows below it
    // hold the items.
    gg = grid(Panel5, "gg", 9, 10, 0, 1);
    gg->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gg->setRowHeight(0, 2 * gg->fontMetrics().height() + 6);   // the headings take two lines
    // The minimum height shows the two-line heading and three item rows.
    gg->setMinimumHeight(gg->rowHeight(0) + 3 * gg->rowHeight(1));
    DelLine = MakeButton(Panel5, "DelLine", QString::fromStdString(m_variant.delLine));
    DelLastLine = MakeButton(Panel5, "DelLastLine", u("Utolsó sort töröl"));
    if (m_variant.previewChoice) {
        SzakjavPrew = new QCheckBox(u("Nomtatási elokép"), Panel5);
        SzakjavPrew->setObjectName(QStringLiteral("SzakjavPrew"));
        SzakjavPrew->setChecked(true);
    }
    PrintSzakjav = MakeButton(Panel5, "PrintSzakjav", u("Javaslatot nyomtat"));
    if (m_variant.closeButton)
        SzjKilep = MakeButton(Panel5, "SzjKilep", u("Kilép"));
    if (m_variant.freeText) {
        Label71 = new QLabel(u("Szabad szöveg a javaslathoz, gyógyászati segédeszköz javaslata:"), Panel5);
        Label71->setObjectName(QStringLiteral("Label71"));
        SzakjavMemo = new QPlainTextEdit(Panel5);
        SzakjavMemo->setObjectName(QStringLiteral("SzakjavMemo"));
        SzakjavMemo->setTabChangesFocus(true);   // Tab moves on, as in the other fields
        SzakjavMemo->setMinimumHeight(3 * SzakjavMemo->fontMetrics().height());
    }
}

void SzjPage::LayOut()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel5);

    auto *v = new QVBoxLayout(Panel5);
    auto *blocks = new QHBoxLayout;
    blocks->addWidget(bg, 1);
    blocks->addWidget(og, 1);
    if (BeOrBeolvas) {
        auto *reload = new QVBoxLayout;
        reload->addWidget(BeOrBeolvas);
        reload->addStretch(1);
        blocks->addLayout(reload);
    }
    v->addLayout(blocks);
    if (Label47)
        v->addWidget(Label47);
    // The buttons beside the item table, or in a row under it with the
    // delete buttons at the left and the close button at the right.
    const bool below = m_variant.buttonsBelow;
    // The buttons form a row under the table when below is set, and otherwise a column beside it.
    QBoxLayout *buttons = below ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    buttons->addWidget(DelLine);
    buttons->addWidget(DelLastLine);
    if (below)
        buttons->addStretch(1);
    else
        buttons->addSpacing(24);
    if (SzakjavPrew)
        buttons->addWidget(SzakjavPrew);
    buttons->addWidget(PrintSzakjav);
    if (below)
        buttons->addStretch(1);
    if (SzjKilep)
        buttons->addWidget(SzjKilep);
    if (below) {
        v->addWidget(gg, 1);
        v->addLayout(buttons);
    } else {
        // In the side column this trailing stretch keeps the buttons at the top.
        buttons->addStretch(1);
        auto *items = new QHBoxLayout;
        items->addWidget(gg, 1);
        items->addLayout(buttons);
        v->addLayout(items, 3);
    }
    if (SzakjavMemo) {
        v->addWidget(Label71);
        v->addWidget(SzakjavMemo, 2);
    }
}

SzjPage::~SzjPage() = default;

// The arguments run column then row, the reverse of Qt's item(row, column). A cell without an item
// reads as "".
std::string SzjPage::Cell(const QTableWidget *grid, int col, int row)
{
    const QTableWidgetItem *item = grid->item(row, col);
    return item ? text::toCp1250(item->text()) : std::string();
}

void SzjPage::SetCell(QTableWidget *grid, int col, int row, const std::string &cp1250)
{
    // The item is created when missing, so writing to any cell never fails for lack of one.
    QTableWidgetItem *item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, col, item);
    }
    item->setText(text::fromCp1250(cp1250));
    // The tooltip repeats the text, so a cell too narrow for its text can still be read.
    item->setToolTip(item->text());
}

void SzjPage::WriteHeadings()
{
    // This rewrites only the heading row and the caption column. The values and items are left
    // untouched.
    SetCell(bg, 1, 0, "Beteg");
    SetCell(og, 1, 0, "Orvos");
    for (int r = 0; r < 5; ++r) {
        SetCell(bg, 0, r + 1, text::cp(kPatientCaptions[static_cast<std::size_t>(r)]));
        SetCell(og, 0, r + 1, text::cp(kDoctorCaptions[static_cast<std::size_t>(r)]));
    }
    for (int c = 0; c < 9; ++c)
        SetCell(gg, c, 0, text::cp(kItemHeadings[static_cast<std::size_t>(c)]));
}

void SzjPage::KeepItemsOf(const std::string &taj, const std::string &name)
{
    // Two patients without a TAJ are told apart by their names.
    const bool same = taj.empty() && SzjTaj.empty() ? name == SzjNev : taj == SzjTaj;
    if (same)
        return;
    // This is recorded before the stamp is replaced, so the first patient after start-up leaves
    // the memo as it was.
    const bool hadPatient = !SzjTaj.empty() || !SzjNev.empty();
    SzjTaj = taj;
    SzjNev = name;
    // Every item row is cleared, so no item of the previous patient stays.
    for (int r = 1; r <= kItemRows; ++r)
        for (int c = 0; c < 9; ++c)
            SetCell(gg, c, r, "");
    // The free text goes too, with the aids and journal numbers written for
    // the patient before; what came before the first patient stays.
    if (hadPatient && SzakjavMemo)
        SzakjavMemo->clear();
}

void SzjPage::FillBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor)
{
    for (int r = 0; r < 5; ++r) {
        SetCell(bg, 1, r + 1, patient[static_cast<std::size_t>(r)]);
        SetCell(og, 1, r + 1, doctor[static_cast<std::size_t>(r)]);
    }
    // One patient's drugs are never printed under another patient's data.
    KeepItemsOf(patient[4], patient[0]);
}

// Returns false when nothing was added. With medicalAids, once SzjInited is set every later call
// is refused, and only code outside this page can unset it. Without medicalAids a drug is always
// assumed, and an empty BNO stops the call before any cell changes.
bool SzjPage::AddToSzakjav(bool withDrug, const std::array<std::string, 5> &patient, const std::string &naploSzam)
{
    SharedState &s = m_ctx.shared;
    if (m_variant.medicalAids && s.SzjInited)
        return false;
    if (!m_variant.medicalAids) {
        withDrug = true;   // the window takes drugs only
        if (s.SzjBno.empty()) {
            showMessage(text::cp("Üres BNO"));
            return false;
        }
    }
    WriteHeadings();
    for (int r = 0; r < 5; ++r)
        SetCell(bg, 1, r + 1, patient[static_cast<std::size_t>(r)]);
    KeepItemsOf(patient[4], patient[0]);

    // The doctor's data comes from the patient file. A file or key that is missing leaves that
    // cell "".
    const PatientFile file = ReadPatientFile(BetegIniPathIn(m_ctx.data.DataPath));
    for (int r = 0; r < 5; ++r)
        SetCell(og, 1, r + 1, file.get(kDoctorKeys[static_cast<std::size_t>(r)], ""));

    // The first row with an empty BNO column is the free row. SzjRow stays 0 when every row is
    // taken.
    SzjRow = 0;
    for (int r = 1; r <= kItemRows && SzjRow == 0; ++r)
        if (Cell(gg, 0, r).empty())
            SzjRow = r;

    // These placeholders are written into the shared state itself. Without a drug, or without an
    // ATC node, they stay as the item's values.
    s.SzjHatoanyag = "a hatoanyag";
    s.SzjAdagolas = text::cp("KITÖLTENDŐ");
    s.SzjIdotartam = text::cp("KITÖLTENDŐ");
    if (withDrug) {
        files::TextFile names;
        // When the ATC names cannot be opened, the call returns after the blocks are refreshed but
        // before any item row is written.
        if (!names.open(JoinPath(m_ctx.data.DataPath, "atcnrend.dat"))) {
            showMessage(text::cp("ATC file nyitás hiba."));
            return false;   // no row, not even its BNO
        }
        if (const int node = m_ctx.data.AtcNodeOf(s.SzjAtc); node >= 0)
            s.SzjHatoanyag = ReadCodeName(names, node, true);
        // This case only arises in the medicalAids variant, because the other variant has already
        // refused an empty BNO. The placeholder text then goes into the BNO column.
        if (s.SzjBno.empty()) {
            s.SzjBno = text::cp("Üres BNO");
            showMessage(text::cp("Üres BNO"));
        }
    }
    // An empty strength or route becomes "0", which shows as entry 0 of its table.
    if (s.SzjErosseg.empty())
        s.SzjErosseg = "0";
    if (s.SzjBevitel.empty())
        s.SzjBevitel = "0";

    if (SzjRow > 0) {
        const std::array<std::string, 9> row = {s.SzjBno,         s.SzjHatoanyag,        HatasErossegText(s.SzjErosseg),
                                                BevitelModText(s.SzjBevitel), s.SzjAdagolas, s.SzjEmeltMertek,
                                                s.SzjEmeltPont,   s.SzjKiemeltPont,      s.SzjIdotartam};
        for (int c = 0; c < 9; ++c)
            SetCell(gg, c, SzjRow, row[static_cast<std::size_t>(c)]);
    } else {
        showMessage(text::cp("A javaslat megtelt: legfeljebb 9 tétel fér rá, ez a tétel nem került fel. "
                             "Töröljön egy sort, majd adja hozzá újra!"));
    }
    // The journal number still goes into the free text when the item grid is full.
    if (SzakjavMemo && !naploSzam.empty())
        SzakjavMemo->appendPlainText(text::fromCp1250(text::cp("Naplószám: ") + naploSzam));
    if (m_variant.medicalAids)
        s.SzjInited = true;
    return true;
}

void SzjPage::DelLineClick()
{
    // The first item row is removed: each row takes the next row's cells, and the last row is
    // cleared. For example, rows A, B, C become B, C followed by an empty row.
    for (int r = 1; r < kItemRows; ++r)
        for (int c = 0; c < 9; ++c)
            SetCell(gg, c, r, Cell(gg, c, r + 1));
    for (int c = 0; c < 9; ++c)
        SetCell(gg, c, kItemRows, "");
}

void SzjPage::DelLastLineClick()
{
    // The last filled row is the one before the first row with an empty BNO column. It is
    // kItemRows when every row is filled, and 0 when row 1 is empty, in which case nothing is
    // cleared.
    int last = kItemRows;
    for (int r = 1; r <= kItemRows; ++r) {
        if (Cell(gg, 0, r).empty()) {
            last = r - 1;
            break;
        }
    }
    if (last < 1)
        return;
    for (int c = 0; c < 9; ++c)
        SetCell(gg, c, last, "");
}

namespace {

constexpr int kNamedLines = 10;   // a message lists no more of the free text's lines left off

std::string quoted(const QString &line) { return text::cp("„") + text::toCp1250(line) + text::cp("”"); }

} // namespace

// Nothing stays off the sheet in silence: the items past the third, the
// free text's lines that even its smallest letter leaves off, and any
// cell's text that does not fit its box.
std::string SzjPage::LeftOffTheSheet(const TQRf &f) const
{
    std::string items;
    // Rows after the first TQRf::kItems are listed by row number, BNO and active ingredient. A row
    // with both of those empty is skipped.
    for (int r = TQRf::kItems + 1; r <= kItemRows; ++r) {
        if (Cell(gg, 0, r).empty() && Cell(gg, 1, r).empty())
            continue;
        items += "\r\n" + std::to_string(r) + text::cp(". sor: ") + Cell(gg, 0, r) + " " + Cell(gg, 1, r);
    }
    std::vector<std::string> parts;
    if (!items.empty())
        parts.push_back(text::cp("A javaslat lapjára csak az első 3 tétel fér rá; ezek nem kerülnek nyomtatásra:")
                        + items);

    if (f.QRSzakjavMemo) {
        const QStringList lost = f.QRSzakjavMemo->leftOff();
        if (!lost.isEmpty()) {
            // At most kNamedLines lines are quoted. For example, 14 lines left off give ten quoted
            // lines and then "… és további 4 sor".
            std::string memo = text::cp("A szabad szövegből ") + std::to_string(lost.size())
                               + text::cp(" sor nem fér rá a lapra, ezek nem kerülnek nyomtatásra:");
            for (int i = 0; i < lost.size() && i < kNamedLines; ++i)
                memo += "\r\n" + quoted(lost[i]);
            if (lost.size() > kNamedLines)
                memo += text::cp("\r\n… és további ") + std::to_string(lost.size() - kNamedLines) + " sor";
            parts.push_back(memo);
        }
    }

    std::string cells;
    // This reads each label's leftOff, so the labels must already hold their texts:
    // PrintSzakjavClick fills them before it calls this.
    const auto cell = [&](const report::Label *l, const std::string &caption) {
        if (!l->leftOff().isEmpty())
            cells += "\r\n" + caption + ": " + quoted(l->text);
    };
    const std::array<report::Label *, 5> patient = {f.Betnev, f.BetCim1, f.BetCim2, f.BetSzulDat, f.BetTaj};
    const std::array<report::Label *, 5> doctor = {f.OrvNev, f.OrvCim1, f.OrvCim2, f.OrvTel, f.OrvEng};
    for (std::size_t r = 0; r < 5; ++r) {
        cell(patient[r], text::cp("Beteg, ") + text::cp(kPatientCaptions[r]));
        cell(doctor[r], text::cp("Orvos, ") + text::cp(kDoctorCaptions[r]));
    }
    for (std::size_t n = 0; n < std::size_t(TQRf::kItems); ++n) {
        const std::array<report::Label *, 9> row = {f.bno[n], f.ha[n], f.he[n], f.bm[n], f.ad[n],
                                                    f.tksz[n], f.tkp[n], f.tmp[n], f.jav[n]};
        for (std::size_t c = 0; c < row.size(); ++c)
            cell(row[c], std::to_string(n + 1) + text::cp(". tétel, ") + text::cp(kItemHeadings[c]));
    }
    if (!cells.empty())
        parts.push_back(text::cp("Ezek a mezők nem férnek ki egészen, a végük nem kerül nyomtatásra:") + cells);

    std::string message;
    // The parts are separated by one blank line. When nothing is left off, the result is "".
    for (const std::string &part : parts)
        message += (message.empty() ? "" : "\r\n\r\n") + part;
    return message;
}

// The host's shared form takes precedence. Otherwise the page creates its own form once, in the
// variant's layout, and keeps it for later prints.
TQRf &SzjPage::PrintForm()
{
    if (m_ctx.shared.QRf)
        return *m_ctx.shared.QRf;
    if (!m_ownForm)
        m_ownForm = std::make_unique<TQRf>(m_variant.printLayout);
    return *m_ownForm;
}

void SzjPage::PrintSzakjavClick()
{
    TQRf &f = PrintForm();
    const std::array<report::Label *, 5> patient = {f.Betnev, f.BetCim1, f.BetCim2, f.BetSzulDat, f.BetTaj};
    const std::array<report::Label *, 5> doctor = {f.OrvNev, f.OrvCim1, f.OrvCim2, f.OrvTel, f.OrvEng};
    for (int r = 0; r < 5; ++r) {
        patient[static_cast<std::size_t>(r)]->text = text::fromCp1250(Cell(bg, 1, r + 1));
        doctor[static_cast<std::size_t>(r)]->text = text::fromCp1250(Cell(og, 1, r + 1));
    }
    // Only the first TQRf::kItems rows reach the form. LeftOffTheSheet names the others.
    for (int n = 0; n < TQRf::kItems; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        const std::array<report::Label *, 9> row = {f.bno[i], f.ha[i], f.he[i], f.bm[i], f.ad[i],
                                                    f.tksz[i], f.tkp[i], f.tmp[i], f.jav[i]};
        for (int c = 0; c < 9; ++c)
            row[static_cast<std::size_t>(c)]->text = text::fromCp1250(Cell(gg, c, n + 1));
    }
    f.Datum->text = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd."));
    if (f.QRSzakjavMemo) {
        const QString memo = SzakjavMemo ? SzakjavMemo->toPlainText() : QString();
        // An empty memo gives no lines at all, rather than the single empty line that split would
        // return.
        f.QRSzakjavMemo->lines = memo.isEmpty() ? QStringList() : memo.split(QLatin1Char('\n'));
    }

    // The message only informs: printing goes ahead with whatever fits.
    const std::string left = LeftOffTheSheet(f);
    if (!left.empty())
        showMessage(left);

    // Without the choice the sheet always goes through the preview, from
    // which the user prints.
    report::explainFailure(
        [&] {
            // When there is no preview checkbox, or it is checked, the sheet opens in the preview.
            // Otherwise it goes straight to the printer.
            if (!SzakjavPrew || SzakjavPrew->isChecked())
                f.QR.preview(this);
            else
                f.QR.print();
        },
        text::cp("A javaslat nem lett kinyomtatva."));
}

void SzjPage::BeOrBeolvasClick()
{
    // The reload is left to the host's navigation, which refills the blocks through FillBlocks.
    m_ctx.nav.ReloadPatient();
}

void SzjPage::SzjKilepClick()
{
    window()->close();   // the window hides and keeps its items
}

} // namespace vm
