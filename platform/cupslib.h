// libcups, opened at the first print rather than at start: with the TLS,
// key-store and network-discovery libraries it brings in it takes longer
// to load than the main window takes to show.
#pragma once

#include <cups/cups.h>

namespace vm::cupslib {

// The calls of libcups the print layer makes, named as in libcups: one
// list, for the members below and for their lookup in the library.
#define VM_CUPS_FUNCTIONS(X) \
    X(cupsAddOption) \
    X(cupsCancelJob2) \
    X(cupsCopyDestInfo) \
    X(cupsCreateJob) \
    X(cupsDoRequest) \
    X(cupsFinishDocument) \
    X(cupsFreeDestInfo) \
    X(cupsFreeDests) \
    X(cupsFreeOptions) \
    X(cupsGetDestMediaDefault) \
    X(cupsGetDests2) \
    X(cupsGetNamedDest) \
    X(cupsGetOption) \
    X(cupsLastError) \
    X(cupsLastErrorString) \
    X(cupsStartDocument) \
    X(cupsWriteRequestData) \
    X(cupsEncryption) \
    X(cupsServer) \
    X(httpAssembleURIf) \
    X(httpClose) \
    X(httpConnect2) \
    X(httpSetTimeout) \
    X(ippAddString) \
    X(ippAddStrings) \
    X(ippDelete) \
    X(ippFindAttribute) \
    X(ippGetBoolean) \
    X(ippGetCount) \
    X(ippGetInteger) \
    X(ippGetString) \
    X(ippNewRequest) \
    X(ippPort)

struct Functions {
#define VM_CUPS_MEMBER(name) decltype(&::name) name;
    VM_CUPS_FUNCTIONS(VM_CUPS_MEMBER)
#undef VM_CUPS_MEMBER
};

// The library, opened by the first call (from any thread); nullptr when it
// is not installed or lacks a call: then there is no print service.
const Functions *library();

} // namespace vm::cupslib
