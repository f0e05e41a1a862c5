/*
 * Shows the drugs that share a level of the chosen drug's ATC code. The top list holds the code's
 * levels, the radio buttons pick daily-cost or name order, and the tab list below holds the drugs
 * of one level; choosing a drug there emits describe with its index. bFillSameAtc with mode 1
 * rebuilds the level list from a code and lists the deepest level's drugs, while a level click
 * calls it with mode 0 and leaves the levels alone. Filling also writes the listed drugs into the
 * shared FoundList in display order, and list changes made by code run under signal blockers so no
 * handler fires.
 */
#include "pages/drugs/sameatc.h"

#include "core/description.h"
#include "core/drugrecord.h"
#include "core/globaldata.h"
#include "core/indexlist.h"
#include "core/paths.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/itemviews.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "pages/drugs/druglists.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vm {

int PriceCompare(std::string_view costA, std::string_view costB)
{
    // Three-way comparison of the leadingInt values; the stable sort in bFillSameAtc uses only the
    // < 0 answer.
    const int a = leadingInt(costA), b = leadingInt(costB);
    return a < b ? -1 : (a > b ? 1 : 0);
}

SameAtcPanel::SameAtcPanel(PageContext ctx, std::function<int()> chosenDrug, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_chosenDrug(std::move(chosenDrug))
{
    setObjectName(QStringLiteral("SameAtcPanel"));
    AzonAtc = new QListWidget(this);
    AzonAtc->setObjectName(QStringLiteral("AzonAtc"));
    NamePriceGroupBox = new QGroupBox(this);
    NamePriceGroupBox->setObjectName(QStringLiteral("NamePriceGroupBox"));
    PriceOrder = new QRadioButton(QString::fromUtf8("Ár szerint"), NamePriceGroupBox);
    PriceOrder->setObjectName(QStringLiteral("PriceOrder"));
    NameOrder = new QRadioButton(QString::fromUtf8("Név szerint rendezve"), NamePriceGroupBox);
    NameOrder->setObjectName(QStringLiteral("NameOrder"));
    PriceOrder->setChecked(true);
    auto *orders = new QHBoxLayout(NamePriceGroupBox);
    orders->setContentsMargins(4, 2, 4, 2);
    orders->addWidget(PriceOrder);
    orders->addWidget(NameOrder);
    orders->addStretch(1);
    AzonAtcNev = new TabListBox(this);
    AzonAtcNev->setObjectName(QStringLiteral("AzonAtcNev"));
    // The tab stop lines up drug names after the cost text that bFillSameAtc puts before a tab.
    AzonAtcNev->setTabWidth(24);

    // The five levels show whole, the drugs take the rest.
    AzonAtc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Five font lines, both frames and 12 pixels of slack.
    AzonAtc->setFixedHeight(AzonAtc->fontMetrics().height() * 5 + 2 * AzonAtc->frameWidth() + 12);
    showCutTextToolTips(AzonAtc);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AzonAtc);
    layout->addWidget(NamePriceGroupBox);
    layout->addWidget(AzonAtcNev, 1);

    // Selections made by code run nothing; a click or a key does.
    on(AzonAtc, &QListWidget::currentRowChanged, this, [this](int) { AzonAtcClick(); });
    on(PriceOrder, &QRadioButton::clicked, this, [this](bool) { PriceOrderClick(); });
    on(NameOrder, &QRadioButton::clicked, this, [this](bool) { NameOrderClick(); });
    on(AzonAtcNev, &QListWidget::currentRowChanged, this, [this](int) { AzonAtcNevClick(); });
}

void SameAtcPanel::Clear()
{
    // Blocked signals keep the clears from running the click handlers.
    const QSignalBlocker quietLevels(AzonAtc);
    const QSignalBlocker quietDrugs(AzonAtcNev);
    AzonAtc->clear();
    AzonAtcNev->clear();
}

int SameAtcPanel::LineDrug(int line) const { return FoundRowDrug(AzonAtcNev, line); }

// Each line of AzonAtc keeps the length of its node's code, so a table
// that lacks a level between two others still lists the level a line names.
void SameAtcPanel::AzonAtcClick()
{
    const int drug = m_chosenDrug();
    const QListWidgetItem *level = AzonAtc->currentItem();
    const GlobalData &g = m_ctx.data;
    // Nothing happens without a chosen drug, a current level or a key for the drug.
    if (drug < 0 || !level || static_cast<std::size_t>(drug) >= g.DrugKeyTab.size())
        return;
    // The stored length cuts the chosen drug's key to that level's code, e.g. 3 keeps its first
    // three characters; mode 0 keeps the level list as it is.
    const auto length = static_cast<std::size_t>(level->data(Qt::UserRole).toInt());
    bFillSameAtc(g.DrugKeyTab[static_cast<std::size_t>(drug)].substr(0, length), 0);
}

void SameAtcPanel::AzonAtcNevClick()
{
    const int line = AzonAtcNev->currentRow();
    // A cleared list reports row -1; nothing is described then.
    if (line < 0)
        return;
    emit describe(LineDrug(line));
}

std::string SameAtcPanel::GetDailyPrice(files::TextFile &nevpos, files::TextFile &gyful, int drugIdx,
                                        DamagedRecords &damaged) const
{
    std::string line, cost;
    const std::string *key = DrugKeyOf(m_ctx.data.DrugKeyTab, drugIdx);
    const RecordAt at = ReadDailyCostLine(nevpos, gyful, drugIdx, key, line);
    // A damaged record is only collected here; bFillSameAtc reports them all once after the list
    // is built. Any cost UnknownDailyCost rejects becomes kUnknownDailyCost.
    if (at == RecordAt::Found)
        cost = DailyCostPart(line, m_ctx.data.NapiKezTeljesFlag != 0);
    else if (at == RecordAt::Damaged)
        damaged.add(drugIdx, *key);
    return UnknownDailyCost(cost) ? std::string(kUnknownDailyCost) : cost;
}

