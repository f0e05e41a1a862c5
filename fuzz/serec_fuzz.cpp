// Medical aids: the lines of se.dat as the list and the description read
// them, and the remarks of semegj.dat. One input holds se.dat and
// semegj.dat.
#include "fuzzsupport.h"

#include "core/globaldata.h"
#include "pages/reference/serec.h"

using vmfuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Part 0 is se.dat and part 1 is semegj.dat. A missing second part is read as empty.
    const std::vector<std::string_view> parts = vmfuzz::splitParts(vmfuzz::bytes(data, size));
    const std::vector<vm::SeMegjRec> remarks =
        vm::ReadSeMegj(parts.size() > 1 ? parts[1] : std::string_view());
    for (const vm::SeMegjRec &r : remarks) {
        // A code field of 12 bytes leaves room for 11 characters.
        check(r.code.size() <= 11, "a remark's code is kept in 12 bytes");
        check(r.hasText || r.text.empty(), "a record without text has none");
        check(r.text.find("~~") == std::string::npos, "every ~~ is a line break");
        vm::SeMegjKindName(r.kind);
    }

    // The table is static, so it is built once and shared by every run.
    static const vm::GlobalData g;   // no message table: the messages are empty
    std::string_view se = parts[0];
    // At most 500 lines of se.dat are tried per input.
    for (int n = 0; !se.empty() && n < 500; ++n) {
        const std::size_t lf = se.find('\n');
        std::string_view line = se.substr(0, lf);
        // The line and its LF are removed. A last line without LF takes the rest of the input.
        se.remove_prefix(lf == std::string_view::npos ? se.size() : lf + 1);

        const std::vector<std::string_view> f = vm::SplitSeFields(line);
        check(f.size() == static_cast<std::size_t>(vm::kSeFields), "always 25 fields");
        const vm::SeListRow row = vm::SplitSeRecord(line);
        check(row.flags.size() == 17 && row.flags.find_first_not_of("01") == std::string::npos, "17 flags of 0 and 1");
        check(row.code == f[0] && row.ttt == f[1] && row.name == f[2], "the row's fields are the line's");

        std::string desc;
        // The builder must accept the line's own code exactly when that code holds no tab.
        check(vm::BuildSeDescText(line, f[0], g, remarks, desc) == (f[0].find('\t') == std::string_view::npos),
              "a line describes the aid of its own code");
        check(desc.empty() || desc.ends_with("\r\n"), "a description ends with a line end");
        std::string other = "untouched";
        // The code plus "x" never matches the line. When the builder refuses it, the output string
        // must stay as it was.
        if (!vm::BuildSeDescText(line, std::string(f[0]) + "x", g, remarks, other))
            check(other == "untouched", "another aid's line writes nothing");
    }
    return 0;
}
