#include "single/Vmmain.h"

#include "core/description.h"
#include "core/globaldata.h"
#include "core/loader.h"
#include "core/paths.h"
#include "core/regdefaults.h"
#include "platform/dialogs.h"
#include "platform/elide.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/pagecontrol.h"
#include "platform/process.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/reference/bnotab.h"
#include "pages/reference/fono.h"
#include "pages/drugs/druglists.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/reference/kgy.h"
#include "pages/drugs/help.h"
#include "pages/check/kolcsonhatas.h"
#include "pages/drugs/leiras.h"
#include "pages/reference/magi.h"
#include "pages/check/mellekhatas.h"
#include "pages/drugs/reflist.h"
#include "pages/rp/rp.h"
#include "pages/reference/segedeszkoz.h"
#include "pages/reference/tamlist.h"
#include "pages/rp/szakjav.h"

#include <QApplication>
#include <QEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cerrno>
#include <optional>

// Resources of a static library are registered by hand (global namespace).
static void initResources() { Q_INIT_RESOURCE(resources); }

namespace vm {

void InitResources()
{
    static const bool once = (initResources(), true);
    (void)once;
}

namespace {

// A highlighted page shows its tab text bold (the page control's own) and
// coloured. Every tab is sized for bold text, so that the tabs do not move
// when the highlight does.
const QColor kHighlightColor(0, 0, 192);

QWidget *addSheet(QTabWidget *pages, const char *name, const char *caption)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(4, 4, 4, 4);
    pages->addTab(sheet, QString::fromUtf8(caption));
    return sheet;
}

QTabWidget *addPageControl(QWidget *sheet, const char *name)
{
    auto *pages = new PageControl(sheet);
    pages->setObjectName(QString::fromLatin1(name));
    pages->setTabsHighlightable(true);
    sheet->layout()->addWidget(pages);
    return pages;
}

// A back button in a row of its own at the top of a sheet, hidden until armed.
QPushButton *addBackButton(QWidget *sheet, const char *name)
{
    auto *row = new QHBoxLayout;
    auto *button = new ElidingButton(sheet);   // its caption names the page
    button->setObjectName(QString::fromLatin1(name));
    button->hide();
    row->addWidget(button);
    row->addStretch(1);
    static_cast<QVBoxLayout *>(sheet->layout())->addLayout(row);
    return button;
}

} // namespace

Tvm::Tvm(std::string startCmdLine, QWidget *parent)
    : QWidget(parent), StartCmdLine(std::move(startCmdLine)), m_startDir(files::currentDirectory())
{
    InitResources();
    setObjectName(QStringLiteral("vm"));
    setWindowTitle(QStringLiteral("Velmora"));
    // The whole screen, as the program is shown maximised; the pages are
    // laid out for 1024 x 768 and grow with a larger screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    BuildControls();
    CreatePages();
    guard([this] { FormCreate(); });
}

Tvm::~Tvm()
{
    guard([this] { FormDestroy(); });
}

PageContext Tvm::Context()
{
    return PageContext{globals(), shared, *this};
}

