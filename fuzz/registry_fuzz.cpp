// The settings store file, as another program (or a damaged disk) may
// leave it. The store is kept in memory: every call parses and writes the
// file's bytes as it would the file's, without a file, a lock or a flush.
#include "fuzzsupport.h"

#include "platform/registry.h"


namespace {

// Every key below path, depth first, at most limit of them.
void walk(vm::Registry &r, const std::string &path, std::vector<std::string> &out, std::size_t limit)
{
    if (out.size() >= limit || !r.openKey("\\" + path, false))
        return;
    const std::vector<std::string> subKeys = r.subKeys();
    for (const std::string &sub : subKeys) {
        const std::string child = path.empty() ? sub : path + "\\" + sub;
        out.push_back(child);
        walk(r, child, out, limit);
    }
}

std::vector<std::string> allKeys()
{
    vm::Registry r;
    std::vector<std::string> keys;
    // Listing subkeys walks every key below the open one; the programs
    // never list a deep tree, and a harness that did would spend its time
    // there.
    walk(r, "", keys, 200);
    for (const std::string &key : keys) {
        r.openKey("\\" + key, false);
        const std::string name = "\\" + key;   // the value named like its key
        if (r.dataType(name) == vm::Registry::DataType::String)
            r.readString(name);
        else if (r.dataType(name) == vm::Registry::DataType::Integer)
            r.readInteger(name);
    }
    return keys;
}

std::string store;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vmfuzz::quietPlatform();
    vm::Registry::setMemoryStore(&store);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    store.assign(vmfuzz::bytes(data, size));

    std::vector<std::string> before;
    try {
        before = allKeys();
    } catch (const vm::RegistryError &) {
        return 0;   // a damaged store is refused, and never written
    }

    // A store that reads is written back with one more setting and
    // nothing else changed.
    vm::Registry r;
    try {
        vmfuzz::check(r.openKey("\\Software\\Velmora\\FuzzKey", true), "a new key can be created");
        r.writeInteger("\\Software\\Velmora\\FuzzKey", 42);
    } catch (const vm::RegistryError &) {
        vmfuzz::check(false, "a store that reads can be written");
    }
    const std::vector<std::string> after = allKeys();
    vmfuzz::check(r.readInteger("\\Software\\Velmora\\FuzzKey") == 42, "the written value reads back");
    for (const std::string &key : before)
        vmfuzz::check(r.keyExists("\\" + key), "every key stays");
    return 0;
}
