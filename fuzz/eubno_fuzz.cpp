// Decree eligibility: bnohr.dat (the BNO codes of the decree points),
// szvhr.dat (the qualifications of the points) and the decree texts of
// rend.dat, as the prescription page lists, checks and shows them. The
// input's parts are bnohr.dat, szvhr.dat, rend.dat and the item: its raised
// and highlighted point lists, the patient's BNO and the doctor's
// qualification codes, one a line.
#include "fuzzsupport.h"

#include "pages/rp/eubno.h"

#include <algorithm>

using vmfuzz::check;

namespace {

std::vector<std::string> linesOf(std::string_view part)
{
    std::vector<std::string> out;
    while (!part.empty() && out.size() < 16) {
        const auto lf = part.find('\n');
        out.emplace_back(part.substr(0, std::min<std::size_t>(lf, 300)));
        part.remove_prefix(lf == std::string_view::npos ? part.size() : lf + 1);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vmfuzz::quietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input = vmfuzz::bytes(data, size);
    vmfuzz::writeParts(input, {"bnohr.dat", "szvhr.dat", "rend.dat"});
    const auto parts = vmfuzz::splitParts(input);
    std::vector<std::string> item = parts.size() > 3 ? linesOf(parts[3]) : std::vector<std::string>{};
    item.resize(std::max<std::size_t>(item.size(), 3));
    const std::string &dir = vmfuzz::workDir();
    const std::string szvhr(parts.size() > 1 ? parts[1] : std::string_view());
    const std::vector<std::string> szakkep(item.begin() + 3, item.end());

    for (const int title : {4, 5, 7, 8}) {
        std::string emelt = item[0], kiemelt = item[1];
        const vm::EuList list = vm::BuildEuList(emelt, kiemelt, title, dir + "/bnohr.dat");
        // The closing commas come once: a second listing sees the same lists.
        const std::string e1 = emelt, k1 = kiemelt;
        vm::PreparePointLists(emelt, kiemelt);
        check(emelt == e1 && kiemelt == k1, "the point lists take their closing comma once");
        check(list.result == vm::EuResult::Ok || list.entries.empty(), "a refused list shows no entries");
        for (const std::string &entry : list.entries) {
            check(std::count(entry.begin(), entry.end(), '\t') >= 2, "an entry has its two columns");
            const vm::EuInsert in = vm::EuEntryInsert(entry);
            check(in.rendTxt.size() <= 30 && in.leiras.size() <= 30, "the decree parts fit their fields");
            check(in.flag.size() <= 1, "the flag is one character");
            // A code shorter than five characters, or one with a blank in it
            // (a damaged line), is inserted as the entry's text up to its blank.
            check(entry.starts_with(in.bno) && entry.size() > in.bno.size() && entry[in.bno.size()] == ' ',
                  "the inserted BNO is the entry's text before its first blank");
            vm::CheckSzakkepesitesResult(szakkep, szvhr, in.rendTxt, "12345", in.flag);
            const vm::EuDecree d = vm::EuDecreeText(entry, dir + "/rend.dat");
            check(d.kind == vm::EuDecree::BadCode || d.kind == vm::EuDecree::NoFile || d.text.starts_with(entry),
                  "the decree text begins with its entry");
        }
        std::string e2 = item[0], k2 = item[1];
        const vm::EuResult r = vm::CheckEuBnoResult(e2, k2, false, item[2], vm::IsRaisedTitle(title), dir + "/bnohr.dat");
        if (list.result == vm::EuResult::NoPoints || list.result == vm::EuResult::NoFile)
            check(r == list.result, "the check and the list agree on missing points and file");
    }
    for (const std::string &code : szakkep)
        vm::SzvhrHas(szvhr, item[0], code);
    for (std::string_view line : linesOf(parts.empty() ? std::string_view() : parts[0]))
        if (const auto rec = vm::ParseBnohrLine(line))
            check(rec->bno.size() <= 5 && rec->desc.size() <= 255, "a bnohr.dat line's parts keep their sizes");
    vmfuzz::forgetDialogs();
    return 0;
}
