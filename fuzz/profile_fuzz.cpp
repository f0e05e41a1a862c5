// INI files: VM.INI and the patient file that the practice-management
// system writes, read and changed through the private-profile calls. The
// file calls are these same reads and edits on the file's bytes, so the
// target runs them in memory: no file per input.
#include "fuzzsupport.h"

#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <functional>

namespace profile = vm::profile;
using vmfuzz::check;

namespace {

const std::string kMissing = "\x01missing";

struct Pair {
    std::string section, key, value;
};

// Every section's keys with the value a read gives them; the keys before
// the first section too.
std::vector<Pair> readAll(const profile::Snapshot &file)
{
    std::vector<std::string> sections = file.sections();
    sections.insert(sections.begin(), "");
    std::vector<Pair> out;
    for (const std::string &s : sections) {
        const std::vector<std::string> keys = file.keys(s);
        const std::vector<std::string> listed = file.section(s);
        check(listed.size() >= keys.size(), "the section listing shows every key");
        for (const std::string &k : keys) {
            out.push_back({s, k, file.getString(s, k, kMissing)});
            // Found, whatever it holds: the default does not come through.
            check(file.getString(s, k, "\x02other") == out.back().value, "a listed key can be read");
            check(std::any_of(listed.begin(), listed.end(),
                              [&](const std::string &line) { return line.rfind(k + "=", 0) == 0; }),
                  "a key is in the section listing");
            for (const std::size_t buf : {0, 1, 2, 5})
                check(file.getString(s, k, kMissing, buf).size() < std::max<std::size_t>(buf, 1),
                      "a buffer of n holds n - 1 characters");
            file.getInt(s, k, 7);
        }
    }
    return out;
}

bool same(std::string_view a, std::string_view b)
{
    return vm::text::equalsNoCase(a, b);
}

// Runs change on a copy of input; when it succeeds, every pair that it may
// not touch reads as before.
void tryChange(const profile::Snapshot &input, const std::vector<Pair> &before,
               const std::function<bool(profile::Snapshot &)> &change,
               const std::function<bool(const Pair &)> &touched, const char *what)
{
    profile::Snapshot file = input;
    if (!change(file))
        return;
    const profile::Snapshot reread(file.bytes());   // as the next reader of the file sees it
    for (const Pair &p : before)
        if (!touched(p))
            check(reread.getString(p.section, p.key, kMissing) == p.value, what);
    readAll(reread);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vmfuzz::quietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(vmfuzz::bytes(data, size));
    const profile::Snapshot file(input);
    const std::vector<Pair> before = readAll(file);
    check(file.bytes() == input, "reading changes nothing");

    const std::vector<std::string> sections = file.sections();
    const std::string S = sections.empty() ? "Fuzz" : sections.front();
    const std::vector<std::string> keys = file.keys(S);
    const std::string K = keys.empty() ? "NewKey" : keys.front();

    for (const auto &target : {std::pair{S, K}, std::pair{std::string("Fuzz Section"), std::string("New")}}) {
        const std::string &sec = target.first, &key = target.second;
        const std::string value = "fuzz value";
        tryChange(
            file, before,
            [&](profile::Snapshot &f) {
                if (!f.writeString(sec, key, value))
                    return false;
                check(profile::Snapshot(f.bytes()).getString(sec, key, kMissing) == value,
                      "a written value reads back");
                const std::string written = f.bytes();
                check(f.writeString(sec, key, value), "writing the same value again");
                check(f.bytes() == written, "writing the same value again changes no byte");
                return true;
            },
            [&](const Pair &p) { return same(p.section, sec) && same(p.key, key); }, "a write keeps other keys");
    }
    tryChange(
        file, before, [&](profile::Snapshot &f) { return f.deleteKey(S, K); },
        [&](const Pair &p) { return same(p.section, S) && same(p.key, K); }, "a key delete keeps other keys");
    tryChange(
        file, before, [&](profile::Snapshot &f) { return f.deleteSection(S); },
        [&](const Pair &p) { return same(p.section, S); }, "a section delete keeps other sections");
    return 0;
}
