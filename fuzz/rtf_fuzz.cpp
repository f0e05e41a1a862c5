// The RTF reader of the help and certificate files.
#include "fuzzsupport.h"

#include "platform/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Adjacent runs with identical formatting must come out merged. Any two neighbours therefore
    // differ in at least one of the five attributes compared below.
    for (const vm::rtf::Paragraph &p : vm::rtf::parse(vmfuzz::bytes(data, size))) {
        // Starting at 1 means an empty or single-run paragraph checks nothing.
        for (std::size_t i = 1; i < p.runs.size(); ++i) {
            const vm::rtf::Run &a = p.runs[i - 1], &b = p.runs[i];
            vmfuzz::check(a.bold != b.bold || a.italic != b.italic || a.underline != b.underline
                              || a.color != b.color || a.halfPoints != b.halfPoints,
                          "adjacent runs differ in some attribute");
        }
    }
    return 0;
}