void SameAtcPanel::bFillSameAtc(const std::string &codeArg, int mode)
{
    const GlobalData &g = m_ctx.data;
    // Without a chosen drug both lists are emptied and nothing is read.
    if (m_chosenDrug() < 0) {
        Clear();
        return;
    }
    std::string code = codeArg;
    CutTrimLine(code);
    // Never reads past the code table, whatever AtcCount says.
    const int atcCount = std::min(g.AtcCount, static_cast<int>(g.AtcCodeTab.size()));

    {
        files::TextFile levelNames(g.DataPath + "atcnren5.dat");
        // If the level names cannot be opened nothing changes, in either mode.
        if (!levelNames.isOpen())
            return;
        if (mode == 1) {
            // The table is sorted, so each level's own entry is the first
            // that matches the code on the level's length.
            const QSignalBlocker quiet(AzonAtc);
            AzonAtc->clear();
            AzonAtcCodeLen = 0;
            std::size_t k = 0;
            // k walks LevelLen, so there is at most one line per level; AzonAtcCodeLen ends as the
            // length of the last matched entry, and each line stores its own entry's length.
            for (int i = 0; i < atcCount && k < LevelLen.size(); ++i) {
                const std::string &entry = g.AtcCodeTab[static_cast<std::size_t>(i)];
                const std::size_t n = static_cast<std::size_t>(LevelLen[k]);
                if (entry.substr(0, n) == code.substr(0, n)) {
                    AzonAtcCodeLen = static_cast<int>(entry.size());
                    auto *line = new QListWidgetItem(text::fromCp1250(ReadCodeName(levelNames, i, false)), AzonAtc);
                    line->setData(Qt::UserRole, AzonAtcCodeLen);
                    ++k;
                }
            }
            // The deepest level is selected under the blocker, so AzonAtcClick does not start a
            // second fill.
            AzonAtc->setCurrentRow(AzonAtc->count() - 1);
        }
    }
    // In mode 1 this trims the code to the deepest listed level; with no level found
    // AzonAtcCodeLen stays 0 and the code becomes empty.
    if (code.size() > static_cast<std::size_t>(AzonAtcCodeLen))
        code.resize(static_cast<std::size_t>(AzonAtcCodeLen));
    const int node = g.AtcNodeOf(code);

    AtcListFiles f;
    if (!f.open(g.DataPath))
        return;
    // A code that names no node has no drugs either.
    long offset = 0;
    int count = 0;
    if (!ReadIndexRecord(f.indin, node, offset, count) || count <= 0) {
        messageBox(g.Msg(68), g.Msg(69), mb::IconInformation);
        return;
    }

    bool more = false;
    // One more than kMaxDrugs is asked for, so getting kMaxDrugs + 1 shows the level has more
    // drugs than may be listed.
    std::vector<int> drugs = ReadIndexList(f.indin, f.ind, node, kMaxDrugs + 1, &more);
    const bool tooMany = static_cast<int>(drugs.size()) > kMaxDrugs;
    // An index outside the name table names no drug.
    std::erase_if(drugs, [&g](int d) { return d < 0 || static_cast<std::size_t>(d) >= g.DrugNames.size(); });

    struct Line {
        std::string cost;
        int drug;
    };
    std::vector<Line> lines;
    lines.reserve(drugs.size());
    // Costs are read once per drug before sorting and only in price order; in name order the cost
    // stays empty and the index order is kept.
    const bool byPrice = PriceOrder->isChecked();
    DamagedRecords damaged;
    for (const int d : drugs)
        lines.push_back({byPrice ? GetDailyPrice(f.nevpos, f.gyful, d, damaged) : std::string(), d});
    if (byPrice) {
        // Drugs of equal cost keep the index file's order.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line &a, const Line &b) { return PriceCompare(a.cost, b.cost) < 0; });
        // Only price order cuts back to kMaxDrugs, after sorting, so the cheapest drugs are the
        // ones kept.
        if (tooMany && lines.size() > static_cast<std::size_t>(kMaxDrugs))
            lines.resize(static_cast<std::size_t>(kMaxDrugs));
    }

    std::vector<FoundEntry> &found = m_ctx.shared.FoundList;
    // FoundList grows to at least one past the lines and to FoundSize, never shrinks; entry k
    // holds the drug of line k.
    if (found.size() < lines.size() + 1)
        found.resize(std::max(lines.size() + 1, static_cast<std::size_t>(m_ctx.shared.FoundSize)));
    {
        const QSignalBlocker quiet(AzonAtcNev);
        AzonAtcNev->clear();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const Line &l = lines[k];
            std::string shown = g.DrugNames[static_cast<std::size_t>(l.drug)];
            if (byPrice)
                shown = (l.cost == kUnknownDailyCost ? text::cp(kUnknownDailyCostShown) : l.cost) + "\t" + shown;
            AddFoundRow(AzonAtcNev, text::fromCp1250(shown), l.drug);
            found[k] = FoundEntry{l.drug, 0};
        }
    }
    // Damaged records are reported once, after the list is filled, before the too-many notice.
    damaged.tell();
    if (tooMany)
        messageBox(g.Msg(72), g.Msg(69), mb::IconInformation);
}

} // namespace vm
