// The detailed drug list on the full-size database: the largest ATC node
// listed into the page's list widget, as a tree double click does (1201
// drugs at the most), and the choice of a drug of the largest substance
// node (the listing, the tree following it, the drug's row selected). Each
// iteration is one listing, repainted; the aggregates give its median.
//
//   cmake --build build --target bench && build/bin/reflist

#include "bench/benchsupport.h"
#include "core/globaldata.h"
#include "core/loader.h"
#include "core/regdefaults.h"
#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/pagecontext.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using vmbench::Data;

struct Fixture {
    vm::SharedState shared;
    vmbench::BenchNav nav;
    std::unique_ptr<vm::RefListPage> page;
    std::string largestCode;   // the ATC node with the most drugs
    int largestCount = 0;
    int drugInLargest = -1;    // a drug of the largest substance node
};

// Made on first use; gone before the application object is.
std::unique_ptr<Fixture> fix;

Fixture *Fix()
{
    if (fix)
        return fix.get();
    const vm::GlobalData &g = Data();
    if (g.NameCount == 0 || g.stop != vm::LoadStop::None)
        return nullptr;
    fix = std::make_unique<Fixture>();
    fix->page = std::make_unique<vm::RefListPage>(vm::PageContext{Data(), fix->shared, fix->nav});
    fix->page->resize(1280, 900);
    fix->page->show();   // the first show: names, widths, the tree

    // The largest node, and the largest substance node (a full code), from
    // the index file the page reads.
    std::string largestSubstance;
    int largestSubstanceCount = 0;
    const std::vector<int> counts = vmbench::AtcNodeCounts();
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
        const int count = counts[static_cast<std::size_t>(i)];
        const std::string &code = g.AtcCodeTab[static_cast<std::size_t>(i)];
        if (count > fix->largestCount) {
            fix->largestCount = count;
            fix->largestCode = code;
        }
        if (code.size() == 8 && count > largestSubstanceCount) {
            largestSubstanceCount = count;
            largestSubstance = code;
        }
    }
    for (int d = 0; d < g.DrugCount(); ++d) {
        if (g.DrugKeyTab[static_cast<std::size_t>(d)].substr(0, 8) == largestSubstance) {
            fix->drugInLargest = d;
            break;
        }
    }
    return fix.get();
}

void Report(benchmark::State &state, const Fixture &fix)
{
    state.counters["drugs_in_node"] = fix.largestCount;
    state.counters["rows"] = fix.page->RefLst->refModel()->rowCount();
}

void BM_ListLargestNode(benchmark::State &state)
{
    Fixture *fix = Fix();
    if (!fix || fix->largestCode.empty()) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    for (auto _ : state) {
        fix->page->ResetLastFixVars();
        fix->page->bFillSameAtc(fix->largestCode, 1);
        QApplication::processEvents();   // the repaint of the list
    }
    Report(state, *fix);
}

void BM_ChooseDrugOfLargestSubstance(benchmark::State &state)
{
    Fixture *fix = Fix();
    if (!fix || fix->drugInLargest < 0) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    for (auto _ : state) {
        fix->page->Gylist->setItemIndex(fix->drugInLargest);   // runs GylistClick
        QApplication::processEvents();
    }
    state.counters["rows"] = fix->page->RefLst->refModel()->rowCount();
}

BENCHMARK(BM_ListLargestNode)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChooseDrugOfLargestSubstance)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return vmbench::runPages(argc, argv, [] { fix.reset(); });
}
