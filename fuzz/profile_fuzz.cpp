// INI files: VM.INI and the patient file that the practice-management
// system writes, read and changed through the private-profile calls.
#include "fuzzsupport.h"

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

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
std::vector<Pair> readAll(const std::string &file)
{
    std::vector<std::string> sections = profile::sections(file);
    sections.insert(sections.begin(), "");
    std::vector<Pair> out;
    for (const std::string &s : sections) {
        for (const std::string &k : profile::keys(file, s)) {
            out.push_back({s, k, profile::getString(file, s, k, kMissing)});
            check(out.back().value != kMissing, "a listed key can be read");
            for (const std::size_t buf : {0, 1, 2, 5})
                check(profile::getString(file, s, k, kMissing, buf).size() < std::max<std::size_t>(buf, 1),
                      "a buffer of n holds n - 1 characters");
            profile::getInt(file, s, k, 7);
        }
    }
    return out;
}

bool same(std::string_view a, std::string_view b)
{
    return vm::text::equalsNoCase(a, b);
}

// Runs change on a fresh copy of input; when it succeeds, every pair that
// it may not touch reads as before.
void tryChange(const std::string &input, const std::vector<Pair> &before,
               const std::function<bool(const std::string &)> &change,
               const std::function<bool(const Pair &)> &touched, const char *what)
{
    const std::string file = vmfuzz::writeFile("change.ini", input);
    if (!change(file))
        return;
    for (const Pair &p : before)
        if (!touched(p))
            check(profile::getString(file, p.section, p.key, kMissing) == p.value, what);
    readAll(file);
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
    const std::string file = vmfuzz::writeFile("test.ini", input);
    const std::vector<Pair> before = readAll(file);
    check(vm::files::readAll(file) == input, "reading changes nothing");

    std::vector<std::string> sections = profile::sections(file);
    const std::string S = sections.empty() ? "Fuzz" : sections.front();
    const std::vector<std::string> keys = profile::keys(file, S);
    const std::string K = keys.empty() ? "NewKey" : keys.front();

    for (const auto &target : {std::pair{S, K}, std::pair{std::string("Fuzz Section"), std::string("New")}}) {
        const std::string &sec = target.first, &key = target.second;
        const std::string value = "fuzz value";
        tryChange(
            input, before,
            [&](const std::string &f) {
                if (!profile::writeString(f, sec, key, value))
                    return false;
                check(profile::getString(f, sec, key, kMissing) == value, "a written value reads back");
                const auto written = vm::files::readAll(f);
                check(profile::writeString(f, sec, key, value), "writing the same value again");
                check(vm::files::readAll(f) == written, "writing the same value again changes no byte");
                return true;
            },
            [&](const Pair &p) { return same(p.section, sec) && same(p.key, key); }, "a write keeps other keys");
    }
    tryChange(
        input, before, [&](const std::string &f) { return profile::deleteKey(f, S, K); },
        [&](const Pair &p) { return same(p.section, S) && same(p.key, K); }, "a key delete keeps other keys");
    tryChange(
        input, before, [&](const std::string &f) { return profile::deleteSection(f, S); },
        [&](const Pair &p) { return same(p.section, S); }, "a section delete keeps other sections");
    return 0;
}
