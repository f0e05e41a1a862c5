// One prescription built and rendered: both print forms filled from the
// page's values (body lines, barcode digits and their Code 128 encoding),
// then the chosen form moved by the offsets and rendered to a PDF, as a
// print does short of the printer. The counters give the time per
// prescription over 200 of them: median, 90th percentile, worst.
//
//   cmake --build build --target bench && build/bin/rpprint

#include "bench/benchsupport.h"
#include "platform/report.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/rpprintform.h"
#include "tests/pages/rpprintdata.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// The tests' sample prescription, with every field of the forms in use.
vm::RpPrintData Prescription()
{
    vm::RpPrintData d = vmtest::samplePrescription();
    d.JogcimIdx = 7;
    d.RpE = {"Szakorvosi javaslatra"};
    d.SzoAzon = "12345";
    d.SzoJavDatum = "2024.01.05.";
    return d;
}

void BM_PrescriptionToPdf(benchmark::State &state)
{
    vm::TRp2 rp2;
    vm::TRp3 rp3;
    const vm::RpPrintData data = Prescription();
    const QDateTime now = vmtest::sampleNow();
    vm::RpPrintSettings settings;
    settings.RpMargins = {160, 8, 160, 8, 655, 8};
    settings.RpFormatIdx = static_cast<int>(state.range(0));
    std::vector<double> millis;
    for (auto _ : state) {
        millis.clear();
        for (int i = 0; i < 200; ++i) {
            const auto start = std::chrono::steady_clock::now();
            vm::FillRpForms(rp2, rp3, data, now);
            const vm::RpLayout layout = vm::RpLayoutFor(settings);
            vm::TRpForm &form = layout.oldForm ? static_cast<vm::TRpForm &>(rp3) : rp2;
            form.RpQR.orientation = layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
            const vm::report::Shifted moved(form.RpQR, layout.dx, layout.dy);
            const QByteArray pdf = form.RpQR.toPdf();
            benchmark::DoNotOptimize(pdf.data());
            millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p90_ms"] = millis[millis.size() * 9 / 10];
    state.counters["max_ms"] = millis.back();
}

// 0 the old form, 1 the new form upright, 2 the new form on its side.
BENCHMARK(BM_PrescriptionToPdf)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return vmbench::run(argc, argv);
}
