// Drug descriptions on the full-size database: every product rendered into
// a rich edit (as the description page does), and, for comparison, every
// product's record only read. The counters give the time per product:
// median, 90th percentile, worst and mean over all products of one pass.
//
//   cmake --build build --target bench && build/bin/description

#include "bench/benchsupport.h"
#include "core/description.h"
#include "core/drugrecord.h"
#include "core/globaldata.h"
#include "core/loader.h"
#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using vmbench::Data;
using vmbench::DataLoaded;

// A sink that keeps nothing: the formatter's own cost.
class NullSink : public vm::RichTextSink {
public:
    void clear() override {}
    void setFontName(const std::string &) override {}
    void setBold(bool) override {}
    void setItalic(bool) override {}
    void setUnderline(bool) override {}
    void setColor(const QColor &) override {}
    void setHeight(int) override {}
    void addLine(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    std::string text() const override { return {}; }
    void setCaret(int) override {}
    void setParentText(const std::string &) override {}
};

// Times fn(drugIdx) for every product and sets the per-product counters.
template <typename Fn>
void TimeEveryProduct(benchmark::State &state, Fn fn)
{
    if (!DataLoaded()) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    const int count = Data().NameCount;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(count));
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            fn(i);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (const double us : micros)
        sum += us;
    state.counters["products"] = count;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["max_us"] = micros.back();
    state.counters["mean_us"] = sum / static_cast<double>(micros.size());
}

void BM_DescribeIntoRichEdit(benchmark::State &state)
{
    vm::RichEdit box;
    box.resize(600, 800);
    TimeEveryProduct(state, [&box](int i) {
        vm::RichEdit::Filling filling(box);
        if (vm::ShowDrugDesc(Data(), i, box) != 0)
            std::abort();
    });
}

void BM_DescribeIntoNullSink(benchmark::State &state)
{
    NullSink sink;
    TimeEveryProduct(state, [&sink](int i) {
        if (vm::ShowDrugDesc(Data(), i, sink) != 0)
            std::abort();
    });
}

// Opens the description files and reads the record to its end.
void BM_ReadRecordOnly(benchmark::State &state)
{
    std::string line;
    TimeEveryProduct(state, [&line](int i) {
        vm::DrugFiles files;
        if (vm::OpenDrugFiles(files, Data().DataPath, i) != 0)
            std::abort();
        while (vm::ReadGyLine(line, files.gy) && !vm::Contains(line, vm::gytag::Nev))
            benchmark::DoNotOptimize(line.data());
        vm::CloseDrugFiles(files);
    });
}

BENCHMARK(BM_DescribeIntoRichEdit)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DescribeIntoNullSink)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRecordOnly)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return vmbench::run(argc, argv, [] {
        if (vmbench::enterDataDir())
            vm::LoadGlobalData(Data());
    });
}
