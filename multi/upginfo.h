#pragma once
// The update-information file of the maker's update server, and the
// settings the update check reads.
//
// The file ("vmupg.ini") is three lines, each ended by CR LF: the newest
// database's label, its closing date and the web page where it can be had.
// It is read by position exactly as the first program did, so a reply of
// another shape gives what that reading gives (see ParseUpgInfo).

#include <QUrl>
#include <string>
#include <string_view>

namespace vm {

struct UpgInfo {
    std::string UpgVerzio;       // label of the newest database
    std::string UpgZarasDatum;   // its closing date
    std::string UpgOldal;        // the page where it can be had
};

// UpgVerzio is the text before the first CR (empty without one). From
// 0-based position len(UpgVerzio) + 2 at most 100 bytes are taken, and
// UpgZarasDatum is their text before the first CR (empty without one);
// likewise UpgOldal from position len(UpgVerzio) + len(UpgZarasDatum) + 4.
// A start past the end gives an empty text; nothing after line 3 is read.
// So a line 2 or 3 of 100 bytes or more, or one without its CR, is empty.
UpgInfo ParseUpgInfo(std::string_view body);

// Ordinal order of labels: byte by byte as unsigned numbers, a prefix
// before the longer text ("10" sorts before "9").
bool SortsBefore(std::string_view a, std::string_view b);

// The file's name on the server.
inline constexpr const char *kUpgFileName = "vmupg.ini";
// VM.INI key (section "Velmora Beallitasok") naming the update server:
// a host name, or host:port.
inline constexpr const char *kUpgHostKey = "UpgHost";
inline constexpr const char *kDefaultUpgHost = "www.velmora.hu";

// "http://<host>/vmupg.ini"; an empty URL when host is not a host name
// or address with an optional port (nothing in it may change the path).
QUrl UpgUrl(const std::string &host);

// The update server's host from VM.INI of the data directory, or the default.
std::string UpgHost();

// The proxy port text as a port number: the platform's whole-number
// conversion, then 1 to 65535. Raises ConvertError otherwise.
int ProxyPortOf(std::string_view text);

} // namespace vm
