#include "pages/rp/rp.h"

#include "pages/rp/dslist.h"
#include "pages/rp/rpdata.h"

#include "core/globaldata.h"
#include "core/paths.h"
#include "platform/convert.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/elide.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/itemviews.h"
#include "platform/keyboard.h"
#include "platform/maskedit.h"
#include "platform/profile.h"
#include "platform/radiogroup.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/splitter.h"
#include "platform/text.h"
#include "platform/uppercase.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace vm {

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const kJogcim[10] = {"Normatív",  "HM",        "Közgyógy",          "Üzemi baleset",
                                 "Eü. kiemelt", "Eü. emelt", "Teljes ár",         "Eü. kiem. + közgy",
                                 "Eü. emelt.+ közgy.", "Egyedi támogatás"};
const char *const kJogcimRov[11] = {"ALT", "004 ", "001", "005", "002", "003", "006", "012", "011", "991", "000"};
const char *const kKiszertip[11] = {"Scat.Orig. No.", "Tub.Orig. No.", "Caps.Orig. No.", "Tabl.Orig No.",
                                    "Lag.Orig No.",   "Amp.Orig No.",  "Drg.Orig No.",   "No.",
                                    "FoNo dosim",     "FoNo doses",    "- Nem jelölt -"};

QStringList list(const char *const *items, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << u(items[i]);
    return out;
}

// w, named as the page's code names it.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit *lineEdit(QWidget *parent, const char *name) { return named(new QLineEdit(parent), name); }

