// Drug descriptions on the full-size database. On screen: a product
// rendered into a shown rich edit, as the description page does it, laid
// out whole and painted, beside Qt laying out and painting the very same
// document in a plain QTextEdit of the same size (the floor any rich edit
// has); every tenth product and the twenty longest descriptions. For
// comparison, every product's description formatted into a sink that keeps
// nothing, and every product's record only read. The counters give the
// time per product: median, 90th percentile, worst and mean.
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
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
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

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Lays view's document out whole (a text edit lays out only what shows,
// the rest a piece at a time later) and paints what shows.
void LayOutAndPaint(QTextEdit &view)
{
    benchmark::DoNotOptimize(view.document()->size());
    view.viewport()->repaint();
}

// The products measured on screen: every tenth, and the twenty with the
// longest descriptions (by the paragraphs they fill).
std::vector<int> OnScreenProducts(vm::RichEdit &box)
{
    std::vector<std::pair<int, int>> longest;
    std::vector<int> products;
    for (int i = 0; i < Data().NameCount; ++i) {
        if (i % 10 == 0)
            products.push_back(i);
        vm::RichEdit::Filling filling(box);
        box.clear();
        vm::ShowDrugDesc(Data(), i, box);
        longest.emplace_back(box.document()->blockCount(), i);
    }
    std::partial_sort(longest.begin(), longest.begin() + std::min<std::size_t>(20, longest.size()), longest.end(),
                      std::greater<>());
    for (std::size_t k = 0; k < 20 && k < longest.size(); ++k)
        if (longest[k].second % 10 != 0)
            products.push_back(longest[k].second);
    return products;
}

void BM_DescribeOnScreen(benchmark::State &state)
{
    if (!DataLoaded()) {
        state.SkipWithError("no full-size database: cmake --build build --target bench_data");
        return;
    }
    vm::RichEdit box;       // as the description page's Leiras1
    QTextEdit qt;           // Qt alone, with the same document
    for (QTextEdit *view : {static_cast<QTextEdit *>(&box), &qt}) {
        view->resize(600, 800);
        view->setReadOnly(true);
        view->show();
    }
    QApplication::processEvents();
    const std::vector<int> products = OnScreenProducts(box);
    std::vector<double> ours, bare;
    double largestOurs = 0, largestBare = 0;
    int largestBlocks = 0;
    for (auto _ : state) {
        ours.clear();
        bare.clear();
        for (const int i : products) {
            auto start = std::chrono::steady_clock::now();
            {
                vm::RichEdit::Filling filling(box);
                box.clear();
                if (vm::ShowDrugDesc(Data(), i, box) != 0)
                    std::abort();
            }
            LayOutAndPaint(box);
            ours.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());

            // The same document, already made, given to Qt to lay out and paint.
            std::unique_ptr<QTextDocument> doc(box.document()->clone());
            start = std::chrono::steady_clock::now();
            qt.setDocument(doc.get());
            LayOutAndPaint(qt);
            bare.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            qt.setDocument(nullptr);

            if (box.document()->blockCount() > largestBlocks) {
                largestBlocks = box.document()->blockCount();
                largestOurs = ours.back();
                largestBare = bare.back();
            }
        }
        QApplication::processEvents();
    }
    state.counters["products"] = static_cast<double>(products.size());
    state.counters["median_us"] = Percentile(ours, 0.5);
    state.counters["p90_us"] = Percentile(ours, 0.9);
    state.counters["max_us"] = Percentile(ours, 1.0);
    state.counters["qt_median_us"] = Percentile(bare, 0.5);
    state.counters["qt_p90_us"] = Percentile(bare, 0.9);
    state.counters["qt_max_us"] = Percentile(bare, 1.0);
    // The longest description: ours against Qt's layout of it.
    state.counters["largest_paragraphs"] = largestBlocks;
    state.counters["largest_us"] = largestOurs;
    state.counters["largest_qt_us"] = largestBare;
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
        if (vm::OpenDrugFiles(files, Data().DataPath, i, vm::DrugKeyOf(Data().DrugKeyTab, i)) != 0)
            std::abort();
        while (vm::ReadGyLine(line, files.gy) && !vm::Contains(line, vm::gytag::Nev))
            benchmark::DoNotOptimize(line.data());
        vm::CloseDrugFiles(files);
    });
}

BENCHMARK(BM_DescribeOnScreen)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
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
