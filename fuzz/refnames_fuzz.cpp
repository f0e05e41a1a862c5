// Names and records the doctor's own lists hold, which the other program
// writes too: the recipe names of MagiList.txt, which become file names,
// and the public-care list, which becomes the certificate. One input holds
// MagiList.txt and the public-care list.
#include "fuzzsupport.h"

#include "platform/text.h"
#include "pages/reference/kgylist.h"
#include "pages/reference/magi.h"

#include <algorithm>

using vmfuzz::check;

namespace {

std::vector<std::string> lines(std::string_view bytes)
{
    std::vector<std::string> out;
    while (!bytes.empty() && out.size() < 500) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.emplace_back(line);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string_view> parts = vmfuzz::splitParts(vmfuzz::bytes(data, size));

    for (const std::string &name : lines(parts[0])) {
        if (!vm::MagiNameFault(name).empty())
            continue;
        // A name that passes is one file in the recipe folder, never another one.
        const std::string path = vm::MagiPath("magi\\", name);
        const std::string file = path.substr(5);
        check(path.starts_with("magi\\") && file.find_first_of("/\\") == std::string::npos, "one file name");
        check(file != "." && file != ".." && file.find('\0') == std::string::npos, "no folder and no cut name");
        check(!vm::text::equalsNoCase(name, "MagiList.txt"), "never the list itself");
    }

    const std::vector<std::string> list = parts.size() > 1 ? lines(parts[1]) : std::vector<std::string>();
    const std::vector<std::string> text = vm::KgyCertificateLines(list, vm::ReadKgyPersons(""), QDate(2024, 3, 7));
    check(text.size() == 44 + 12 * list.size(), "twelve lines a drug");
    for (const std::string &line : list) {
        // A record written from the line's fields reads back as five fields.
        std::array<std::string, 5> f;
        for (std::size_t k = 0, pos = 0; k < 5; ++k) {
            const std::size_t end = std::min(k < 4 ? line.find(';', pos) : line.size(), line.size());
            f[k] = pos <= line.size() ? line.substr(pos, end - pos) : std::string();
            pos = end + 1;
        }
        const std::string record = vm::KgyListRecord(f);
        check(record.ends_with("\r\n") && record.find_first_of("\r\n") == record.size() - 2, "one line");
        check(std::count(record.begin(), record.end(), ';') == 4, "five fields");
    }
    return 0;
}
