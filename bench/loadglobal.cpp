// Start-up load of the global tables on the full-size database, beside the
// time it takes merely to read the same files (the floor any loader has).
#include "bench/benchsupport.h"
#include "core/loader.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/recordingdialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

const char *const kStartupFiles[] = {"NICHE.DAT", "MSG.DAT", "VM.INI", "inf.dat", "KOD.DAT",
                                     "xd.dat",    "x.dat",   "nevrend.dat"};

bool enterDataDir(benchmark::State &state)
{
    if (!vmbench::enterDataDir()) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return false;
    }
    return true;
}

void BM_LoadGlobalData(benchmark::State &state)
{
    if (!enterDataDir(state))
        return;
    int names = 0;
    for (auto _ : state) {
        // The programs load once and keep the tables: freeing them is not timed.
        auto g = std::make_unique<vm::GlobalData>();
        if (vm::LoadGlobalData(*g) != vm::LoadStop::None) {
            state.SkipWithError(("the loader stopped: " + g->stopMessage).c_str());
            return;
        }
        benchmark::DoNotOptimize(g->DrugNames.data());
        names = g->NameCount;
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["names"] = names;
}
BENCHMARK(BM_LoadGlobalData)->Unit(benchmark::kMicrosecond);

// Open, read to the end and close each start-up file, nothing more.
void BM_RawReadStartupFiles(benchmark::State &state)
{
    if (!enterDataDir(state))
        return;
    std::vector<std::string> paths;
    for (const char *name : kStartupFiles)
        paths.push_back(vm::files::resolve(name));
    std::vector<char> buf(1 << 16);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string &path : paths) {
            std::FILE *f = std::fopen(path.c_str(), "rb");
            if (!f)
                continue;
            std::size_t n;
            while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
                bytes += n;
            std::fclose(f);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_RawReadStartupFiles)->Unit(benchmark::kMicrosecond);

// The same files read line by line through a 255-byte buffer, the way a
// loader of text lines has to, still without keeping anything.
void BM_LineReadStartupFiles(benchmark::State &state)
{
    if (!enterDataDir(state))
        return;
    std::size_t bytes = 0;
    std::string line;
    for (auto _ : state) {
        bytes = 0;
        for (const char *name : kStartupFiles) {
            vm::files::TextFile file(name);
            while (file.gets(line, 255))
                bytes += line.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_LineReadStartupFiles)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return vmbench::run(argc, argv);
}
