// The prescription page on a patient file of 50 MB (a practice system that
// never takes the items over): the patient read of "Beteget újraolvas"
// and the save of one item, beside the floor of each, reading the file
// whole and replacing it whole.
//
//   cmake --build build --target bench && build/bin/patientfile

#include "bench/benchsupport.h"
#include "core/paths.h"
#include "pages/rp/rp.h"
#include "pages/rp/rpitem.h"
#include "pages/rp/rprecord.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using vmbench::Data;

constexpr std::size_t kFileBytes = std::size_t(50) << 20;
const std::string kRecord =
    vm::text::cp("RAMIPRIL-PANNON 5 MG TABLETTA;2;Tabl.Orig No.;Normatív;Helyettesíthető;D.S.: naponta 1 tablettát;"
                 "I10H0;00123;200100226;ALT;;~");

// A data directory of its own (the full-size database's prescription
// files, VM.INI naming the patient file) and the 50 MB patient file.
struct Fixture {
    QTemporaryDir dir;
    vm::GlobalData data;
    vm::SharedState shared;
    vmbench::BenchNav nav;
    std::unique_ptr<vm::RpPage> page;
    std::string patient;
    std::string bytes;

    Fixture()
    {
        const std::string d = dir.path().toStdString();
        for (const char *name : {"tamttt.dat", "szvhr.dat", "DsListT.txt"})
            std::filesystem::create_symlink(std::string(VM_BENCH_DATA_DIR) + "/" + name, d + "/" + name);
        vm::files::replaceFile(d + "/VM.INI", "[Velmora Beallitasok]\r\nBetegAdatokIniPath=beteg.ini\r\n");
        std::string items;
        while (items.size() < kFileBytes)
            items += kRecord;
        bytes = vm::text::cp("[BetegAdatok]\r\nBeteg neve=Kovács Mária\r\nBeteg TAJ=123456788\r\n"
                             "OrvosNeve=Dr. Szilágyi Péter\r\nFelirt gyogyszerek=")
                + items + "\r\nAllando gyogyszerek=~A;1;No.;Normatív;;D.S.:;I10H0;200100226;\r\n";
        patient = d + "/beteg.ini";
        vm::files::replaceFile(patient, bytes);
        data = Data();
        data.DataPath = d + "/";
        page = std::make_unique<vm::RpPage>(vm::PageContext{data, shared, nav});
        page->TabRpShow();
    }
};

std::unique_ptr<Fixture> fix;

// The fixture, or nullptr with the benchmark skipped.
Fixture *Fix(benchmark::State &state)
{
    if (!fix && vmbench::DataLoaded())
        fix = std::make_unique<Fixture>();
    if (!fix)
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
    return fix.get();
}

void BM_PatientRead(benchmark::State &state)
{
    Fixture *f = Fix(state);
    if (!f)
        return;
    for (auto _ : state)
        f->page->ReloadBaClick();
    state.SetBytesProcessed(static_cast<int64_t>(f->bytes.size()) * state.iterations());
}

void BM_ReadTheFileWhole(benchmark::State &state)
{
    Fixture *f = Fix(state);
    if (!f)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(vm::files::readAll(f->patient));
    state.SetBytesProcessed(static_cast<int64_t>(f->bytes.size()) * state.iterations());
}

// One record appended, the file put back as it was after each.
void BM_SaveOneItem(benchmark::State &state)
{
    Fixture *f = Fix(state);
    if (!f)
        return;
    const vm::PatientStamp stamp = vm::PatientStampOf(f->patient);
    for (auto _ : state) {
        if (vm::AppendFelirtGy(f->patient, kRecord, stamp) != vm::AppendResult::Written)
            state.SkipWithError("the save was refused");
        state.PauseTiming();
        vm::files::replaceFile(f->patient, f->bytes);
        state.ResumeTiming();
    }
}

void BM_ReplaceTheFileWhole(benchmark::State &state)
{
    Fixture *f = Fix(state);
    if (!f)
        return;
    for (auto _ : state)
        vm::files::replaceFile(f->patient, f->bytes);
}

BENCHMARK(BM_PatientRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadTheFileWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveOneItem)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceTheFileWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return vmbench::runPages(argc, argv, [] { fix.reset(); });
}
