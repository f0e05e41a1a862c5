// The prescription page's readers of outside text: tamttt.dat, the
// patient's permanent drugs and the doctor's qualification codes of the
// patient INI file, and the D.S. phrase list. One input holds tamttt.dat,
// the patient INI file and the phrase list.
#include "fuzzsupport.h"

#include "core/paths.h"
#include "platform/convert.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "pages/rp/rpdata.h"

using vmfuzz::check;

namespace {

void checkRec(const std::optional<vm::TamtttRec> &rec)
{
    if (rec)
        check(rec->emelt.size() <= vm::kTamtttPontokMax && rec->kiemelt.size() <= vm::kTamtttPontokMax,
              "point lists are cut to their width");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string_view> parts = vmfuzz::splitParts(vmfuzz::bytes(data, size));
    auto part = [&parts](std::size_t i) { return i < parts.size() ? std::string(parts[i]) : std::string(); };
    const std::string tamttt = part(0), ini = part(1), dsList = part(2);

    // Every line is found by its own TTT code; the look-up is a whole-field
    // match, so a code is never found inside another line's text. The
    // sample file has under a hundred lines; more only cost time.
    const std::vector<std::string_view> lines = vm::text::lines(tamttt);
    for (std::size_t i = 0; i < lines.size() && i < 500; ++i) {
        const std::vector<std::string> f = vm::SplitFields(std::string(lines[i].substr(0, vm::kRpEntryMax)), 4, true);
        check(f.size() == 4, "four fields");
        const auto rec = vm::FindTamtttRec(tamttt, f[0]);
        check(f[0].empty() != rec.has_value(), "a line is found by its own code, an empty code never");
        checkRec(rec);
    }

    const std::string file = vmfuzz::writeFile("beteg.ini", ini);
    for (const std::string &entry :
         vm::SplitAllandoGy(vm::profile::getString(file, vm::kBetegSection, "Allando gyogyszerek", ""))) {
        const std::vector<std::string> f = vm::AllandoGyFields(entry);
        check(f.size() == 8, "eight fields");
        for (const std::string &field : f)
            check(field.find(';') == std::string::npos && field.size() <= vm::kRpEntryMax, "a field is one field");
        checkRec(vm::FindTamtttRec(tamttt, f[7]));
        vm::LatinQuantity(vm::leadingInt(f[1]));
        const std::vector<std::string> name = vm::SplitNameLine(f[0]);
        check(name.size() == 1 ? name[0] == f[0] : name[0] + " " + name[1] == f[0], "the name split keeps the name");
    }
    for (const std::string &code :
         vm::SzakkepCodes(vm::profile::getString(file, vm::kBetegSection, "OrvosSzakkep", "")))
        check(!code.empty() && code.find_first_of(";,") == std::string::npos, "a qualification code");

    for (const std::string_view line : vm::text::lines(dsList))
        check(line.find('\n') == std::string_view::npos, "a phrase is one line");
    return 0;
}
