#include "platform/cupslib.h"

#include <dlfcn.h>
#include <type_traits>

namespace vm::cupslib {

namespace {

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
#define VM_CUPS_TAKE(name) take(f.name, #name)
    VM_CUPS_TAKE(cupsAddOption);
    VM_CUPS_TAKE(cupsCancelJob2);
    VM_CUPS_TAKE(cupsCopyDestInfo);
    VM_CUPS_TAKE(cupsCreateJob);
    VM_CUPS_TAKE(cupsDoRequest);
    VM_CUPS_TAKE(cupsFinishDocument);
    VM_CUPS_TAKE(cupsFreeDestInfo);
    VM_CUPS_TAKE(cupsFreeDests);
    VM_CUPS_TAKE(cupsFreeOptions);
    VM_CUPS_TAKE(cupsGetDestMediaDefault);
    VM_CUPS_TAKE(cupsGetDests2);
    VM_CUPS_TAKE(cupsGetNamedDest);
    VM_CUPS_TAKE(cupsGetOption);
    VM_CUPS_TAKE(cupsLastError);
    VM_CUPS_TAKE(cupsLastErrorString);
    VM_CUPS_TAKE(cupsStartDocument);
    VM_CUPS_TAKE(cupsWriteRequestData);
    VM_CUPS_TAKE(cupsEncryption);
    VM_CUPS_TAKE(cupsServer);
    VM_CUPS_TAKE(httpAssembleURIf);
    VM_CUPS_TAKE(httpClose);
    VM_CUPS_TAKE(httpConnect2);
    VM_CUPS_TAKE(httpSetTimeout);
    VM_CUPS_TAKE(ippAddString);
    VM_CUPS_TAKE(ippAddStrings);
    VM_CUPS_TAKE(ippDelete);
    VM_CUPS_TAKE(ippFindAttribute);
    VM_CUPS_TAKE(ippGetBoolean);
    VM_CUPS_TAKE(ippGetCount);
    VM_CUPS_TAKE(ippGetInteger);
    VM_CUPS_TAKE(ippGetString);
    VM_CUPS_TAKE(ippNewRequest);
    VM_CUPS_TAKE(ippPort);
#undef VM_CUPS_TAKE
    return whole ? &f : nullptr;
}

} // namespace

const Functions *library()
{
    static const Functions *const loaded = open();
    return loaded;
}

} // namespace vm::cupslib