// A value label of the on-screen prescription: a data text is cut with
// "…" rather than widen the page; a title box holds "X" or nothing.
QLabel *valueLabel(QWidget *parent, const char *name, bool box = false)
{
    QLabel *l = box ? new QLabel(QStringLiteral("-"), parent) : new ElidingLabel(QStringLiteral("-"), parent);
    l->setObjectName(QString::fromLatin1(name));
    if (box) {
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(18, 16);
    } else {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLabel *caption(QWidget *parent, const char *text)
{
    auto *l = new QLabel(u(text), parent);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    l->setFont(f);
    return l;
}

} // namespace

RpPage::RpPage(PageContext ctx, QWidget *parent) : RpPage(ctx, RpVariant::Page(), parent) {}

RpPage::RpPage(PageContext ctx, RpVariant variant, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_variant(std::move(variant))
{
    setObjectName(QStringLiteral("RpPage"));
    buildControls();
    connectHandlers();
    ApplyCaptions();
    // A host that reads the patient with each item has its print settings
    // from the start.
    if (!m_variant.readPatientOnShow)
        LoadPrintSettings();
}

RpPage::~RpPage() = default;

QString RpPage::designedJogcim(int i) { return i >= 0 && i < 10 ? u(kJogcim[i]) : QString(); }

// ---- Controls and layout -------------------------------------------------

void RpPage::buildControls()
{
    // The item's name over the whole page, so that a long one shows whole
    // with its pack size; under it the patient, the item and the on-screen
    // prescription side by side: the doctor may move the borders, and they
    // come back at the next start.
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(3);
    auto *split = new SettingsSplitter(QString::fromStdString(m_variant.splitterKey), Qt::Horizontal, this);
    split->addWidget(buildPatientColumn());
    split->addWidget(buildItemPanel());
    split->addWidget(buildRightColumn());
    split->setDefaultSizes(QList<int>(m_variant.splitterSizes.begin(), m_variant.splitterSizes.end()));
    auto *nameLabel = new QLabel(u("Készítmény:"), this);
    nameLabel->setBuddy(GyogyszerNev);
    auto *name = new QHBoxLayout;
    name->addWidget(nameLabel);
    name->addWidget(GyogyszerNev, 1);
    main->addLayout(name);
    main->addWidget(split, 1);

    // The BNO choices where the keyboard needs them: the decree list that an
    // EÜ title opens right after the titles, the tree's search and the tree
    // right after the button that opens them.
    setTabOrder(JogcimGrp->button(JogcimGrp->count() - 1), BnoEuLst);
    QWidget *bno[] = {BnoKodok, BnoEdt, BnoTree, BnoKeres, BnoNext, BnoCollapse};
    for (std::size_t i = 0; i + 1 < std::size(bno); ++i)
        setTabOrder(bno[i], bno[i + 1]);
}

QWidget *RpPage::buildPatientColumn()
{
    auto *column = new QWidget(this);
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addWidget(buildPatientPanel());
    buildPermanentDrugs(v);
    v->addWidget(buildSzakjavPanel());
    v->addLayout(buildPrintPanel());
    return column;
}

QGroupBox *RpPage::buildPatientPanel()
{
    Panel2 = named(new QGroupBox(u("Beteg"), this), "Panel2");
    auto *form = new QFormLayout(Panel2);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(2);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    BetegNev = lineEdit(Panel2, "BetegNev");
    BetegCim1 = lineEdit(Panel2, "BetegCim1");
    BetegCim2 = lineEdit(Panel2, "BetegCim2");
    BetegSzulDat = lineEdit(Panel2, "BetegSzulDat");
    BetegKora = lineEdit(Panel2, "BetegKora");
    BetegENY = lineEdit(Panel2, "BetegENY");
    BetegEU = lineEdit(Panel2, "BetegEU");
    BetegTAJ = lineEdit(Panel2, "BetegTAJ");
    BetegBNO = lineEdit(Panel2, "BetegBNO");
    BetegBNO->setMaxLength(5);
    BetegBNO->setValidator(new UpperCaseValidator(BetegBNO));
    BnoKodok = named(new QPushButton(u("&Kódtábla"), Panel2), "BnoKodok");
    EuRendEdt = lineEdit(Panel2, "EuRendEdt");
    EuRendEdt->setReadOnly(true);
    FelirDat = named(new MaskEdit(QStringLiteral("!9999.99.99.;1;_"), Panel2), "FelirDat");
    VenyNo = named(new MaskEdit(QStringLiteral("000000000000000000;1;_"), Panel2), "VenyNo");
    if (m_variant.reloadButton)
        ReloadBa = named(new QPushButton(u("Beteget újraolvas"), Panel2), "ReloadBa");

    auto *bno = new QHBoxLayout;
    bno->addWidget(BetegBNO, 1);
    bno->addWidget(BnoKodok);
    form->addRow(u("Név:"), BetegNev);
    form->addRow(u("Irsz, helység:"), BetegCim1);
    form->addRow(u("Utca, Hsz:"), BetegCim2);
    form->addRow(u("Szül. dat.:"), BetegSzulDat);
    form->addRow(u("Életkor"), BetegKora);
    form->addRow(u("Beteg ENY:"), BetegENY);
    form->addRow(u("Beteg EU:"), BetegEU);
    form->addRow(u("Beteg TAJ:"), BetegTAJ);
    form->addRow(u("BNO:"), bno);
    form->addRow(u("Eü. rendelet"), EuRendEdt);
    form->addRow(u("Felírás dátuma"), FelirDat);
    // All 18 digits in sight: in a narrow column the field goes under its caption.
    VenyNo->setMinimumWidth(VenyNo->fontMetrics().horizontalAdvance(QString(18, QLatin1Char('0'))) + 16);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->addRow(u("Vény sorszáma:"), VenyNo);
    if (ReloadBa)
        form->addRow(QString(), ReloadBa);
    return Panel2;
}

void RpPage::buildPermanentDrugs(QVBoxLayout *v)
{
    auto *chLabel = new QLabel(u("Állandó gyógyszerek:"), this);
    GyChLst = named(new ListBox(this), "GyChLst");
    GyChLst->setMinimumHeight(60);
    showCutTextToolTips(GyChLst);
    chLabel->setBuddy(GyChLst);
    v->addWidget(chLabel);
    v->addWidget(GyChLst, 1);
}

QGroupBox *RpPage::buildSzakjavPanel()
{
    SzakjavGrp = named(new QGroupBox(u("Szakorvosi javaslat adatai"), this), "SzakjavGrp");
    auto *sz = new QGridLayout(SzakjavGrp);
    sz->setContentsMargins(6, 2, 6, 4);
    sz->setVerticalSpacing(2);
    SzoAzon = lineEdit(SzakjavGrp, "SzoAzon");
    SzoJavDatum = named(new MaskEdit(QStringLiteral("!9999.99.99.;1;_"), SzakjavGrp), "SzoJavDatum");
    SzoJavDatum->setToolTip(u("Dupla kattintás: a mai dátum"));
    NaploSzam = lineEdit(SzakjavGrp, "NaploSzam");
    sz->addWidget(new QLabel(u("Azon"), SzakjavGrp), 0, 0);
    sz->addWidget(new QLabel(u("Dátum"), SzakjavGrp), 0, 1);
    sz->addWidget(new QLabel(u("Naplószám"), SzakjavGrp), 0, 2);
    sz->addWidget(SzoAzon, 1, 0);
    sz->addWidget(SzoJavDatum, 1, 1);
    sz->addWidget(NaploSzam, 1, 2);
    return SzakjavGrp;
}

QLayout *RpPage::buildPrintPanel()
{
    RpFormat = named(new RadioGroup(u("Recept formátum"), {u("Régi"), u("Új álló"), u("Új fekvo")}, 1, this), "RpFormat");
    PrintModeGrp = named(new RadioGroup(u("Nyomtatás"), {u("Direkt"), u("Elokép")}, 1, this), "PrintModeGrp");
    auto *print = new QHBoxLayout;
    print->addWidget(RpFormat, 1);
    print->addWidget(PrintModeGrp, 1);

    // The offsets: a column a layout, its left offset above its top one.
    RpMarginPanel = named(new QGroupBox(u("Nyomtatási eltolások"), this), "RpMarginPanel");
    auto *mg = new QGridLayout(RpMarginPanel);
    mg->setContentsMargins(6, 0, 6, 2);
    mg->setVerticalSpacing(1);
    const char *marginNames[6] = {"LeftAlloRegi", "TopAlloRegi", "LeftAllo", "TopAllo", "LeftFekvo", "TopFekvo"};
    const char *layoutCaptions[3] = {"Régi álló", "Új álló", "Új fekvo"};
    QLineEdit **marginEdits[6] = {&LeftAlloRegi, &TopAlloRegi, &LeftAllo, &TopAllo, &LeftFekvo, &TopFekvo};
    mg->addWidget(named(new QLabel(u("Bal"), RpMarginPanel), "MarginSide0"), 1, 0);
    mg->addWidget(named(new QLabel(u("Felso"), RpMarginPanel), "MarginSide1"), 2, 0);
    for (int c = 0; c < 3; ++c) {
        QLabel *l = caption(RpMarginPanel, layoutCaptions[c]);
        l->setObjectName(QStringLiteral("MarginLayout%1").arg(c));
        mg->addWidget(l, 0, c + 1);
    }
    for (int i = 0; i < 6; ++i) {
        *marginEdits[i] = lineEdit(RpMarginPanel, marginNames[i]);
        (*marginEdits[i])->setFixedWidth((*marginEdits[i])->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 12);
        mg->addWidget(*marginEdits[i], 1 + i % 2, 1 + i / 2);
    }
    SaveNewMargins = named(new QPushButton(QStringLiteral("Ment"), RpMarginPanel), "SaveNewMargins");
    mg->addWidget(SaveNewMargins, 2, 4);
    mg->setColumnStretch(5, 1);
    RpMarginPanel->hide();
    return print;
}

QWidget *RpPage::buildItemPanel()
{
    Panel3 = named(new QGroupBox(u("Készítmény"), this), "Panel3");
    auto *v = new QVBoxLayout(Panel3);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(3);

    // The name stands above the panels (buildControls); made here, it keeps
    // its place in the Tab order.
    GyogyszerNev = lineEdit(this, "GyogyszerNev");
    Mennyiseg = lineEdit(Panel3, "Mennyiseg");
    MennyisegLatinul = lineEdit(Panel3, "MennyisegLatinul");
    auto *form = new QFormLayout;
    form->setVerticalSpacing(3);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(u("Mennyiség:"), Mennyiseg);
    form->addRow(u("azaz:"), MennyisegLatinul);
    v->addLayout(form);

    JogcimGrp = named(new RadioGroup(u("Jogcím"), list(kJogcim, 10), 2, Panel3), "JogcimGrp");
    JogcimRovGrp = named(new RadioGroup(QString(), list(kJogcimRov, 11), 1, Panel3), "JogcimRovGrp");
    JogcimRovGrp->hide();
    KiszertipGrp = named(new RadioGroup(u("Kiszerelés típusa"), list(kKiszertip, 11), 2, Panel3), "KiszertipGrp");
    v->addWidget(JogcimGrp);
    v->addWidget(KiszertipGrp);

    Masolat = named(new QCheckBox(u("Másolat"), Panel3), "Masolat");
    NemHelyett = named(new QCheckBox(u("Nem helyettesítheto"), Panel3), "NemHelyett");
    auto *checks = new QHBoxLayout;
    checks->addWidget(Masolat);
    checks->addWidget(NemHelyett);
    checks->addStretch(1);
    v->addLayout(checks);

    GyogyszerDs = named(new QPlainTextEdit(Panel3), "GyogyszerDs");
    GyogyszerDs->setTabChangesFocus(true);
    GyogyszerDs->setMinimumHeight(44);
    v->addWidget(GyogyszerDs, 1);

    RpDsList = named(new SimpleCombo(Panel3), "RpDsList");
    RpDsList->setToolTip(u("Lista szerkesztheto: DsList.txt"));
    RpDsList->setMinimumHeight(70);
    showCutTextToolTips(RpDsList->list());
    v->addWidget(RpDsList, 2);
    DsAd = named(new QPushButton(u("Szerkesztosor tartalmát menti"), Panel3), "DsAd");
    DsTorol = named(new QPushButton(u("Töröl"), Panel3), "DsTorol");
    auto *ds = new QHBoxLayout;
    ds->addWidget(DsAd, 1);
    ds->addWidget(DsTorol);
    v->addLayout(ds);
    return Panel3;
}

QFrame *RpPage::buildRpPanel()
{
    RpPanel = named(new QFrame(this), "RpPanel");
    RpPanel->setFrameShape(QFrame::Panel);
    RpPanel->setFrameShadow(QFrame::Raised);
    RpPanel->setAutoFillBackground(true);
    QPalette silver = RpPanel->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    silver.setColor(QPalette::Base, QColor(192, 192, 192));
    RpPanel->setPalette(silver);

    auto *g = new QGridLayout(RpPanel);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(1);
    BetNevLabel = valueLabel(RpPanel, "BetNevLabel");
    BetCim1Label = valueLabel(RpPanel, "BetCim1Label");
    BetCim2Label = valueLabel(RpPanel, "BetCim2Label");
    BetSzulDatLabel = valueLabel(RpPanel, "BetSzulDatLabel");
    BetEnyLabel = valueLabel(RpPanel, "BetEnyLabel");
    BetEuLabel = valueLabel(RpPanel, "BetEuLabel");
    BetTajLabel = valueLabel(RpPanel, "BetTajLabel");
    BetBnoLabel = valueLabel(RpPanel, "BetBnoLabel");
    BetFelirDatLabel = valueLabel(RpPanel, "BetFelirDatLabel");
    BetNemHelyLabel = valueLabel(RpPanel, "BetNemHelyLabel", true);

    g->addWidget(caption(RpPanel, "Beteg neve, címe"), 0, 0, 1, 5);
    g->addWidget(BetNevLabel, 1, 0, 1, 5);
    g->addWidget(BetCim1Label, 2, 0, 1, 5);
    g->addWidget(BetCim2Label, 3, 0, 1, 5);
    g->addWidget(caption(RpPanel, "Születési dátum"), 4, 0);
    g->addWidget(BetSzulDatLabel, 4, 1);
    g->addWidget(caption(RpPanel, "ENY"), 4, 2);
    g->addWidget(BetEnyLabel, 4, 3);
    g->addWidget(caption(RpPanel, "EU:"), 5, 0);
    g->addWidget(BetEuLabel, 5, 1, 1, 4);
    g->addWidget(caption(RpPanel, "TAJ szám"), 6, 0);
    g->addWidget(caption(RpPanel, "BNO"), 6, 1);
    g->addWidget(caption(RpPanel, "Kiállítás dátuma"), 6, 2);
    g->addWidget(named(caption(RpPanel, "Nem helyettesítheto"), "NemHelyCaption"), 6, 3);
    g->addWidget(BetTajLabel, 7, 0);
    g->addWidget(BetBnoLabel, 7, 1);
    g->addWidget(BetFelirDatLabel, 7, 2);
    g->addWidget(BetNemHelyLabel, 7, 3);

    // The title boxes in the order of the printed form.
    g->addWidget(caption(RpPanel, "Jogcímek"), 8, 0, 1, 5);
    auto *boxes = new QGridLayout;
    boxes->setHorizontalSpacing(4);
    boxes->setVerticalSpacing(1);
    struct Box {
        QLabel **label;
        const char *name;
        const char *caption;
    };
    const Box boxList[8] = {
        {&BetNormLabel, "BetNormLabel", "Norm"},          {&BetEgyediLabel, "BetEgyediLabel", "Egyedi"},
        {&BetHmLabel, "BetHmLabel", "HM"},                {&BetKgyLabel, "BetKgyLabel", "Közgy."},
        {&BetUbLabel, "BetUbLabel", "Üzemi b."},          {&BetEuKiemLabel, "BetEuKiemLabel", "Eü. kiemelt"},
        {&BetEuEmLabel, "BetEuEmLabel", "Eü. emelt"},     {&BetTeljarLabel, "BetTeljarLabel", "Teljes ár"},
    };
    for (int i = 0; i < 8; ++i) {
        *boxList[i].label = valueLabel(RpPanel, boxList[i].name, true);
        boxes->addWidget(*boxList[i].label, i / 4, (i % 4) * 2);
        boxes->addWidget(caption(RpPanel, boxList[i].caption), i / 4, (i % 4) * 2 + 1);
    }
    boxes->setColumnStretch(8, 1);
    g->addLayout(boxes, 9, 0, 1, 5);

    SzoJavAzonLabel = valueLabel(RpPanel, "SzoJavAzonLabel");
    SzoJavDatLabel = valueLabel(RpPanel, "SzoJavDatLabel");
    SzoJavNszLabel = valueLabel(RpPanel, "SzoJavNszLabel");
    auto *szj = new QVBoxLayout;
    szj->setSpacing(0);
    szj->addWidget(caption(RpPanel, "Szakorvosi javaslatra"));
    szj->addWidget(caption(RpPanel, "vonatkozó adatok"));
    g->addLayout(szj, 10, 0, 2, 1);
    g->addWidget(caption(RpPanel, "Kállító orvos azonosítója"), 10, 1);
    g->addWidget(caption(RpPanel, "Javaslat dátuma"), 10, 2);
    g->addWidget(caption(RpPanel, "Naplószám"), 10, 3);
    g->addWidget(SzoJavAzonLabel, 11, 1);
    g->addWidget(SzoJavDatLabel, 11, 2);
    g->addWidget(SzoJavNszLabel, 11, 3);

    BetMemo = named(new QPlainTextEdit(RpPanel), "BetMemo");
    BetMemo->setReadOnly(true);
    BetMemo->setFrameShape(QFrame::NoFrame);
    BetMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    BetMemo->setFocusPolicy(Qt::NoFocus);
    BetMemo->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    BetMemo->setMinimumHeight(70);
    g->addWidget(BetMemo, 12, 0, 1, 5);
    g->setRowStretch(12, 1);
    // A wide window gives its room to the end of the rows, so that no value
    // stands far from its caption.
    g->setColumnStretch(4, 1);
    if (m_variant.wrapPanelCaptions)
        for (QLabel *l : RpPanel->findChildren<QLabel *>())
            if (!qobject_cast<ElidingLabel *>(l) && l->frameShape() == QFrame::NoFrame)
                l->setWordWrap(true);
    return RpPanel;
}

QWidget *RpPage::buildRightColumn()
{
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("Panel4"));
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    v->addWidget(buildRpPanel(), 3);
    if (m_variant.niche)
        v->addWidget(buildNichePanel());
    buildBnoChoice(v);
    buildExtraText(v);
    if (m_variant.dosagePanel || m_variant.therapyPanel)
        v->addLayout(buildDosageHelpers());
    // The print offsets, while F11 shows them, right above the print button;
    // the extra text gives them its room, nothing is covered.
    v->addWidget(RpMarginPanel);
    v->addLayout(buildButtons());
    return column;
}

QLabel *RpPage::buildNichePanel()
{
    NichePanel = named(new QLabel(u("A receptre hatóanyag és tablettaszám kerül"), this), "NichePanel");
    NichePanel->setAutoFillBackground(true);
    QPalette orange = NichePanel->palette();
    orange.setColor(QPalette::Window, QColor(255, 165, 0));
    NichePanel->setPalette(orange);
    NichePanel->setAlignment(Qt::AlignCenter);
    NichePanel->setWordWrap(true);
    NichePanel->hide();
    return NichePanel;
}

// The BNO choice stands where the on-screen prescription does.
void RpPage::buildBnoChoice(QVBoxLayout *v)
{
    BnoLabel = named(new QLabel(u("Keresendo:"), this), "BnoLabel");
    BnoEdt = lineEdit(this, "BnoEdt");
    BnoKeres = named(new QPushButton(u("Keres"), this), "BnoKeres");
    BnoNext = named(new QPushButton(u("Következo"), this), "BnoNext");
    BnoCollapse = named(new QPushButton(u("Becsuk"), this), "BnoCollapse");
    auto *search = new QGridLayout;
    search->addWidget(BnoLabel, 0, 0);
    search->addWidget(BnoEdt, 0, 1, 1, 3);
    search->addWidget(BnoKeres, 1, 1);
    search->addWidget(BnoNext, 1, 2);
    search->addWidget(BnoCollapse, 1, 3);
    v->addLayout(search);
    BnoTree = named(new QTreeWidget(this), "BnoTree");
    BnoTree->setHeaderHidden(true);
    BnoTree->setColumnCount(1);
    wrapLongItems(BnoTree);   // a long description goes on over further lines
    v->addWidget(BnoTree, 4);
    MsgLabel = named(new QLabel(u("Rendelet szövege a jobb egérgombra megjelenik"), this), "MsgLabel");
    v->addWidget(MsgLabel);
    BnoEuLst = named(new TabListBox(this), "BnoEuLst");
    // Tab stops close enough that the description, the third column, stays
    // in the box beside the code and the decree point.
    BnoEuLst->setTabWidth(40);
    BnoEuLst->setWrapLastColumn(true);
    v->addWidget(BnoEuLst, 4);
    for (QWidget *w : {static_cast<QWidget *>(BnoLabel), static_cast<QWidget *>(BnoEdt),
                       static_cast<QWidget *>(BnoKeres), static_cast<QWidget *>(BnoNext),
                       static_cast<QWidget *>(BnoCollapse), static_cast<QWidget *>(BnoTree),
                       static_cast<QWidget *>(MsgLabel), static_cast<QWidget *>(BnoEuLst)})
        w->hide();
}

void RpPage::buildExtraText(QVBoxLayout *v)
{
    RpEgyebTxt = named(new QLabel(u("Recepten megjelenítendo további  szöveg:"), this), "RpEgyebTxt");
    RpE = named(new RichEdit(this), "RpE");
    RpE->setTabChangesFocus(true);
    RpE->setMinimumHeight(40);
    v->addWidget(RpEgyebTxt);
    v->addWidget(RpE, 1);
}

// Dosage and therapy periods side by side.
QLayout *RpPage::buildDosageHelpers()
{
    auto *helpers = new QHBoxLayout;
    if (m_variant.dosagePanel)
        helpers->addWidget(buildDosagePanel(), 1);
    if (m_variant.therapyPanel)
        helpers->addWidget(buildTherapyPanel(), 1);
    return helpers;
}

QGroupBox *RpPage::buildDosagePanel()
{
    DosagePanel = named(new QGroupBox(this), "DosagePanel");
    auto *d = new QGridLayout(DosagePanel);
    d->setContentsMargins(6, 2, 6, 4);
    d->setVerticalSpacing(2);
    hXh = named(new MaskEdit(QStringLiteral("0\\X0\\,0;1;_"), DosagePanel), "hXh");
    // Room for the whole dose in any mode of the page.
    hXh->setFixedWidth(hXh->fontMetrics().horizontalAdvance(QStringLiteral("_X_,_")) + 16);
    DbXDot = lineEdit(DosagePanel, "DbXDot");
    DbXDot->setMaximumWidth(60);
    InsToRp = named(new QPushButton(u("Recepthez ír"), DosagePanel), "InsToRp");
    d->addWidget(new QLabel(u("D.S.:"), DosagePanel), 0, 0);
    d->addWidget(hXh, 0, 1);
    d->addWidget(new QLabel(u("naponta"), DosagePanel), 0, 2);
    d->addWidget(new QLabel(u("A felírt mennyiség"), DosagePanel), 1, 0, 1, 3);
    d->addWidget(DbXDot, 2, 0, 1, 2);
    d->addWidget(new QLabel(u("napra elegendo"), DosagePanel), 2, 2);
    d->addWidget(InsToRp, 3, 0, 1, 3);
    d->setColumnStretch(3, 1);
    return DosagePanel;
}

QGroupBox *RpPage::buildTherapyPanel()
{
    TherapyPanel = named(new QGroupBox(this), "TherapyPanel");
    auto *t = new QVBoxLayout(TherapyPanel);
    t->setContentsMargins(6, 2, 6, 4);
    t->setSpacing(2);
    TerStartDat = named(new MaskEdit(QStringLiteral("!9999.99.99.;1;_"), TherapyPanel), "TerStartDat");
    TerStartDat->setReadOnly(true);
    RpNoGrp = new RadioGroup(u("3 hónapos rp."), {u("1. hónap"), u("2. hónap"), u("3. hónap"), u("- töröl -")}, 2,
                             TherapyPanel);
    RpNoGrp->setObjectName(QStringLiteral("RpNoGrp"));
    t->addWidget(new QLabel(u("Terápiás idoszak kezdete"), TherapyPanel));
    t->addWidget(TerStartDat);
    t->addWidget(RpNoGrp);
    return TherapyPanel;
}

QLayout *RpPage::buildButtons()
{
    RpPrint = named(new QPushButton(u("&Nyomtat és rögzít"), this), "RpPrint");
    RpSaveOnly = named(new QPushButton(u("&Csak ment"), this), "RpSaveOnly");
    RpSzakJav = named(new QPushButton(u("Szakorvosi javaslathoz ad"), this), "RpSzakJav");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(RpPrint);
    buttons->addWidget(RpSaveOnly);
    buttons->addWidget(RpSzakJav);
    return buttons;
}

void RpPage::connectHandlers()
{
    auto run = [this](void (RpPage::*h)()) { return [this, h](auto &&...) { (this->*h)(); }; };
    // The fields whose change only refreshes the on-screen prescription.
    for (QLineEdit *e : {MennyisegLatinul, GyogyszerNev, BetegNev, BetegCim1, BetegCim2, BetegKora, BetegENY,
                         BetegEU, BetegTAJ, BetegBNO, SzoAzon, NaploSzam})
        on(e, &QLineEdit::textChanged, this, run(&RpPage::RefreshRpPanel));
    on(EuRendEdt, &QLineEdit::textChanged, this, run(&RpPage::EuRendEdtChange));
    for (MaskEdit *e : {FelirDat, TerStartDat, SzoJavDatum})
        if (e)
            on(e, &MaskEdit::changed, this, run(&RpPage::RefreshRpPanel));
    on(KiszertipGrp, &RadioGroup::clicked, this, run(&RpPage::RefreshRpPanel));
    on(GyogyszerDs, &QPlainTextEdit::textChanged, this, run(&RpPage::RefreshRpPanel));
    on(Masolat, &QCheckBox::toggled, this, run(&RpPage::RefreshRpPanel));
    on(NemHelyett, &QCheckBox::toggled, this, run(&RpPage::RefreshRpPanel));

    on(Mennyiseg, &QLineEdit::textChanged, this, run(&RpPage::MennyisegChange));
    on(JogcimGrp, &RadioGroup::clicked, this, run(&RpPage::JogcimGrpClick));
    on(BetegSzulDat, &QLineEdit::textChanged, this, run(&RpPage::BetegSzulDatChange));
    SzoJavDatum->installEventFilter(this);
    NaploSzam->installEventFilter(this);

    if (ReloadBa)
        on(ReloadBa, &QPushButton::clicked, this, run(&RpPage::ReloadBaClick));
    on(GyChLst, &QListWidget::itemClicked, this, run(&RpPage::GyChLstClick));
    // By keyboard the arrows only move in the list (the choice sends the
    // focus on, so choosing on every arrow would reach no further than the
    // next entry); Return or Space takes the highlighted entry.
    GyChLst->installEventFilter(this);
    on(RpDsList, &SimpleCombo::itemIndexChanged, this, run(&RpPage::RpDsListChange));
    on(RpDsList, &SimpleCombo::textEdited, this, run(&RpPage::RpDsListChange));
    on(DsAd, &QPushButton::clicked, this, run(&RpPage::DsAdClick));
    on(DsTorol, &QPushButton::clicked, this, run(&RpPage::DsTorolClick));

    if (m_variant.dosagePanel) {
        on(hXh, &MaskEdit::changed, this, run(&RpPage::hXhChange));
        on(InsToRp, &QPushButton::clicked, this, run(&RpPage::InsToRpClick));
        connect(DbXDot, &QLineEdit::textChanged, this, [this] { m_daysAsked = false; });
    }
    if (m_variant.therapyPanel) {
        on(RpNoGrp, &RadioGroup::clicked, this, run(&RpPage::RpNoGrpClick));
        on(RpNoGrp, &RadioGroup::entered, this, run(&RpPage::RpNoGrpEnter));
    }

    on(BnoKodok, &QPushButton::clicked, this, run(&RpPage::BnoKodokClick));
    on(BnoEuLst, &QListWidget::itemDoubleClicked, this, run(&RpPage::BnoEuLstDblClick));
    on(BnoTree, &QTreeWidget::itemDoubleClicked, this, run(&RpPage::BnoTreeDblClick));
    // Return in the lists inserts as their double click does; in the search
    // field it searches and goes on to the tree at a hit.
    BnoTree->installEventFilter(this);
    BnoEuLst->installEventFilter(this);
    on(BnoEdt, &QLineEdit::returnPressed, this, [this] {
        BnoKeresClick();
        if (!BnoTree->selectedItems().isEmpty())
            BnoTree->setFocus(Qt::OtherFocusReason);
    });
    on(BnoKeres, &QPushButton::clicked, this, run(&RpPage::BnoKeresClick));
    on(BnoNext, &QPushButton::clicked, this, run(&RpPage::BnoNextClick));
    on(BnoEdt, &QLineEdit::textChanged, this, run(&RpPage::BnoEdtChange));
    on(BnoCollapse, &QPushButton::clicked, this, run(&RpPage::BnoCollapseClick));
    BnoEuLst->viewport()->installEventFilter(this);
    onMenuKey(BnoEuLst, [this] { BnoEuLstMouseDown(Qt::RightButton); });
    on(RpSzakJav, &QPushButton::clicked, this, run(&RpPage::RpSzakJavClick));
    on(RpPrint, &QPushButton::clicked, this, run(&RpPage::RpPrintClick));
    on(RpSaveOnly, &QPushButton::clicked, this, run(&RpPage::RpSaveOnlyClick));

    on(RpFormat, &RadioGroup::clicked, this, run(&RpPage::RpFormatClick));
    on(PrintModeGrp, &RadioGroup::clicked, this, run(&RpPage::PrintModeGrpClick));
    on(SaveNewMargins, &QPushButton::clicked, this, run(&RpPage::SaveNewMarginsClick));
}

bool RpPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SzoJavDatum && event->type() == QEvent::MouseButtonDblClick && m_variant.szoJavDatumDoubleClick) {
        guard([this] { SzoJavDatumDblClick(); });
        return true;
    }
    if (watched == NaploSzam && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        guard([this, key] { NaploSzamKeyDown(key); });
        return false;   // the key goes on to the field
    }
    if (watched == GyChLst && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool take = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (!take || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        guard([this] { GyChLstClick(); });
        return true;
    }
    if ((watched == BnoTree || watched == BnoEuLst) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        guard([this, watched] {
            if (watched == BnoEuLst)
                BnoEuLstDblClick();
            else
                BnoTreeReturn();
        });
        return true;
    }
    if (watched == BnoEuLst->viewport() && event->type() == QEvent::MouseButtonPress) {
        // As on Windows, the row under the mouse is selected first.
        auto *me = static_cast<QMouseEvent *>(event);
        if (QListWidgetItem *item = BnoEuLst->itemAt(me->position().toPoint()))
            BnoEuLst->setCurrentItem(item);
        const Qt::MouseButton button = me->button();
        guard([this, button] { BnoEuLstMouseDown(button); });
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void RpPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_rightColumnKept) {
        // The BNO choice in place of the on-screen prescription needs less
        // room; the right column keeps the width it has in the normal mode
        // (measured once its fonts are the shown ones), so the page does not
        // rearrange.
        QWidget *right = findChild<QWidget *>(QStringLiteral("Panel4"));
        right->setMinimumWidth(right->minimumSizeHint().width());
        m_rightColumnKept = true;
    }
    if (!event->spontaneous())
        guard([this] { TabRpShow(); });
}