void Tvm::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *mainPage = new PageControl(this);
    mainPage->setObjectName(QStringLiteral("MainPage"));
    mainPage->setTabsHighlightable(true);
    MainPage = mainPage;
    layout->addWidget(MainPage);

    TabLeir = addSheet(MainPage, "TabLeir", "Leírások");
    TabRef = addSheet(MainPage, "TabRef", "Részletes gyógyszerlista");
    TabRp = addSheet(MainPage, "TabRp", "Recept");
    TabHa = addSheet(MainPage, "TabHa", "Hatóanyag");
    TabMh = addSheet(MainPage, "TabMh", "Mellékhatás");
    TabFoNo = addSheet(MainPage, "TabFoNo", "FoNo");
    TabMagi = addSheet(MainPage, "TabMagi", "Magi");
    TabKh = addSheet(MainPage, "TabKh", "Kölcsönhatás");
    TabSe = addSheet(MainPage, "TabSe", "Segédeszköz");
    TabSegedlet = addSheet(MainPage, "TabSegedlet", "Segédletek");
    TabAbout = addSheet(MainPage, "TabAbout", "Használati útmutató - Névjegy");

    TabMainSegedlet = addPageControl(TabSegedlet, "TabMainSegedlet");
    TabSzj = addSheet(TabMainSegedlet, "TabSzj", "Szakorvosi javaslat");
    TabKgy = addSheet(TabMainSegedlet, "TabKgy", "Közgyógy igazolás");
    TabBno = addSheet(TabMainSegedlet, "TabBno", "Bno");
    TabTam = addSheet(TabMainSegedlet, "TabTam", "Eü. támogatási listák");

    TabAboutSub = addPageControl(TabAbout, "TabAboutSub");
    TabNevjegy = addSheet(TabAboutSub, "TabNevjegy", "Névjegy");
    TabHelp = addSheet(TabAboutSub, "TabHelp", "Használati útmutató");

    NevjegyPicture = new QLabel(TabNevjegy);
    NevjegyPicture->setObjectName(QStringLiteral("NevjegyPicture"));
    NevjegyPicture->setAlignment(Qt::AlignCenter);
    TabNevjegy->layout()->addWidget(NevjegyPicture);

    BackTo = addBackButton(TabLeir, "BackTo");
    BackToCallerTab = addBackButton(TabRp, "BackToCallerTab");

    // The start picture covers the whole client area (see resizeEvent).
    Phs0Panel = new QWidget(this);
    Phs0Panel->setObjectName(QStringLiteral("Phs0Panel"));
    Phs0Panel->setAutoFillBackground(true);
    QPalette white = Phs0Panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    Phs0Panel->setPalette(white);
    auto *panelLayout = new QVBoxLayout(Phs0Panel);
    phs0 = new QLabel(Phs0Panel);
    phs0->setObjectName(QStringLiteral("phs0"));
    phs0->setAlignment(Qt::AlignCenter);
    const QString picture = QStringLiteral(":/images/phs0.jpg");
    const auto decoded = preload::takePicture(picture);
    phs0->setPixmap(decoded && !decoded->image.isNull() ? QPixmap::fromImage(decoded->image) : QPixmap(picture));
    panelLayout->addStretch(1);
    panelLayout->addWidget(phs0);
    Weiter = new QPushButton(QStringLiteral("Tovább"), Phs0Panel);
    Weiter->setObjectName(QStringLiteral("Weiter"));
    Weiter->setMinimumWidth(120);
    panelLayout->addWidget(Weiter, 0, Qt::AlignHCenter);
    panelLayout->addStretch(1);

    // The page shown at design time is highlighted.
    SetHighlighted(TabLeir, true);
    SetHighlighted(TabSzj, true);

    on(Weiter, &QPushButton::clicked, this, [this](bool) { WeiterClick(); });
    on(BackTo, &QPushButton::clicked, this, [this](bool) { BackToClick(); });
    on(BackToCallerTab, &QPushButton::clicked, this, [this](bool) { BackToCallerTabClick(); });
    WireHighlighting(MainPage, &Tvm::MainPageChanging, &Tvm::MainPageChange);
    WireHighlighting(TabMainSegedlet, &Tvm::TabMainSegedletChanging, &Tvm::TabMainSegedletChange);

    // TabRpEnter: the focus moves into the prescription page from outside it.
    on(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now && TabRp->isAncestorOf(now) && !(old && TabRp->isAncestorOf(old)))
            TabRpEnter();
    });
}

