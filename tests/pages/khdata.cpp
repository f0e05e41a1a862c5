/*
 * Builds the small data directories the page tests run on. KhData's constructor makes its
 * temporary directory the current one, and the destructor restores the old one. write() turns the
 * drugs, code trees, X groups and list overrides into files through the file-local formatters, and
 * fills the GlobalData tables in the same pass. RecordingReport stores what a check reports as
 * UTF-8. Call write() after the fields are set and again after any change, since it rebuilds data
 * from scratch.
 */
#include "khdata.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>

namespace vm::test {

namespace {

std::string cp(const std::string &utf8) { return text::cp(utf8); }

// Pads or cuts text to width-2 bytes and appends CRLF, so every record is exactly width bytes. For
// example, "12" at width 10 becomes "12", six spaces and "\r\n". width must be at least 2.
std::string Fixed(const std::string &text, std::size_t width)
{
    std::string rec = text;
    rec.resize(width - 2, ' ');
    return rec + "\r\n";
}

// Passes each line through text::cp and ends it with CRLF. An empty vector gives an empty string.
std::string Lines(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &l : lines)
        out += cp(l) + "\r\n";
    return out;
}

// A non-empty raw is written unchanged. Otherwise the record is built line by line: the key, the
// components, "#ar" with the cost and the packs, fixed filler sections, then the ell, mh, ov and
// til lists each after its tag, and fixed closing tags. The list lines keep the order they were
// given in.
std::string Record(const KhDrug &d)
{
    if (!d.raw.empty())
        return cp(d.raw);
    std::vector<std::string> r = {d.key};
    r.insert(r.end(), d.components.begin(), d.components.end());
    r.push_back("#ar");
    r.push_back(d.cost);
    r.insert(r.end(), d.packs.begin(), d.packs.end());
    for (const char *tag : {"#ha", "hatóanyag", "#ter", "javallat", "#rp", "$0", "napi 1x1", "#ell"})
        r.push_back(tag);
    r.insert(r.end(), d.ell.begin(), d.ell.end());
    r.push_back("#mh");
    r.insert(r.end(), d.mh.begin(), d.mh.end());
    r.push_back("#ov");
    r.insert(r.end(), d.ov.begin(), d.ov.end());
    r.push_back("#til");
    r.insert(r.end(), d.til.begin(), d.til.end());
    for (const char *tag : {"#mer", "tüneti kezelés", "#r", "#nev"})
        r.push_back(tag);
    return Lines(r);
}

// An index pair: 16-byte "offset,count" records and the list file.
void IndexPair(const std::vector<std::vector<int>> &lists, const std::string &sep, std::string &index,
               std::string &list)
{
    // For each list, the index gets a 16-byte record holding the list's starting byte offset in
    // list and its drug count. With lists {2,0,1} and {4} and sep ",", the records are "0,3" and
    // "8,1", and list is "2,0,1,\r\n4,\r\n".
    for (const std::vector<int> &drugs : lists) {
        char rec[32];
        std::snprintf(rec, sizeof rec, "%zu,%zu", list.size(), drugs.size());
        index += Fixed(rec, 16);
        for (int d : drugs)
            list += std::to_string(d) + sep;
        // With the CRLF separator each number is already its own line. Any other separator closes
        // a non-empty list with CRLF. An empty list adds no bytes, so the next record's offset
        // equals this one's.
        if (!drugs.empty() && sep != "\r\n")
            list += "\r\n";
    }
}

// Each node becomes one line: depth tabs, then "name (code)". For example, {"K25", "Gyomorfekély",
// 1} gives one tab followed by "Gyomorfekély (K25)".
std::string Tree(const std::vector<KhNode> &nodes)
{
    std::string out;
    for (const KhNode &n : nodes)
        out += std::string(static_cast<std::size_t>(n.depth), '\t') + cp(n.name + " (" + n.code + ")") + "\r\n";
    return out;
}

// Linear search on the exact code. It returns -1 when the code is absent, and the first match when
// codes repeat.
int IndexOf(const std::vector<KhNode> &nodes, const std::string &code)
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].code == code)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// tmp is declared before dir, so the directory exists when dir reads its path. The old current
// directory is saved here so the destructor can restore it.
KhData::KhData() : dir(tmp.path().toStdString()), m_oldCurrent(QDir::currentPath())
{
    QDir::setCurrent(tmp.path());
}

KhData::~KhData() { QDir::setCurrent(m_oldCurrent); }

void KhData::writeFile(const std::string &name, const std::string &bytes) const
{
    // ASSERT_TRUE inside a void helper ends only this function on failure, not the calling test.
    // The file name goes into the failure message.
    ASSERT_TRUE(files::replaceFile(dir + "/" + name, bytes)) << name;
}

// The result of std::remove is ignored, so removing an absent file does nothing.
void KhData::removeFile(const std::string &name) const { std::remove((dir + "/" + name).c_str()); }

int KhData::atcNode(const std::string &code) const { return IndexOf(atc, code); }
int KhData::ellNode(const std::string &code) const { return IndexOf(ell, code); }
int KhData::mhNode(const std::string &code) const { return IndexOf(mh, code); }

