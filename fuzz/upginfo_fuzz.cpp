// The update server's reply ("vmupg.ini"), read by position, and the
// server address built from the host setting.
#include "fuzzsupport.h"

#include "multi/upginfo.h"

using vmfuzz::check;

namespace {

// A value found at pos of the body: no CR inside, and a CR right after it
// when it is not empty.
void checkValue(std::string_view body, std::size_t pos, const std::string &value, std::size_t maxLen,
                const char *what)
{
    check(value.size() <= maxLen, what);
    check(value.find('\r') == std::string::npos, what);
    if (value.empty())
        return;
    check(pos + value.size() < body.size(), what);
    check(body.substr(pos, value.size()) == value, what);
    check(body[pos + value.size()] == '\r', what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view body = vmfuzz::bytes(data, size);
    const vm::UpgInfo info = vm::ParseUpgInfo(body);
    checkValue(body, 0, info.UpgVerzio, body.size(), "line 1 ends at the first CR");
    checkValue(body, info.UpgVerzio.size() + 2, info.UpgZarasDatum, 99, "line 2 within 100 bytes");
    checkValue(body, info.UpgVerzio.size() + info.UpgZarasDatum.size() + 4, info.UpgOldal, 99,
               "line 3 within 100 bytes");

    // Whatever the host setting holds, only /vmupg.ini of one host is fetched.
    const QUrl url = vm::UpgUrl(std::string(body.substr(0, 300)));
    if (!url.isEmpty()) {
        check(url.scheme() == "http", "the scheme");
        check(!url.host().isEmpty(), "a host");
        check(url.path() == "/vmupg.ini", "the path");
        check(!url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty(), "nothing else");
    }
    return 0;
}