// The one place where the page units are put on the sheets. A page is a
// widget constructed as Page(PageContext, QWidget *parent); one line each:
//     AddPage<RefListPage>(TabRef);
// A page that the window talks to is kept when it is built:
//     AddPage<HelpPage>(TabHelp, [this](HelpPage *p) { m_help = p; });
// A page is built when its sheet is first shown uncovered, or when the
// window needs it (PageOn), never before: the start shows the start
// picture, not twenty pages. So a page reads its data on its first show,
// never in its constructor.
void Tvm::CreatePages()
{
    AddPage<LeirPage>(TabLeir, [this](LeirPage *p) {
        m_description = p;
        if (m_namesLoaded)
            SetGyTapItems(p->GyList2(), 1);
    });
    AddPage<RefListPage>(TabRef);
    AddPage<RpPage>(TabRp, [this](RpPage *p) { m_rp = p; });
    AddPage<SzjPage>(TabSzj, [this](SzjPage *p) { m_szj = p; });
    AddPage<HaPage>(TabHa);
    AddPage<FoNoPage>(TabFoNo);
    AddPage<MagiPage>(TabMagi);
    AddPage<SePage>(TabSe);
    AddPage<MhPage>(TabMh);
    // The interaction page holds its own inner page control.
    AddPage<KhPage>(TabKh, [this](KhPage *kh) {
        Tab = kh->Tab;
        GyTab = kh->GyTab;
        ETab = kh->ETab;
        ATCTab = kh->ATCTab;
        EredmenyTab = kh->EredmenyTab;
        if (auto *pages = qobject_cast<PageControl *>(Tab))
            pages->setTabsHighlightable(true);
    });
    AddPage<KgyPage>(TabKgy);
    AddPage<BnoPage>(TabBno);
    AddPage<TamPage>(TabTam);
    AddPage<HelpPage>(TabHelp, [this](HelpPage *p) {
        m_help = p;
        p->SetHelpText(m_helpRtf);
    });
    // The about picture is decoded when its page is first shown, as a page is built.
    TabNevjegy->installEventFilter(this);
    m_pages.push_back(PageSlot{TabNevjegy, [this]() -> QWidget * {
                                   NevjegyPicture->setPixmap(QPixmap(QStringLiteral(":/images/nevjegy.jpg")));
                                   return NevjegyPicture;
                               }});
}

template <class Page>
void Tvm::AddPage(QWidget *sheet, std::function<void(Page *)> built)
{
    sheet->installEventFilter(this);
    m_pages.push_back(PageSlot{sheet, [this, sheet, built = std::move(built)]() -> QWidget * {
                                   auto *page = new Page(Context(), sheet);
                                   // The page takes the sheet's height; a back button
                                   // above it keeps its own.
                                   static_cast<QVBoxLayout *>(sheet->layout())->addWidget(page, 1);
                                   if (built)
                                       built(page);
                                   return page;
                               }});
}

QWidget *Tvm::PageOn(QWidget *sheet)
{
    for (PageSlot &slot : m_pages) {
        if (slot.sheet != sheet)
            continue;
        if (!slot.page && !slot.building) {
            slot.building = true;
            slot.page = slot.build();
            slot.building = false;
            // On a sheet that is up already it shows as it would have
            // with the sheet; its first-show handler runs now.
            if (sheet->isVisible()) {
                sheet->layout()->activate();
                slot.page->show();
            }
        }
        return slot.page;
    }
    return nullptr;
}

void Tvm::BuildShownPages()
{
    for (PageSlot &slot : m_pages)
        if (!slot.page && slot.sheet->isVisible())
            PageOn(slot.sheet);
}

bool Tvm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // Under the start picture nothing is built: the pages wait for "Tovább".
        if (Phs0Panel->isHidden())
            PageOn(static_cast<QWidget *>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void Tvm::WireHighlighting(QTabWidget *pages, void (Tvm::*changing)(QWidget *), void (Tvm::*change)())
{
    pages->setProperty("vmPrevious", QVariant::fromValue<QObject *>(pages->currentWidget()));
    on(pages, &QTabWidget::currentChanged, this, [this, pages, changing, change](int) {
        auto *leaving = qobject_cast<QWidget *>(pages->property("vmPrevious").value<QObject *>());
        pages->setProperty("vmPrevious", QVariant::fromValue<QObject *>(pages->currentWidget()));
        // As with the original page control, only the user's page changes run
        // the handlers; code moves the highlight itself.
        if (m_codeMovesPages == 0) {
            (this->*changing)(leaving);
            (this->*change)();
        }
        if (pages->currentWidget() == TabRp)
            TabRpEnter();
    });
}

void Tvm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Phs0Panel->setGeometry(rect());
}

