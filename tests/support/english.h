#pragma once
// Whether a message the user reads holds English words: none may reach a
// message box. The check looks for words that error texts are made of.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace vmtest {

// The first English word of text (any byte encoding; bytes above 127 count
// as letters, so accented Hungarian words stay whole), "" when there is
// none. Words that are Hungarian too ("is", "a") are not looked for.
inline std::string englishWordIn(std::string_view text)
{
    static const std::set<std::string> english = {
        "the", "not", "cannot", "can", "failed", "fail", "invalid", "valid", "file", "error", "read", "write",
        "data", "value", "line", "settings", "move", "such", "denied", "permission", "directory", "argument",
        "damaged", "missing", "larger", "than", "bytes", "set", "get", "delete", "type", "integer", "floating",
        "point", "date", "number", "operation", "resource", "device", "space", "left", "unavailable",
        "temporarily", "too", "many", "open", "files", "input", "output", "exists", "busy", "system",
        "unknown", "no", "or", "and", "for", "of", "to", "in", "on", "out", "memory", "range", "access",
        "allowed", "permitted", "interrupted", "call", "timed", "broken", "pipe", "name", "long",
    };
    std::string word;
    const auto check = [&]() -> bool {
        const bool found = english.count(word) > 0;
        if (!found)
            word.clear();
        return found;
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalpha(c) || c >= 0x80) {
            word += static_cast<char>(std::tolower(c));
        } else if (check()) {
            return word;
        }
    }
    return check() ? word : std::string();
}

// text without every occurrence of what (a file name the text quotes).
inline std::string without(std::string text, const std::string &what)
{
    if (what.empty())
        return text;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
    return text;
}

} // namespace vmtest