// ---- Helpers ---------------------------------------------------------------

std::string RpPage::cp(const QLineEdit *edit)
{
    if (const auto *m = qobject_cast<const MaskEdit *>(edit))
        return text::toCp1250(m->text());
    return text::toCp1250(edit->text());
}

void RpPage::setCp(QLineEdit *edit, const std::string &cp1250)
{
    if (auto *m = qobject_cast<MaskEdit *>(edit)) {
        m->setText(text::fromCp1250(cp1250));
    } else {
        edit->setText(text::fromCp1250(cp1250));
        edit->setCursorPosition(0);   // a long text shows its beginning
    }
}

namespace {

// The lines of an edit's plain text; an empty text has none.
std::vector<std::string> linesOf(const QString &all)
{
    std::vector<std::string> lines;
    if (all.isEmpty())
        return lines;
    for (const QString &line : all.split(QLatin1Char('\n')))
        lines.push_back(text::toCp1250(line));
    return lines;
}

} // namespace


std::vector<std::string> RpPage::memoLines(const QPlainTextEdit *memo) { return linesOf(memo->toPlainText()); }

void RpPage::setMemoLines(QPlainTextEdit *memo, const std::vector<std::string> &lines)
{
    QStringList all;
    for (const std::string &line : lines)
        all << text::fromCp1250(line);
    memo->setPlainText(all.join(QLatin1Char('\n')));
}

