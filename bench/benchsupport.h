#pragma once
// What every benchmark program sets up around its benchmarks: Qt on the
// offscreen platform, the "C" numeric locale, dialogs that only record,
// and the tables of the full-size database.

#include "core/globaldata.h"
#include "core/indexlist.h"
#include "core/loader.h"
#include "core/regdefaults.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/pagecontext.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace vmbench {

// Makes the full-size database the current directory; false when it has
// not been written (cmake --build build --target bench_data).
inline bool enterDataDir()
{
    return ::chdir(VM_BENCH_DATA_DIR) == 0 && vm::files::exists("inf.dat");
}

// The full-size database's tables, as the programs hold them.
inline vm::GlobalData &Data()
{
    static vm::GlobalData data;
    return data;
}

inline bool DataLoaded()
{
    return Data().NameCount > 0 && Data().stop == vm::LoadStop::None;
}

// Runs the registered benchmarks inside a QApplication; before() runs
// first (e.g. to load the tables), after() while the application still
// exists (to free widgets).
template <typename Before, typename After>
int run(int argc, char **argv, Before before, After after)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);   // the hourglass is Qt's override cursor
    std::setlocale(LC_NUMERIC, "C");
    vm::setDialogs(std::make_unique<vm::RecordingDialogs>());
    before();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    after();
    return 0;
}

template <typename Before>
int run(int argc, char **argv, Before before)
{
    return run(argc, argv, before, [] {});
}

inline int run(int argc, char **argv)
{
    return run(argc, argv, [] {});
}

// Runs the benchmarks of pages on the full-size database: its tables
// loaded, and the settings the pages keep (column widths, splitter
// positions) in a store of our own, not the user's. after() as for run().
template <typename After>
int runPages(int argc, char **argv, After after)
{
    QTemporaryDir store;
    return run(
        argc, argv,
        [&] {
            vm::Registry::setStoreDirectory(store.path().toStdString());
            vm::InitRegDefaults();
            if (enterDataDir())
                vm::LoadGlobalData(Data());
        },
        after);
}

// The number of drugs of every ATC node, from the index file the lists
// read (0 for a record that cannot be read).
inline std::vector<int> AtcNodeCounts()
{
    const vm::GlobalData &g = Data();
    vm::files::TextFile indin(g.DataPath + "atcindin.dat");
    std::vector<int> counts(static_cast<std::size_t>(std::max(g.AtcCount, 0)), 0);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        long offset = 0;
        if (!vm::ReadIndexRecord(indin, static_cast<int>(i), offset, counts[i]))
            counts[i] = 0;
    }
    return counts;
}

// Only what a page asks of the window around it: the master lists of the
// drug and nutrition-product names; page moves do nothing.
class BenchNav : public vm::Navigator {
public:
    void GoToLeirTab(int, QWidget *) override {}
    void GoToRpTab(QWidget *) override {}
    QWidget *CallerTab() const override { return nullptr; }
    void SetGyTapItems(vm::SimpleCombo *target, int kind) override
    {
        const vm::GlobalData &g = Data();
        QStringList names;
        const int first = kind == 1 ? 0 : g.DrugCount();
        const int count = kind == 1 ? g.DrugCount() : g.TapCount;
        for (int i = first; i < first + count && i < static_cast<int>(g.DrugNames.size()); ++i)
            names << vm::text::fromCp1250(g.DrugNames[static_cast<std::size_t>(i)]);
        target->setItems(names);
    }
};

} // namespace vmbench
