// Package lines of the drug record file, as the description and the
// detailed drug list read them, and the list's sorting of the rows.
#include "fuzzsupport.h"

#include "core/drugrecord.h"
#include "pages/drugs/refrow.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view input = vmfuzz::bytes(data, size);
    std::vector<vm::RefRow> rows;
    vm::TfxMarks marks;
    int n = 0;
    // The sample GY.FUL has about a thousand lines; a longer input adds
    // nothing but time.
    while (!input.empty() && n < 2000) {
        const auto lf = input.find('\n');
        std::string_view line = input.substr(0, lf);
        input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = line.substr(0, vm::kGyLineMax);

        const vm::GyPackLine pack = vm::ParseGyPackLine(line);
        vmfuzz::check(pack.fieldCount >= 0 && pack.fieldCount <= vm::GyPackLine::kFieldCount, "field count");
        pack.daysText();
        vm::GyNumber(pack.Price);
        const vm::GyPackLine head = vm::ParseGyPackHead(line);
        vm::parseEuGroups(head.EuSupportExpr);

        vm::RefRowInput in;
        in.prefix = "Fuzz";
        in.atc = std::string(line.substr(0, 8));
        in.drugIdx = n;
        in.hideTT = n % 2 != 0;
        const int tfx[] = {-1, 14, 15, 16};
        in.tfxField = tfx[n % 4];
        in.tfxId = pack.NormFix;
        if (auto row = vm::makeRefRow(line, in, marks))
            rows.push_back(std::move(*row));
        ++n;
    }
    // Every column's sort on the first rows: enough to meet every kind of
    // cell, and fast enough to fuzz.
    rows.resize(std::min<std::size_t>(rows.size(), 63));
    rows.push_back(vm::noDrugRow());
    for (int k = 0; k < vm::kRefColumns; ++k) {
        std::vector<vm::RefRow> sorted = rows;
        std::vector<int> order = vm::sortRefRows(sorted, k);
        vmfuzz::check(order.size() == rows.size(), "the sort keeps every row");
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size(); ++i)
            vmfuzz::check(order[i] == static_cast<int>(i), "the sort is a permutation");
    }
    return 0;
}