std::vector<std::string> RpPage::rpELines() const { return linesOf(RpE->toPlainText()); }

void RpPage::setRpELines(const std::vector<std::string> &lines)
{
    RpE->clear();
    for (const std::string &line : lines)
        RpE->addLine(line);
}

// ---- Item set-up ---------------------------------------------------------

namespace {

std::string cut(std::string text, std::size_t max)
{
    if (text.size() > max)
        text.resize(max);
    return text;
}

// The flag at position i, or NUL past the end of a short flags text.
char flagAt(const std::string &flags, std::size_t i) { return i < flags.size() ? flags[i] : '\0'; }

} // namespace

QDate RpPage::Today() const { return m_today ? m_today() : QDate::currentDate(); }

std::string RpPage::DateText(const QDate &d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%02d.%02d", d.year(), d.month(), d.day());
    return buf;
}

void RpPage::PutItem(const RpItem &item)
{
    RpItemKind = item.kind;
    if (item.kind == rikGy && m_variant.niche) {
        NicheId = item.nicheId;
        DbPerDoboz = item.dbPerDoboz;
    }
    // The recommendation names the ingredient, strength and route of the
    // detailed list's package only while that package is the item.
    SharedState &s = m_ctx.shared;
    const SzjDrug szj = item.szj.value_or(SzjDrug{});
    s.SzjAtc = szj.atc;
    s.SzjErosseg = szj.erosseg;
    s.SzjBevitel = szj.bevitel;
    InitRpTab(item.name, item.tttCode, item.extraText, item.emeltPontok, item.kiemeltPontok, item.jogcimFlags,
              item.readPatient, item.daysPerPackage);
}

