// The interaction check on the full-size database, through the interaction
// page's own buttons: 20 taken drugs (from 20 ATC groups across the
// table) with 20 contraindications selected, every message box answered
// by the recording dialogs; the search for drugs that fit beside them in
// the largest ATC node; and the listing of the largest node that fits the
// list whole. Each iteration is one click, its result page laid out; the
// aggregates give its median.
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
#include <memory>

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
        if (count < vm::KhChecker::kMaxKept && count > fix->listedCount) {
            fix->listedCount = count;
            fix->listedNode = i;
        }
    }
    return fix.get();
}

vm::RecordingDialogs &Recorded() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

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

void BM_SearchLargestAtcNode(benchmark::State &state)
{
    Fixture *f = Fix();
    if (!f || f->largestNode < 0) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    vm::treetext::selectNode(f->page->AtcTreeKh, vm::treetext::nodeAt(f->page->AtcTreeKh, f->largestNode));
    for (auto _ : state) {
        Recorded().clear();
        f->page->ATCKeresClick();
        QApplication::processEvents();
    }
    state.counters["drugs_in_node"] = f->largestCount;
    state.counters["rows"] = f->page->KhGyList->count();
    // 1 when the search stopped at 1200 drugs that fit (message 72).
    state.counters["limit"] = Recorded().texts().contains(vm::text::fromCp1250(Data().Msg(72))) ? 1 : 0;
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
    vm::treetext::selectNode(page.AtcTreeKh, vm::treetext::nodeAt(page.AtcTreeKh, f->listedNode));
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
