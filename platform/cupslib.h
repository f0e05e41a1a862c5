// libcups, opened at the first print rather than at start: with the TLS,
// key-store and network-discovery libraries it brings in it takes longer
// to load than the main window takes to show.
#pragma once

#include <cups/cups.h>

namespace vm::cupslib {

// The calls of libcups the print layer makes, named as in libcups.
struct Functions {
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsCancelJob2) cupsCancelJob2;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo;
    decltype(&::cupsCreateJob) cupsCreateJob;
    decltype(&::cupsDoRequest) cupsDoRequest;
    decltype(&::cupsFinishDocument) cupsFinishDocument;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsGetDestMediaDefault) cupsGetDestMediaDefault;
    decltype(&::cupsGetDests2) cupsGetDests2;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsGetOption) cupsGetOption;
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::cupsServer) cupsServer;
    decltype(&::httpAssembleURIf) httpAssembleURIf;
    decltype(&::httpClose) httpClose;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::ippAddString) ippAddString;
    decltype(&::ippAddStrings) ippAddStrings;
    decltype(&::ippDelete) ippDelete;
    decltype(&::ippFindAttribute) ippFindAttribute;
    decltype(&::ippGetBoolean) ippGetBoolean;
    decltype(&::ippGetCount) ippGetCount;
    decltype(&::ippGetInteger) ippGetInteger;
    decltype(&::ippGetString) ippGetString;
    decltype(&::ippNewRequest) ippNewRequest;
    decltype(&::ippPort) ippPort;
};

// The library, opened by the first call (from any thread); nullptr when it
// is not installed or lacks a call: then there is no print service.
const Functions *library();

} // namespace vm::cupslib