void RpPage::InitRpTab(const std::optional<std::string> &name, const std::optional<std::string> &tttCode,
                       const std::optional<std::string> &extraText, const std::optional<std::string> &emeltPontok,
                       const std::optional<std::string> &kiemeltPontok,
                       const std::optional<std::string> &jogcimFlags, bool readPatient,
                       const std::optional<std::string> &daysPerPackage)
{
    // Only a drug keeps a NICHE id and a box size; anything else would
    // reach the days calculator and the NICHE line of another product.
    if (RpItemKind != rikGy) {
        NicheId = 0;
        DbPerDoboz = 0;
    }
    DaysPerPackage = daysPerPackage ? static_cast<float>(leadingFloat(*daysPerPackage)) : 0.0f;

    // The previous item's extra text goes first: every refresh below
    // would otherwise write it back into the emptied box.
    RpExtraTxt.clear();
    Masolat->setChecked(false);
    NemHelyett->setChecked(false);
    RpE->clear();
    Mennyiseg->clear();
    MennyisegLatinul->clear();
    if (hXh) {
        hXh->clear();
        DbXDot->clear();
    }
    m_daysAsked = false;   // a new item: the days are asked for again

    JogcimGrp->setItemIndex(0);
    KiszertipGrp->setItemIndex(RpItemKind == rikMagi ? 10 : 0);
    RpDsList->setItemIndex(-1);
    RpDsList->edit()->clear();
    GyogyszerDs->setPlainText(QStringLiteral("D.S.:"));

    ShowNormalMode();
    VenyNo->clear();
    EuRendEdt->clear();

    // An item without a name (vm's permanent-drug entry) leaves no name of
    // the previous item: with the code gone below, it would be half an item.
    setCp(GyogyszerNev, name.value_or(std::string()));
    if (const std::string t = cp(GyogyszerNev); m_variant.dropDeregisteredMark && t.starts_with("TT - "))
        setCp(GyogyszerNev, t.substr(5));
    // An item without a TTT code or decree points must not carry the
    // previous item's into saving, printing or the decree check.
    TttKod = tttCode ? cut(tttCode->substr(0, tttCode->find('\t')), kTttKodMax) : std::string();
    KiemeltPontok = kiemeltPontok ? cut(*kiemeltPontok, kPontokMax) : std::string();
    EmeltPontok = emeltPontok ? cut(*emeltPontok, kPontokMax) : std::string();

    if (readPatient)
        ReadPatient(true);
    RpExtraTxt = extraText.value_or(std::string());
    RefreshRpPanel();
    SetJogcimItemsFromGy(jogcimFlags);
    Mennyiseg->setFocus();
}