void Tvm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    guard([this] { FormShow(); });
}

void Tvm::FormCreate()
{
    // Loaded beside the start of the application when the entry began it.
    std::optional<LoadStop> loaded = preload::takeTables(globals(), true);
    if (!loaded)
        loaded = LoadGlobalData(globals());
    if (*loaded == LoadStop::NicheError) {
        m_exitCode = 1;   // the loader has named the fault; the program ends
        return;
    }
    InitRegDefaults();

    shared = SharedState{};
    HideTT = true;
    m_callerTab = nullptr;

    Phs0Panel->setGeometry(rect());
    Phs0Panel->raise();

    // Read now, so that a missing file is reported at the start; shown on
    // the help page once that is built.
    const char *help = "VMHELP.RTF";
    errno = 0;
    const std::optional<std::string> rtf = files::readAll(files::resolve(help));
    if (!rtf)
        throw fileOpenError(help);
    m_helpRtf = *rtf;
    if (m_help)
        m_help->SetHelpText(m_helpRtf);
}

void Tvm::FormShow()
{
    CheckZarasInf();
    LoadNevrendLists();
    m_namesLoaded = true;
    if (m_description)
        SetGyTapItems(m_description->GyList2(), 1);

    if (StartCmdLine == "-gy" || StartCmdLine == "-r") {
        Phs0Panel->hide();
        Weiter->hide();
        SetHighlighted(TabLeir, false);
        SetHighlighted(TabRef, true);
        ShowTab(TabRef);
        FocusSheet(TabRef);
    } else {
        Weiter->setFocus();
    }
    if (Phs0Panel->isHidden())
        BuildShownPages();

    StartUpdateChecker();
}

// The pages free what they allocated themselves; the global tables live
// until the process ends.
void Tvm::FormDestroy()
{
}

// The update checker is a separate program in the start directory. It is
// started by its full path (never looked up through PATH, so no other
// program of that name runs in its place), only when it is there.
void Tvm::StartUpdateChecker()
{
    const std::string path = process::findExecutable(m_startDir, "VmChkUpg.EXE");
    if (!path.empty() && process::startDetached(path))
        m_checkerStarted = path;
}

void Tvm::CheckZarasInf()
{
    ApplyZarasInf(*this, ZarasInfo, ZarasDatum, m_today ? m_today() : QDate::currentDate());
    shared.ZarasDatum = ZarasDatum;
}

void Tvm::LoadNevrendLists()
{
    if (auto names = preload::takeNames()) {
        GyCb = std::move((*names)[0]);
        TapCb = std::move((*names)[1]);
        return;
    }
    GyCb = NevrendNames(globals(), 1);
    TapCb = NevrendNames(globals(), 0);
}

void Tvm::SetGyTapItems(SimpleCombo *target, int kind)
{
    if (!target)
        return;
    if (kind == 1)
        target->setItems(GyCb);
    else if (kind == 0)
        target->setItems(TapCb);
}

QTabWidget *Tvm::PageControlOf(QWidget *sheet) const
{
    for (QTabWidget *pages : {MainPage, Tab, TabMainSegedlet, TabAboutSub}) {
        if (pages && sheet && pages->indexOf(sheet) >= 0)
            return pages;
    }
    return nullptr;
}

QWidget *Tvm::SheetOf(QWidget *w) const
{
    for (; w; w = w->parentWidget()) {
        if (PageControlOf(w))
            return w;
    }
    return nullptr;
}

QString Tvm::TabCaption(QWidget *sheet) const
{
    sheet = SheetOf(sheet);
    QTabWidget *pages = PageControlOf(sheet);
    return pages ? pages->tabText(pages->indexOf(sheet)) : QString();
}

