// The reference pages' searches on the full-size database, through the
// pages' own buttons: the BNO table's search with its hits listed (every
// node of the whole tree tested, each hit a list line), and the medical
// aids' name search over every aid. Each iteration is one click, its list
// repainted; the aggregates give its median.
//
//   cmake --build build --target bench && build/bin/refsearch

#include "bench/benchsupport.h"
#include "platform/radiogroup.h"
#include "platform/tablistbox.h"
#include "pages/reference/bnotab.h"
#include "pages/pagecontext.h"
#include "pages/reference/segedeszkoz.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using vmbench::Data;

struct Fixture {
    vm::SharedState shared;
    vmbench::BenchNav nav;
    std::unique_ptr<vm::BnoPage> bno;
    std::unique_ptr<vm::SePage> se;
};

std::unique_ptr<Fixture> fix;

Fixture *Fix()
{
    if (fix)
        return fix.get();
    if (!vmbench::DataLoaded())
        return nullptr;
    fix = std::make_unique<Fixture>();
    const vm::PageContext ctx{Data(), fix->shared, fix->nav};
    fix->bno = std::make_unique<vm::BnoPage>(ctx);
    fix->bno->resize(1024, 768);
    fix->bno->show();   // the first show reads the tree
    fix->se = std::make_unique<vm::SePage>(ctx);
    fix->se->resize(1024, 768);
    fix->se->show();    // the first show reads the groups and the name lists
    return fix.get();
}

int CountNodes(const QTreeWidget *tree)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        ++n;
    return n;
}

// A word of many BNO descriptions: about one node in twelve is a hit.
void BM_BnoListSearch(benchmark::State &state)
{
    Fixture *fix = Fix();
    if (!fix) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    vm::BnoPage &p = *fix->bno;
    p.FabaListaba2->setItemIndex(1);   // "Listában felsorolva"
    p.BnoEdt2->setText(QString::fromUtf8("daganata"));
    for (auto _ : state) {
        p.BnoTree2Keres->click();
        QApplication::processEvents();
    }
    state.counters["nodes"] = CountNodes(p.BnoTree2);
    state.counters["hits"] = p.FoundBnoLst->count();
}

// A word of many aid names: about one aid in twelve is a hit.
void BM_SeNameSearch(benchmark::State &state)
{
    Fixture *fix = Fix();
    if (!fix) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    vm::SePage &p = *fix->se;
    p.SeEdt->setText(QString::fromUtf8("betét"));
    for (auto _ : state) {
        p.SeNevKeres->click();
        QApplication::processEvents();
    }
    state.counters["aids"] = static_cast<double>(p.SeNevList.size());
    state.counters["hits"] = p.FoundSeLst->count();
}

BENCHMARK(BM_BnoListSearch)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeNameSearch)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return vmbench::runPages(argc, argv, [] { fix.reset(); });
}
