// The interaction check on the full-size database, through the interaction
// page's own buttons: 20 taken drugs (from 20 ATC groups across the
// table) with 20 contraindications selected, every message box answered
// by the recording dialogs; the search for drugs that fit beside them in
// the largest ATC node, and in the largest node where some do fit (its
// rows listed); and the listing of the largest node that fits the list
// whole. Each iteration is one click, its result page laid out; the
// aggregates give its median. A search that lists no row says why in its
// label: the message that ended it.
//
//   cmake --build build --target bench && build/bin/khcheck

#include "bench/benchsupport.h"
#include "core/globaldata.h"
#include "core/indexlist.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/check/kolcsonhatas.h"
#include "pages/pagecontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QStringList>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using vmbench::Data;

struct Fixture {
    vm::SharedState shared;
    vmbench::BenchNav nav;
    std::unique_ptr<vm::KhPage> page;
    int largestNode = -1;
    int largestCount = 0;
    int listedNode = -1;   // the largest node with fewer than 1200 drugs: all of them listed
    int listedCount = 0;
    int fittingNode = -1;  // the largest node where some drugs fit beside the taken ones
    int fittingCount = 0;
};

std::unique_ptr<Fixture> fix;

Fixture *Fix()
{
    if (fix)
        return fix.get();
    if (!vmbench::DataLoaded())
        return nullptr;
    const vm::GlobalData &g = Data();
    fix = std::make_unique<Fixture>();
    fix->page = std::make_unique<vm::KhPage>(vm::PageContext{Data(), fix->shared, fix->nav});
    fix->page->resize(1280, 900);
    fix->page->show();   // the first show: names and both trees

    // 20 drugs of 20 different substances spread over the table.
    std::string lastCode;
    for (int d = 0; d < g.DrugCount() && fix->shared.TakenDrugs.size() < 20; d += g.DrugCount() / 40) {
        const std::string code = g.DrugKeyTab[static_cast<std::size_t>(d)].substr(0, 8);
        if (code != lastCode)
            fix->shared.AddTakenDrug(d);
        lastCode = code;
    }
    for (int e = 0; e < 20 && e < g.EllCodeCount; ++e)
        fix->shared.SelectedEll.push_back(e);

    const std::vector<int> counts = vmbench::AtcNodeCounts();
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
        const int count = counts[static_cast<std::size_t>(i)];
        if (count > fix->largestCount) {
            fix->largestCount = count;
            fix->largestNode = i;
        }
        if (count < fix->shared.FoundLimit() && count > fix->listedCount) {
            fix->listedCount = count;
            fix->listedNode = i;
        }
    }
    return fix.get();
}

vm::RecordingDialogs &Recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

// Why a search listed no row: the message that ended it.
std::string WhyNoRow()
{
    const vm::GlobalData &g = Data();
    const QStringList shown = Recorded().texts();
    const std::pair<int, const char *> ends[] = {
        {68, "the node holds no drug (message 68)"},
        {70, "an over-long code in a candidate's record (message 70)"},
        {72, "1200 drugs fit, more than the list takes (message 72)"},
        {74, "every drug of the node is avoided or contraindicated beside the taken drugs (message 74)"},
    };
    for (const auto &[msg, why] : ends)
        if (shown.contains(vm::text::fromCp1250(g.Msg(msg))))
            return why;
    return "no message said why";
}

void SelectNode(vm::KhPage &page, int node)
{
    vm::treetext::selectNode(page.AtcTreeKh, vm::treetext::nodeAt(page.AtcTreeKh, node));
}

// The largest node (of those the size of whose drug list allows rows at
// all, below 1200) where the search beside the taken drugs lists rows.
void FindFittingNode(Fixture &f)
{
    std::vector<std::pair<int, int>> nodes;   // drugs, node
    vm::files::TextFile indin(Data().DataPath + "atcindin.dat");
    for (int i = 0; i < Data().AtcCount; ++i) {
        long offset = 0;
        int count = 0;
        if (vm::ReadIndexRecord(indin, i, offset, count) && count > 0 && count < f.shared.FoundLimit())
            nodes.emplace_back(count, i);
    }
    std::sort(nodes.begin(), nodes.end(), std::greater<>());
    for (const auto &[count, node] : nodes) {
        SelectNode(*f.page, node);
        Recorded().clear();
        f.page->ATCKeresClick();
        if (f.page->KhGyList->count() > 0) {
            f.fittingNode = node;
            f.fittingCount = count;
            return;
        }
    }
}

void BM_Check20Drugs(benchmark::State &state)
{
    Fixture *f = Fix();
    if (!f) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    std::size_t boxes = 0;
    for (auto _ : state) {
        Recorded().clear();
        f->page->EllenorizClick();
        QApplication::processEvents();   // the result page laid out
        boxes = Recorded().shown.size();
    }
    state.counters["taken"] = static_cast<double>(f->shared.TakenDrugs.size());
    state.counters["contraindications"] = static_cast<double>(f->shared.SelectedEll.size());
    state.counters["boxes"] = static_cast<double>(boxes);
}

// Every drug of the largest node is decided beside the taken drugs.
void BM_SearchLargestAtcNode(benchmark::State &state)
{
    Fixture *f = Fix();
    if (!f || f->largestNode < 0) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    SelectNode(*f->page, f->largestNode);
    for (auto _ : state) {
        Recorded().clear();
        f->page->ATCKeresClick();
        QApplication::processEvents();
    }
    const int rows = f->page->KhGyList->count();
    state.counters["drugs_in_node"] = f->largestCount;
    state.counters["rows"] = rows;
    if (rows == 0)
        state.SetLabel("no row: " + WhyNoRow());
}

// The largest search beside the taken drugs that lists rows: the rows
// built, costed, sorted and listed as well as the drugs decided.
void BM_SearchListingRows(benchmark::State &state)
{
    Fixture *f = Fix();
    if (!f) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    if (f->fittingNode < 0)
        FindFittingNode(*f);
    if (f->fittingNode < 0) {
        state.SkipWithError("in no node does any drug fit beside the taken drugs");
        return;
    }
    SelectNode(*f->page, f->fittingNode);
    for (auto _ : state) {
        Recorded().clear();
        f->page->ATCKeresClick();
        QApplication::processEvents();
    }
    state.counters["drugs_in_node"] = f->fittingCount;
    state.counters["rows"] = f->page->KhGyList->count();
}

// Without taken drugs every drug of the node is kept: the rows, their
// costs and public-care marks, the sort and the list.
void BM_ListLargestNodeUnder1200(benchmark::State &state)
{
    Fixture *f = Fix();
    if (!f || f->listedNode < 0) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    vm::SharedState alone;
    vm::KhPage page(vm::PageContext{Data(), alone, f->nav});
    page.resize(1280, 900);
    page.show();
    page.KgyJelolve->setChecked(true);
    SelectNode(page, f->listedNode);
    for (auto _ : state) {
        page.ATCKeresClick();
        QApplication::processEvents();
    }
    state.counters["drugs_in_node"] = f->listedCount;
    state.counters["rows"] = page.KhGyList->count();
}

BENCHMARK(BM_Check20Drugs)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchLargestAtcNode)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SearchListingRows)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ListLargestNodeUnder1200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return vmbench::run(
        argc, argv,
        [] {
            if (vmbench::enterDataDir())
                vm::LoadGlobalData(Data());
        },
        [] { fix.reset(); });
}