QWidget *Tvm::TabSheet(Sheet s) const
{
    switch (s) {
    case Sheet::Leir: return TabLeir;
    case Sheet::Ref: return TabRef;
    case Sheet::Rp: return TabRp;
    case Sheet::Ha: return TabHa;
    case Sheet::Mh: return TabMh;
    case Sheet::FoNo: return TabFoNo;
    case Sheet::Magi: return TabMagi;
    case Sheet::Kh: return TabKh;
    case Sheet::Se: return TabSe;
    case Sheet::Segedlet: return TabSegedlet;
    case Sheet::About: return TabAbout;
    // The interaction page's own sheets come with it.
    case Sheet::KhGy: return const_cast<Tvm *>(this)->PageOn(TabKh) ? GyTab : nullptr;
    case Sheet::KhEll: return const_cast<Tvm *>(this)->PageOn(TabKh) ? ETab : nullptr;
    case Sheet::KhAtc: return const_cast<Tvm *>(this)->PageOn(TabKh) ? ATCTab : nullptr;
    case Sheet::KhEredmeny: return const_cast<Tvm *>(this)->PageOn(TabKh) ? EredmenyTab : nullptr;
    case Sheet::Szj: return TabSzj;
    case Sheet::Kgy: return TabKgy;
    case Sheet::Bno: return TabBno;
    case Sheet::Tam: return TabTam;
    case Sheet::Nevjegy: return TabNevjegy;
    case Sheet::Help: return TabHelp;
    }
    return nullptr;
}

// Inner page controls first: the outer page then shows with the wanted
// inner page, and no other inner page runs its show handler on the way.
// The pages on the way are built first (also under the start picture), so
// that each shows with its sheet.
void Tvm::ShowTab(QWidget *sheet)
{
    sheet = SheetOf(sheet);
    for (QWidget *s = sheet; s; s = SheetOf(PageControlOf(s)->parentWidget()))
        PageOn(s);
    ++m_codeMovesPages;
    for (QWidget *s = sheet; s; s = SheetOf(PageControlOf(s)->parentWidget()))
        PageControlOf(s)->setCurrentWidget(s);
    --m_codeMovesPages;
}

void Tvm::SetHighlighted(QWidget *sheet, bool on)
{
    sheet = SheetOf(sheet);
    QTabWidget *pages = PageControlOf(sheet);
    if (!pages)
        return;
    const int index = pages->indexOf(sheet);
    if (auto *control = qobject_cast<PageControl *>(pages))
        control->setTabHighlighted(index, on);
    pages->tabBar()->setTabTextColor(index, on ? kHighlightColor : QColor());
}

bool Tvm::Highlighted(QWidget *sheet) const
{
    sheet = SheetOf(sheet);
    QTabWidget *pages = PageControlOf(sheet);
    return pages && pages->tabBar()->tabData(pages->indexOf(sheet)).toBool();
}

void Tvm::SetCallerTab(QWidget *sheet)
{
    m_callerTab = SheetOf(sheet);
}

void Tvm::ShowBackTo(QWidget *caller)
{
    BackTo->setText(QStringLiteral("Visszalépés:") + TabCaption(caller));
    BackTo->show();
}

void Tvm::FocusSheet(QWidget *sheet)
{
    // A page whose show put the focus on a control of its own keeps it (the
    // detailed list: its name field).
    if (QWidget *f = focusWidget(); f && sheet->isAncestorOf(f))
        return;
    for (QWidget *w : sheet->findChildren<QWidget *>()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            return;
        }
    }
    sheet->setFocus();
}

void Tvm::MainPageChanging(QWidget *leaving)
{
    SetHighlighted(leaving, false);
}

void Tvm::MainPageChange()
{
    SetHighlighted(MainPage->currentWidget(), true);
}

void Tvm::TabMainSegedletChanging(QWidget *leaving)
{
    SetHighlighted(leaving, false);
}

void Tvm::TabMainSegedletChange()
{
    SetHighlighted(TabMainSegedlet->currentWidget(), true);
}