void RpPage::ShowNormalMode()
{
    for (QWidget *w : {static_cast<QWidget *>(BnoTree), static_cast<QWidget *>(BnoLabel),
                       static_cast<QWidget *>(BnoEdt), static_cast<QWidget *>(BnoKeres),
                       static_cast<QWidget *>(BnoNext), static_cast<QWidget *>(BnoCollapse),
                       static_cast<QWidget *>(BnoEuLst), static_cast<QWidget *>(MsgLabel)})
        w->hide();
    BnoKodok->setText(u("&Kódtábla"));
    for (QWidget *w : {static_cast<QWidget *>(RpE), static_cast<QWidget *>(RpEgyebTxt),
                       static_cast<QWidget *>(RpPanel), static_cast<QWidget *>(RpPrint),
                       static_cast<QWidget *>(RpSaveOnly), static_cast<QWidget *>(RpSzakJav)})
        w->show();
}

void RpPage::SetJogcimItemsFromGy(const std::optional<std::string> &flags)
{
    // An item without title flags gets the designed captions, not the
    // relabelling of the item before.
    if (!flags) {
        for (int i : {1, 2, 3, 4, 5, 7, 8})
            JogcimGrp->setItemText(i, designedJogcim(i));
        return;
    }
    const std::string &f = *flags;
    const QString no = QStringLiteral("-");
    JogcimGrp->setItemText(1, flagAt(f, 6) == '0' ? no : u("HM"));
    if (flagAt(f, 3) == '0') {
        for (int i : {2, 7, 8})
            JogcimGrp->setItemText(i, no);
    } else {
        JogcimGrp->setItemText(2, u("Közgyógy"));
    }
    JogcimGrp->setItemText(3, flagAt(f, 8) == '0' ? no : u("Üzemi baleset"));
    if (flagAt(f, 9) == '0') {
        JogcimGrp->setItemText(4, no);
        JogcimGrp->setItemText(7, no);
    } else {
        JogcimGrp->setItemText(4, u("Eü. kiemelt"));
    }
    if (flagAt(f, 10) == '0') {
        JogcimGrp->setItemText(5, no);
        JogcimGrp->setItemText(8, no);
    } else {
        JogcimGrp->setItemText(5, u("Eü. emelt"));
    }
    if (flagAt(f, 3) == '1' && flagAt(f, 9) == '1')
        JogcimGrp->setItemText(7, u("Eü. kiem. + közgy"));
    if (flagAt(f, 3) == '1' && flagAt(f, 10) == '1')
        JogcimGrp->setItemText(8, u("Eü. emelt. + közgy"));
}

