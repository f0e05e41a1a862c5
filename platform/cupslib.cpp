#include "platform/cupslib.h"

#include <dlfcn.h>
#include <type_traits>

namespace vm::cupslib {

namespace {

// Opens libcups once, on first request, and fills a table with each call named in
// VM_CUPS_FUNCTIONS, looked up by name; library hands out that table only when every lookup
// succeeded, else nullptr.
const Functions *open()
{
    // Never closed: the library keeps its connection to the service.
    void *handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static Functions f;
    bool whole = true;
    const auto take = [&](auto &fn, const char *name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(handle, name));
        whole = whole && fn;
    };
#define VM_CUPS_TAKE(name) take(f.name, #name);
    VM_CUPS_FUNCTIONS(VM_CUPS_TAKE)
#undef VM_CUPS_TAKE
    return whole ? &f : nullptr;
}

} // namespace

const Functions *library()
{
    // A function-local static is initialised once even under concurrent first calls, so the
    // library is opened a single time.
    static const Functions *const loaded = open();
    return loaded;
}

} // namespace vm::cupslib