void Tvm::GoToLeirTab(int drugIdx, QWidget *caller)
{
    // The description page stands on its drug names for a drug.
    GoToLeirTabKind(drugIdx, 1, caller);
}

void Tvm::GoToLeirTabKind(int drugIdx, int kind, QWidget *caller)
{
    if (drugIdx < 0)
        return;
    SetCallerTab(caller);
    SetHighlighted(caller, false);
    ShowTab(TabLeir);
    SetHighlighted(TabLeir, true);
    if (m_description)
        m_description->ShowProductForCaller(drugIdx, kind);
    ShowBackTo(caller);
}

void Tvm::GoToLeirTabByName(const QString &name, QWidget *caller)
{
    SetHighlighted(MainPage->currentWidget(), false);
    ShowTab(TabLeir);
    SetHighlighted(TabLeir, true);
    if (!m_description)
        return;
    SimpleCombo *list = m_description->GyList2();
    list->edit()->setText(name);
    list->setItemIndex(DrugNamedBy(list->items(), name));   // its change handler describes the drug chosen
}

void Tvm::ShowHelpTopic(int item)
{
    PageOn(TabHelp);
    if (m_help)
        m_help->ShowTopic(item);
}

void Tvm::GoToRpTab(QWidget *caller)
{
    SetCallerTab(caller);
    SetHighlighted(caller, false);
    SetHighlighted(TabRp, true);
    ShowTab(TabRp);
    TabRpEnter();
}

// The item protocol: the sender's page is remembered and loses the
// highlight, the prescription page is highlighted and shown (its show
// handler runs first), then the item is put on it.
void Tvm::SendToRp(QWidget *caller, const RpItem &item)
{
    GoToRpTab(caller);
    if (m_rp)
        m_rp->PutItem(item);
}

// The recommendation takes the patient as the prescription page shows it.
void Tvm::AddToSzakjav(bool withDrug)
{
    PageOn(TabSzj);
    if (!m_szj)
        return;
    std::array<std::string, 5> patient;
    std::string naploSzam;
    if (m_rp) {
        patient = m_rp->SzjPatient();
        naploSzam = RpPage::cp(m_rp->NaploSzam);
    }
    m_szj->AddToSzakjav(withDrug, patient, naploSzam);
}

void Tvm::AddSzjMemoLine(const std::string &line)
{
    PageOn(TabSzj);
    if (m_szj)
        m_szj->SzakjavMemo->appendPlainText(text::fromCp1250(line));
}

void Tvm::FillSzjBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor)
{
    PageOn(TabSzj);
    if (m_szj)
        m_szj->FillBlocks(patient, doctor);
}

void Tvm::ReloadPatient()
{
    PageOn(TabRp);
    if (m_rp)
        m_rp->ReloadBaClick();
}

void Tvm::BackToClick()
{
    SetHighlighted(TabLeir, false);
    if (m_callerTab) {
        ShowTab(m_callerTab);
        SetHighlighted(m_callerTab, true);
    }
    BackTo->hide();
}

void Tvm::BackToCallerTabClick()
{
    SetHighlighted(TabRp, false);
    if (m_callerTab) {
        ShowTab(m_callerTab);
        SetHighlighted(m_callerTab, true);
    }
    BackToCallerTab->hide();
}

void Tvm::TabRpEnter()
{
    if (!m_callerTab)
        return;
    BackToCallerTab->setText(QStringLiteral("Vissza:") + TabCaption(m_callerTab));
    BackToCallerTab->show();
}

void Tvm::WeiterClick()
{
    Phs0Panel->hide();
    Weiter->hide();
    BuildShownPages();
    // Qt moves the focus off a hidden button only in the active window;
    // one the window system has not activated (no window manager) would
    // keep it there, and every key after "Tovább" would be lost. The page
    // control has it then, as in an active window.
    if (QWidget *f = focusWidget(); !f || !f->isVisible())
        MainPage->tabBar()->setFocus(Qt::OtherFocusReason);
}

} // namespace vm
