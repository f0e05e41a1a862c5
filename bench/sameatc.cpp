// The same-ATC panel of the drug-list window on the full-size database: the
// largest ATC node listed in price order (a daily cost read for each of at
// most 601 drugs, sorted, listed), as a click on that level does; and the
// same node in name order, which reads no drug record. Each iteration is
// one listing, repainted; the counters give the node's drugs and the lines.
//
//   cmake --build build --target bench && build/bin/sameatc

#include "bench/benchsupport.h"
#include "core/description.h"
#include "core/globaldata.h"
#include "platform/tablistbox.h"
#include "pages/drugs/sameatc.h"

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>

namespace {

using vmbench::Data;

struct Fixture {
    vm::SharedState shared;
    vmbench::BenchNav nav;
    int drug = -1;          // a drug of the largest node
    std::unique_ptr<vm::SameAtcPanel> panel;
    int level = -1;         // the largest node's line of AzonAtc
    int largestCount = 0;
};

std::unique_ptr<Fixture> fix;

Fixture *Fix()
{
    if (fix)
        return fix.get();
    if (!vmbench::DataLoaded())
        return nullptr;
    const vm::GlobalData &g = Data();
    auto f = std::make_unique<Fixture>();

    // The node with the most drugs.
    const std::vector<int> counts = vmbench::AtcNodeCounts();
    const auto most = std::max_element(counts.begin(), counts.end());
    if (most == counts.end())
        return nullptr;
    f->largestCount = *most;
    const std::string &largest = g.AtcCodeTab[static_cast<std::size_t>(most - counts.begin())];
    for (int d = 0; d < g.DrugCount() && f->drug < 0; ++d)
        if (g.DrugKeyTab[static_cast<std::size_t>(d)].starts_with(largest))
            f->drug = d;
    if (f->drug < 0)
        return nullptr;
    for (std::size_t k = 0; k < vm::LevelLen.size(); ++k)
        if (static_cast<std::size_t>(vm::LevelLen[k]) == largest.size())
            f->level = static_cast<int>(k);

    Fixture *raw = f.get();
    f->panel = std::make_unique<vm::SameAtcPanel>(vm::PageContext{Data(), f->shared, f->nav},
                                                  [raw] { return raw->drug; });
    f->panel->resize(320, 700);
    f->panel->show();
    // The drug's levels, as its choice in the name list lists them.
    f->panel->bFillSameAtc(g.DrugKeyTab[static_cast<std::size_t>(f->drug)].substr(0, 8), 1);
    const QSignalBlocker quiet(f->panel->AzonAtc);
    f->panel->AzonAtc->setCurrentRow(f->level);
    fix = std::move(f);
    return fix.get();
}

void List(benchmark::State &state, bool byPrice)
{
    Fixture *f = Fix();
    if (!f || f->level < 0) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    (byPrice ? f->panel->PriceOrder : f->panel->NameOrder)->setChecked(true);
    for (auto _ : state) {
        f->panel->AzonAtcClick();
        QApplication::processEvents();   // the repaint of the list
    }
    state.counters["drugs_in_node"] = f->largestCount;
    state.counters["lines"] = f->panel->AzonAtcNev->count();
}

void BM_LargestNodeByPrice(benchmark::State &state) { List(state, true); }
void BM_LargestNodeByName(benchmark::State &state) { List(state, false); }

BENCHMARK(BM_LargestNodeByPrice)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargestNodeByName)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return vmbench::runPages(argc, argv, [] { fix.reset(); });
}