void RpPage::SetJogcimItemsFromTamttt(const std::optional<std::string> &flags)
{
    if (!flags)
        return;
    const std::string &f = *flags;
    for (int i : {1, 2, 3, 4, 5, 7, 8})
        JogcimGrp->setItemText(i, QStringLiteral("-"));
    const bool kgy = flagAt(f, 1) == '1' || flagAt(f, 5) == '1';
    if (flagAt(f, 0) == '1')
        JogcimGrp->setItemText(1, u("HM"));
    if (kgy)
        JogcimGrp->setItemText(2, u("Közgyógy"));
    if (flagAt(f, 2) == '1')
        JogcimGrp->setItemText(3, u("Üzemi baleset"));
    if (flagAt(f, 3) == '1')
        JogcimGrp->setItemText(4, u("Eü. kiemelt"));
    if (flagAt(f, 4) == '1')
        JogcimGrp->setItemText(5, u("Eü. emelt"));
    if (kgy && flagAt(f, 3) == '1')
        JogcimGrp->setItemText(7, u("Eü. kiem. + közgy"));
    if (kgy && flagAt(f, 4) == '1')
        JogcimGrp->setItemText(8, u("Eü. emelt. + közgy"));
}

// ---- First show and the patient ------------------------------------------

void RpPage::TabRpShow()
{
    if (PageInited) {
        if (m_variant.readPatientOnShow)
            ReloadBaClick();
        return;
    }
    const HourGlass busy;
    // A missing file reads as empty: the look-ups then find nothing.
    TamtttBuf = files::readAll(JoinPath(m_ctx.data.DataPath, "tamttt.dat")).value_or(std::string());
    SzvhrBuf = files::readAll(JoinPath(m_ctx.data.DataPath, "szvhr.dat")).value_or(std::string());
    SzakkepList = SzakkepCodes(OrvosSzakkepTxt);
    PageInited = true;
    // The phrases are there to choose and edit before any item comes.
    LoadDsList();
    if (!m_variant.readPatientOnShow)
        return;   // the patient comes with each item, the settings came with the page
    LoadPrintSettings();
    ReloadBaClick();
}


PatientFile RpPage::ReadPatient(bool forItem)
{
    // The file is read and parsed once for all its values.
    PatientFile file = ReadPatientFile(BetegIniPathIn(m_ctx.data.DataPath));
    if (!file.message.empty())
        showMessage(file.message);
    auto read = [&file](const char *key, const char *def) { return file.get(key, def); };
    setCp(BetegBNO, text::upper(read("Beteg bno", "")));
    setCp(BetegCim1, read("Beteg cim1", text::cp("Irsz, Helység").c_str()));
    setCp(BetegCim2, read("Beteg cim2", "Utca, hsz."));
    setCp(BetegENY, read("Beteg ENY", ""));
    setCp(BetegEU, read("Beteg EU", ""));
    OrvosSzakkepTxt = read("OrvosSzakkep", "");
    setCp(NaploSzam, read("Naploszam", ""));
    setCp(VenyNo, read("ReceptPrefix", ""));

    // The date of issue in the explicit form of its mask, whatever the
    // user's locale; the mask adds the closing dot.
    setCp(FelirDat, DateText(Today()));
    if (forItem) {
        if (TerStartDat) {
            TerStartDat->setText(FelirDat->text());
            RpNoGrp->setItemIndex(-1);
        }
        if (DbXDot)
            DbXDot->clear();
    }

    const std::string name = read("Beteg neve", "Beteg neve");
    setCp(BetegNev, name);
    std::string szul = read("Beteg szul", "00000000");
    std::erase(szul, '.');
    setCp(BetegSzulDat, szul);
    setCp(BetegTAJ, read("Beteg TAJ", ""));
    PatientRead = file.stamp();   // a save goes only into this patient's file

    GyChLst->clear();
    for (const std::string &entry : SplitAllandoGy(read("Allando gyogyszerek", "")))
        GyChLst->addItem(text::fromCp1250(entry));

    // The qualification check must see the doctor of this read.
    SzakkepList = SzakkepCodes(OrvosSzakkepTxt);

    if (forItem)
        LoadDsList();
    return file;
}

