/*
 * Reads the update server's three-line reply by fixed positions, builds and checks the URL it is
 * fetched from, and reads the host and proxy-port settings. ParseUpgInfo cuts each field with
 * beforeCr. Each later field starts two bytes per earlier line past those lines' lengths, which
 * steps over their CR LF. UpgUrl refuses any host text that would change the path or add user,
 * query or fragment parts.
 */
#include "multi/upginfo.h"

#include "core/paths.h"
#include "platform/convert.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace vm {

namespace {

std::string_view beforeCr(std::string_view text)
{
    const auto cr = text.find('\r');
    // With no CR the line counts as unterminated, so the field is empty rather than holding the
    // rest of the reply.
    return cr == std::string_view::npos ? std::string_view() : text.substr(0, cr);
}

std::string_view take(std::string_view text, std::size_t from, std::size_t count)
{
    // substr would throw on a start past the end; here the result is an empty view instead.
    return from >= text.size() ? std::string_view() : text.substr(from, count);
}

} // namespace

UpgInfo ParseUpgInfo(std::string_view body)
{
    UpgInfo info;
    info.UpgVerzio = beforeCr(body);
    info.UpgZarasDatum = beforeCr(take(body, info.UpgVerzio.size() + 2, 100));
    info.UpgOldal = beforeCr(take(body, info.UpgVerzio.size() + info.UpgZarasDatum.size() + 4, 100));
    return info;
}

bool SortsBefore(std::string_view a, std::string_view b)
{
    // char_traits<char> compares as unsigned char.
    return a.compare(b) < 0;
}

QUrl UpgUrl(const std::string &host)
{
    const QUrl url(QStringLiteral("http://") + text::fromCp1250(host) + QStringLiteral("/") +
                       QLatin1String(kUpgFileName),
                   QUrl::StrictMode);
    // A host such as "u@h", "h?x" or "h/y" parses into user info, a query or a different path, so
    // these tests leave only a host with an optional port.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment() || url.path() != QStringLiteral("/") + QLatin1String(kUpgFileName))
        return QUrl();
    return url;
}

std::string UpgHost()
{
    return profile::getString(GetIniPath(), kVmIniSection, kUpgHostKey, kDefaultUpgHost);
}

int ProxyPortOf(std::string_view text)
{
    const int port = strToInt(text);
    // Zero and negative results are refused, just like values above the port range.
    if (port < 1 || port > 65535)
        throw ConvertError("'" + std::string(text) + text::cp("' nem érvényes portszám: 1 és 65535 közötti egész szám lehet"));
    return port;
}

} // namespace vm
