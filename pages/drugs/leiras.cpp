/*
 * Shows a product's description: the radio buttons choose drugs or nutrition products, the
 * navigator fills the name combo with that list, and each chosen name is rendered into the
 * read-only Leiras1, where the jump buttons search its sections. LeirPageOptions switches on the
 * drug-list window's extras: a first showing that fills the names once (GylistLoaded) and reads
 * the TT setting, the TT check box, the same-ATC panel fed from DrugKeyTab, and the right-click
 * notice. Descriptions use one index space in which nutrition products follow the drugs, so their
 * combo index is offset by DrugCount. ShowProductForCaller selects the name quietly through
 * m_selectingForCaller and then renders once.
 */
#include "pages/drugs/leiras.h"

#include "core/description.h"
#include "core/globaldata.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/splitter.h"
#include "platform/text.h"
#include "pages/drugs/druglists.h"
#include "pages/drugs/help.h"
#include "pages/drugs/sameatc.h"
#include "pages/drugs/ttsetting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vm {

// The window's options: the GylistJumps buttons, its own radio captions and the drug-list help
// context; every other field keeps the defaults of LeirPageOptions.
LeirPageOptions LeirPageOptions::DrugListWindow()
{
    LeirPageOptions o;
    o.jumps = &GylistJumps();
    o.drugsCaption = "Gyógyszerek";
    o.tapCaption = "Tápszerek";
    o.drugListWindow = true;
    o.helpContext = kHelpContextGylist;
    return o;
}

LeirPage::LeirPage(PageContext ctx, QWidget *parent, LeirPageOptions options)
    : QWidget(parent), m_ctx(ctx), m_options(options), m_gyList2(new SimpleCombo(this)),
      m_gyTapRb2(new QButtonGroup(this)), m_leiras1(new RichEdit(this))
{
    const bool window = m_options.drugListWindow;
    setObjectName(QStringLiteral("LeirPage"));
    m_gyList2->setObjectName(window ? QStringLiteral("Gylist") : QStringLiteral("GyList2"));
    m_leiras1->setObjectName(QStringLiteral("Leiras1"));
    m_leiras1->setReadOnly(true);
    m_leiras1->setFont(QFont(QStringLiteral("Arial")));
    m_leiras1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *radios = new QGroupBox(this);
    radios->setObjectName(QStringLiteral("GyTapRb2"));
    auto *radioRow = new QHBoxLayout(radios);   // two columns
    m_gyRb = new QRadioButton(QString::fromUtf8(m_options.drugsCaption), radios);
    m_tapRb = new QRadioButton(QString::fromUtf8(m_options.tapCaption), radios);
    if (window) {
        m_gyRb->setObjectName(QStringLiteral("RBGyogyszer"));
        m_tapRb->setObjectName(QStringLiteral("RBTapszer"));
    }
    m_gyTapRb2->addButton(m_gyRb, 0);
    m_gyTapRb2->addButton(m_tapRb, 1);
    m_gyRb->setChecked(true);
    radioRow->addWidget(m_gyRb);
    radioRow->addWidget(m_tapRb);

    // The buttons search m_leiras1, so they must be built after it.
    m_jumps = new JumpButtons(*m_options.jumps, m_leiras1, this);

    auto *leftPane = new QWidget(this);
    auto *left = new QVBoxLayout(leftPane);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(radios);
    left->addWidget(m_gyList2, 1);
    auto *rightPane = new QWidget(this);
    auto *right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_leiras1, 1);
    right->addWidget(m_jumps);
    auto *split = new SettingsSplitter(window ? QStringLiteral("Gylist") : QStringLiteral("TabLeir"), Qt::Horizontal,
                                       this);
    split->addWidget(leftPane);
    split->addWidget(rightPane);
    if (window) {
        m_ttNemKell = new QCheckBox(QString::fromUtf8("Törzskönyvből törölt kiszerlés nem kell"), this);
        m_ttNemKell->setObjectName(QStringLiteral("TTNemKell"));
        left->addWidget(m_ttNemKell);
        m_panel = new SameAtcPanel(
            m_ctx, [this] { return GyTapRb2() == 0 ? m_gyList2->itemIndex() : -1; }, this);
        split->addWidget(m_panel);
        ShowRpNoticeOnRightClick(m_leiras1);
        // Names, the description, and the panel with the rest, which a
        // line of cost and name wants.
        split->setDefaultSizes({250, 430});
    } else {
        // On the page the left pane is sized to fit the names; the window uses fixed default sizes
        // instead.
        split->fitPaneToItems(0, m_gyList2->list());
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    // The index passed by the signal is ignored; GyList2Change reads itemIndex itself.
    on(m_gyList2, &SimpleCombo::itemIndexChanged, this, [this](int) { GyList2Change(); });
    on(m_gyTapRb2, &QButtonGroup::idClicked, this, [this](int) { GyTapRb2Click(); });
    if (window) {
        on(m_ttNemKell, &QCheckBox::clicked, this, [this](bool) { TTNemKellClick(); });
        on(m_panel, &SameAtcPanel::describe, this, [this](int d) { Describe(d, true); });
    }
    // A helpContext of 0 installs no key.
    InstallHelpKey(this, m_ctx.nav, m_options.helpContext);
}