void RpPage::ReloadBaClick()
{
    const PatientFile file = ReadPatient(false);
    std::array<std::string, 5> doctor;
    const char *keys[5] = {"OrvosNeve", "OrvosMhCim1", "OrvosMhCim2", "OrvosMhTel", "OrvosMukEng"};
    for (int i = 0; i < 5; ++i)
        doctor[static_cast<std::size_t>(i)] = file.get(keys[i], "");
    FillSzjBlocks({cp(BetegNev), cp(BetegCim1), cp(BetegCim2), cp(BetegSzulDat), cp(BetegTAJ)}, doctor);
}

// ---- Permanent drugs -------------------------------------------------------

std::optional<TamtttRec> RpPage::FindTamttt(const std::string &ttt) const { return FindTamtttRec(TamtttBuf, ttt); }

void RpPage::GyChLstClick()
{
    QListWidgetItem *current = GyChLst->currentItem();
    if (!current)
        return;
    RpItemKind = rikGy;
    // Nothing of the previous item may reach this one: its NICHE id, box
    // size, days per package and extra text (with the dosage helpers
    // worked out from them) belong to another product.
    NicheId = 0;
    DbPerDoboz = 0;
    DaysPerPackage = 0;
    RpExtraTxt.clear();
    RpE->clear();
    if (hXh) {
        hXh->clear();
        DbXDot->clear();
    }
    if (RpNoGrp)
        RpNoGrp->setItemIndex(-1);   // its period line went with the extra text
    // Nor the detailed list's ingredient, strength and route.
    m_ctx.shared.SzjAtc.clear();
    m_ctx.shared.SzjErosseg.clear();
    m_ctx.shared.SzjBevitel.clear();

    Masolat->setChecked(false);
    NemHelyett->setChecked(false);
    Mennyiseg->clear();
    MennyisegLatinul->clear();
    JogcimGrp->setItemIndex(0);
    KiszertipGrp->setItemIndex(0);
    RpDsList->setItemIndex(-1);
    RpDsList->edit()->clear();
    GyogyszerDs->setPlainText(QStringLiteral("D.S.:"));
    ShowNormalMode();
    VenyNo->clear();

    const std::vector<std::string> f = AllandoGyFields(text::toCp1250(current->text()));

    setCp(GyogyszerNev, f[0]);
    setCp(Mennyiseg, f[1]);
    GyogyszerDs->setPlainText(text::fromCp1250(f[5]));
    setCp(BetegBNO, text::upper(f[6]));
    TttKod = cut(f[7], kTttKodMax);
    window()->setWindowTitle(text::fromCp1250(TttKod));

    std::string flags = "0000000000";
    EmeltPontok.clear();
    KiemeltPontok.clear();
    if (const auto rec = FindTamttt(TttKod)) {
        flags = rec->flags;
        EmeltPontok = rec->emelt;
        KiemeltPontok = rec->kiemelt;
    }
    if (m_variant.tamtttFormTitles)
        SetJogcimItemsFromTamtttForm(flags);
    else
        SetJogcimItemsFromTamttt(flags);

    for (int i = 0; i < JogcimGrp->count(); ++i)
        if (text::toCp1250(JogcimGrp->itemText(i)) == f[3]) {
            JogcimGrp->setItemIndex(i);
            break;
        }
    for (int i = 0; i < KiszertipGrp->count(); ++i)
        if (text::toCp1250(KiszertipGrp->itemText(i)) == f[2]) {
            KiszertipGrp->setItemIndex(i);
            break;
        }
    VenyNo->setFocus();
}

// ---- The D.S. list -----------------------------------------------------------

void RpPage::LoadDsList()
{
    std::string error;
    const std::optional<QStringList> phrases = DsPhrases(m_ctx.data.DataPath).Load(&error);
    RpDsList->setItems(phrases.value_or(QStringList()));
    ShowDsListFault(phrases ? std::string() : error);
}

void RpPage::ShowDsListFault(const std::string &error)
{
    // The list is read at the first show and again with every item: a
    // fault is told once, not at each read, until the list is there.
    if (!error.empty() && error != m_dsListFault)
        showMessage(error);
    m_dsListFault = error;
}

void RpPage::RpDsListChange()
{
    GyogyszerDs->setPlainText(QStringLiteral("D.S.:\n") + RpDsList->text());
}

void RpPage::DsAdClick()
{
    const QString phrase = RpDsList->text();
    if (phrase.isEmpty())
        return;
    bool ok = true;
    const std::string bytes = text::toCp1250(phrase, &ok);
    if (!ok) {
        showMessage(text::cp("A szöveg olyan karaktert tartalmaz, amely a listába nem menthető."));
        return;
    }
    // Added to the file as it stands, with the other program's phrases.
    QStringList phrases = RpDsList->items();
    std::string error;
    ok = DsPhrases(m_ctx.data.DataPath).Add(bytes, phrases, &error);
    RpDsList->setItems(phrases);
    RpDsList->edit()->setText(phrase);
    if (!ok)
        showMessage(error);
}

void RpPage::DsTorolClick()
{
    // The phrase that goes is the one in the edit line, never a row the
    // typing left highlighted: a text that begins a phrase is not that phrase.
    const QString phrase = RpDsList->text();
    if (phrase.isEmpty())
        return;   // nothing chosen, nothing deleted
    // Deleted from the file as it stands, which may hold a phrase the other
    // program added since this list was read.
    QStringList phrases = RpDsList->items();
    const bool listed = phrases.contains(phrase);
    std::string error;
    bool deleted = false;
    const bool ok = DsPhrases(m_ctx.data.DataPath).Delete(text::toCp1250(phrase), phrases, &error, &deleted);
    RpDsList->setItems(phrases);
    if (!ok) {
        showMessage(error);
    } else if (!deleted && !listed) {
        RpDsList->edit()->setText(phrase);   // the doctor's text stays to be corrected
        showMessage(text::cp("A szerkesztősor szövege nem szerepel a listán, ezért nincs mit törölni. "
                             "Törléshez válassza ki a kifejezést a listából."));
    }
}

} // namespace vm
