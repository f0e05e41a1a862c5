// The FoNo formulary: the records of fono.dat at the offsets of
// fonoidx.dat, and the styling of their lines. One input holds
// fonoidx.dat and fono.dat.
#include "fuzzsupport.h"

#include "platform/convert.h"
#include "pages/reference/fono.h"

using vmfuzz::check;

namespace {

// Used to prove that cutting a record into lines left no CR or LF inside a title or body line.
bool holdsLineEnd(const std::string &s) { return s.find_first_of("\r\n") != std::string::npos; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // splitParts returns at least one part, so parts[0] exists even for empty input; a missing
    // second part becomes an empty fono.dat.
    const std::vector<std::string_view> parts = vmfuzz::splitParts(vmfuzz::bytes(data, size));
    const std::string_view idx = parts[0];
    const std::string_view fono = parts.size() > 1 ? parts[1] : std::string_view();

    std::size_t pos = 0;
    // Each index line is one offset; pos <= size also visits the empty tail after a final newline,
    // so "12\n" tries offset 12 and then "" as -1.
    for (int n = 0; pos <= idx.size() && n < 300; ++n) {
        // On the last line find gives npos; clamping to size keeps the substr length valid and
        // moves pos past the end, which stops the loop.
        const std::size_t lf = std::min(idx.find('\n', pos), idx.size());
        // Text that is no number becomes -1, an offset FoNoRecAt has to cope with.
        const vm::FoNoRec rec = vm::FoNoRecAt(fono, vm::strToIntDef(idx.substr(pos, lf - pos), -1));
        pos = lf + 1;
        check(rec.title.size() <= 254 && !holdsLineEnd(rec.title), "the title is one cut line");
        bool first = true;
        for (const std::string &line : rec.body) {
            check(!line.empty() && !holdsLineEnd(line) && line.find("#1") == std::string::npos,
                  "a body line is one non-empty line of this record");
            const vm::FoNoLine l = vm::ClassifyFoNoLine(line, first);
            first = false;
            // A label line splits into a leading text and a trailing rest that together never
            // exceed the line.
            if (l.kind == vm::FoNoLine::Label)
                check(line.starts_with(l.text) && line.ends_with(l.rest) && l.text.size() + l.rest.size() <= line.size(),
                      "a label line and its text are the parts of the line");
            else
                check(l.text == line && l.rest.empty(), "another line is shown whole");
        }
    }
    return 0;
}