int LeirPage::GyTapRb2() const { return m_tapRb->isChecked() ? 1 : 0; }

void LeirPage::SetGyTapRb2(int item)
{
    // An unchanged choice returns here, so the refill in GyTapRb2Click does not run twice.
    if (item == GyTapRb2())
        return;
    // Checking a button from code does not emit idClicked, so the click handler is called
    // explicitly after it.
    GyTapRb2Button(item)->setChecked(true);
    GyTapRb2Click();
}

void LeirPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for runs FormShow; one the window system sends (such as a
    // restore) is skipped, and GylistLoaded makes the load happen once.
    if (m_options.drugListWindow && !event->spontaneous())
        guard([this] { FormShow(); });
}

void LeirPage::FormShow()
{
    if (GylistLoaded)
        return;
    const HourGlass busy;
    // The first load always starts on the drug list.
    m_gyRb->setChecked(true);
    // Read before the first description, which hides what the setting says.
    HideTT = ReadHideTTSetting();
    m_ttNemKell->setChecked(HideTT);
    StoreHideTTSetting(HideTT);   // the value just read: nothing to tell
    FillNames();
    GylistLoaded = true;
}

void LeirPage::FillNames()
{
    // SetGyTapItems takes 1 for drugs and 0 for nutrition products, the reverse of the radio
    // index.
    m_ctx.nav.SetGyTapItems(m_gyList2, GyTapRb2() == 0 ? 1 : 0);
    ChooseFirstName(m_gyList2);
}

void LeirPage::TTNemKellClick()
{
    HideTT = m_ttNemKell->isChecked();
    // A failed store keeps the new HideTT for this run and warns only once per page, through
    // m_toldNotStored.
    if (!StoreHideTTSetting(HideTT) && !m_toldNotStored) {
        m_toldNotStored = true;
        showMessage(text::cp("A beállítás nem menthető, mert a VM.INI nem írható: a program futásának végéig "
                             "érvényes."));
    }
}

void LeirPage::GyTapRb2Click()
{
    // The page only refills the names; it chooses none, so nothing is described until the user
    // picks.
    if (!m_options.drugListWindow) {
        m_ctx.nav.SetGyTapItems(m_gyList2, GyTapRb2() == 0 ? 1 : 0);
        return;
    }
    // Nutrition products have no panel; the first name of either list is
    // described at once.
    if (GyTapRb2() == 1) {
        // The panel and description are emptied first, so nothing of the last drug stays beside a
        // nutrition product.
        m_panel->Clear();
        m_leiras1->clear();
    }
    FillNames();
}

void LeirPage::GyList2Change()
{
    const int item = m_gyList2->itemIndex();
    // A cleared selection (-1) or a selection made by ShowProductForCaller renders nothing here.
    if (item < 0 || m_selectingForCaller)
        return;
    const bool tapszer = GyTapRb2() == 1;
    if (m_panel && tapszer)
        m_panel->Clear();
    // With DrugCount 500, nutrition item 3 is described as index 503.
    Describe(tapszer ? item + m_ctx.data.DrugCount() : item, true);
    // The bounds check keeps the DrugKeyTab lookup inside the table; the panel gets the key's
    // first eight characters.
    if (m_panel && !tapszer && static_cast<std::size_t>(item) < m_ctx.data.DrugKeyTab.size())
        m_panel->bFillSameAtc(m_ctx.data.DrugKeyTab[static_cast<std::size_t>(item)].substr(0, 8), 1);
}

void LeirPage::ShowDrugForCaller(int drugIdx) { ShowProductForCaller(drugIdx, 1); }

void LeirPage::ShowProductForCaller(int drugIdx, int kind)
{
    // Kind 1 (a drug) stands on radio item 0; any other kind on item 1.
    const int item = kind == 1 ? 0 : 1;
    if (GyTapRb2() != item)
        SetGyTapRb2(item);
    {
        // The description follows below, once; the selection alone renders nothing.
        const QScopedValueRollback<bool> quiet(m_selectingForCaller, true);
        // For a nutrition product the combined index goes back to a combo index: with DrugCount
        // 500, drugIdx 503 selects item 3.
        m_gyList2->setItemIndex(item == 0 ? drugIdx : drugIdx - m_ctx.data.DrugCount());
    }
    // clearFirst is false here, so the box is not cleared before this render.
    Describe(drugIdx, false);
}

void LeirPage::Describe(int drugIdx, bool clearFirst)
{
    // The Filling guard lives to the end of the method, so the box stays in that state for the
    // whole clear and render.
    const RichEdit::Filling hidden(*m_leiras1);
    if (clearFirst)
        m_leiras1->clear();
    ShowDrugDesc(m_ctx.data, drugIdx, *m_leiras1);
}

} // namespace vm