void KhData::write()
{
    // data is reset first, so calling write() again does not append every table a second time.
    data = GlobalData{};
    data.DataPath = dir + "/";
    data.NameCount = static_cast<int>(drugs.size());
    // Messages 0 to 299 are "M0" to "M299", so an expected text shows which message it came from.
    for (int n = 0; n < 300; ++n)
        data.MsgTab.push_back("M" + std::to_string(n));

    std::string gy, nevpos, nevrend;
    // gyNames is refilled on every write so the navigator's names match drugs, in UTF-8.
    nav.gyNames.clear();
    for (const KhDrug &d : drugs) {
        // The record's offset is taken before the record is appended. The first drug's nevpos
        // entry is therefore "0" padded to 10 bytes.
        nevpos += Fixed(std::to_string(gy.size()), 10);
        gy += Record(d);
        nevrend += Fixed(cp(d.name), 50);
        data.DrugKeyTab.push_back(d.key);
        data.DrugNames.push_back(cp(d.name));
        nav.gyNames << QString::fromStdString(d.name);
    }
    writeFile("GY.FUL", gy);
    writeFile("nevpos.dat", nevpos);
    writeFile("nevrend.dat", nevrend);

    std::string names;
    for (const KhNode &n : atc) {
        data.AtcCodeTab.push_back(n.code);
        names += Fixed(cp(n.name), 128);
    }
    data.AtcCount = static_cast<int>(atc.size());
    writeFile("atcnrend.dat", names);
    writeFile("atcnren2.dat", Tree(atc));

    names.clear();
    for (const KhNode &n : ell) {
        data.EllCodeTab.push_back(n.code);
        names += Fixed(cp(n.name), 128);
    }
    data.EllCodeCount = static_cast<int>(ell.size());
    writeFile("ellnrend.dat", names);
    writeFile("ellnren2.dat", Tree(ell));

    names.clear();
    for (const KhNode &n : mh) {
        data.MhCodeTab.push_back(n.code);
        names += Fixed(cp(n.name), 128);
    }
    data.MhCodeCount = static_cast<int>(mh.size());
    writeFile("mhnrend.dat", names);
    writeFile("mhnren2.dat", Tree(mh));

    // Each group stores where its prefixes start in XPrefixTab and how many it has. Groups {a,b}
    // and {c} give {0,2} and {2,1}.
    for (const auto &group : xgroups) {
        data.XGroupTab.push_back(XGroup{static_cast<int32_t>(data.XPrefixTab.size()), static_cast<int32_t>(group.size())});
        data.XPrefixTab.insert(data.XPrefixTab.end(), group.begin(), group.end());
    }

    std::vector<std::vector<int>> lists;
    for (std::size_t i = 0; i < atc.size(); ++i) {
        // An atcLists entry for the node replaces the computed list. rfind(code, 0) == 0 is a
        // prefix test on the drug key, so node "R06A E" collects every drug whose key starts with
        // it, in drug order.
        if (const auto it = atcLists.find(static_cast<int>(i)); it != atcLists.end()) {
            lists.push_back(it->second);
            continue;
        }
        lists.emplace_back();
        for (std::size_t d = 0; d < drugs.size(); ++d)
            if (drugs[d].key.rfind(atc[i].code, 0) == 0)
                lists.back().push_back(static_cast<int>(d));
    }
    std::string index, list;
    // ATC lists are written one number per line. The mh lists below are comma-terminated, with a
    // CRLF after each non-empty list.
    IndexPair(lists, "\r\n", index, list);
    writeFile("atcindin.dat", index);
    writeFile("atcind.dat", list);

    lists.clear();
    for (std::size_t i = 0; i < mh.size(); ++i) {
        if (const auto it = mhLists.find(static_cast<int>(i)); it != mhLists.end()) {
            lists.push_back(it->second);
            continue;
        }
        lists.emplace_back();
        // A drug is listed under an mh node when any of its mh lines begins with the node's code.
        for (std::size_t d = 0; d < drugs.size(); ++d)
            if (std::any_of(drugs[d].mh.begin(), drugs[d].mh.end(),
                            [&](const std::string &c) { return c.rfind(mh[i].code, 0) == 0; }))
                lists.back().push_back(static_cast<int>(d));
    }
    index.clear();
    list.clear();
    IndexPair(lists, ",", index, list);
    writeFile("mhindin.dat", index);
    writeFile("mhind.dat", list);
}

void RecordingReport::AddResultLine(std::string_view line)
{
    // Reported texts arrive in CP1250 and are stored as UTF-8, so tests compare them with UTF-8
    // literals.
    lines.push_back(text::fromCp1250(line).toStdString());
}

void RecordingReport::AddFoundRow(std::string_view row, int drugIdx)
{
    rows.emplace_back(text::fromCp1250(row).toStdString(), drugIdx);
}

// The cast relies on the installed dialogs being the recording kind.
RecordingDialogs &Recorded() { return static_cast<RecordingDialogs &>(dialogs()); }

std::string PackLine(const std::string &flags)
{
    // Only flags varies; the rest of the package line is fixed.
    return " 30x;1000;0;500;30,0;0;" + flags + ";x;-^-55@0#200100113$-*-[0]0{0}TABL(0)0\xC5\x82" "0@O<0>30";
}

} // namespace vm::test
