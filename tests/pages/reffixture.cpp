/*
 * Builds a throwaway data directory for the drug list tests and fills a GlobalData with the same
 * tables, so the page reads files and in-memory tables that agree. RefData::write turns drug
 * records, ATC nodes and node membership into CR LF files made of byte offsets and fixed-width
 * fields, then resets and fills g. sampleRefData and manyDrugsRefData only build RefData values
 * for write to use. FakeNav answers the page's navigation calls by recording them. resetRegistry
 * must run before restoreRegistry: it remembers the program's own store directory once and
 * redirects the store to a per-process directory that restoreRegistry removes.
 */
#include "reffixture.h"

#include "core/regdefaults.h"
#include "platform/registry.h"
#include "platform/simplecombo.h"
#include "platform/text.h"

#include <QDir>
#include <QStringList>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace vmtest {

namespace {

// Texts of message slots 68, 69 and 72; write puts them both in MSG.DAT and in MsgTab, so the file
// and the table agree.
const char *const kMsg68 = "Ebben a csoportban nincs gyógyszer.";
const char *const kMsg69 = "Figyelem";
const char *const kMsg72 = "Több mint 1200 készítmény, csak az elsők látszanak.";

// Binary mode writes the CR LF pairs exactly as given, with no newline translation, and trunc
// replaces whatever an earlier write left in the file.
void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Tab depth of a node in atcnren2.dat, taken from its code length: 1, 3, 4 and 6 characters give 0
// to 3 and any other length gives 4, so "C09A" gets two tabs and the eight-character "C09A A05"
// gets four.
int atcDepth(const std::string &code)
{
    switch (code.size()) {
    case 1: return 0;
    case 3: return 1;
    case 4: return 2;
    case 6: return 3;
    default: return 4;
    }
}

} // namespace

void RefData::write(vm::GlobalData &g) const
{
    // The directory is removed and made again so that a second write, after a test changed the
    // drugs or deleted a file, leaves no stale file behind and restores any deleted one.
    QDir(QString::fromStdString(dir)).removeRecursively();
    QDir().mkpath(QString::fromStdString(dir));

    std::string gy, nevpos;
    for (std::size_t i = 0; i < drugs.size(); ++i) {
        const RefDrug &d = drugs[i];
        const int idx = static_cast<int>(i);
        char rec[16];
        // nevpos.dat holds, for each drug, the byte offset of its GY.FUL record, left-justified in
        // eight characters: the first record gives "0" followed by seven blanks and CR LF. The
        // offset is taken before the record is appended.
        std::snprintf(rec, sizeof rec, "%-8ld\r\n", static_cast<long>(gy.size()));
        nevpos += rec;
        gy += d.key + "\r\n" + d.key + "\r\n";
        // A drug listed in withoutAr gets neither the cost line nor any package line; every other
        // drug gets its costLines entry, or "12.5,10.0" when it has none.
        if (!withoutAr.contains(idx)) {
            const auto cost = costLines.find(idx);
            gy += "#ar\r\n" + (cost == costLines.end() ? std::string("12.5,10.0") : vm::text::cp(cost->second)) + "\r\n";
            for (const std::string &p : d.packs)
                gy += vm::text::cp(p) + "\r\n";
        }
        gy += "#ha\r\nhatoanyag\r\n#nev\r\n";
    }
    std::string indin, ind, tree, levels;
    // atcindin.dat gets one 14-character "offset,count" field per node, pointing into atcind.dat,
    // which holds the member indexes one per line. In the sample, "C" has eight single-digit
    // members at 3 bytes each, so it writes "0,8" and "C09" then starts at "24,8".
    for (const auto &[code, name] : atc) {
        const auto it = members.find(code);
        const std::vector<int> none;
        // A node missing from members, such as "C09X", binds list to the empty local none and so
        // writes a count of 0.
        const std::vector<int> &list = it == members.end() ? none : it->second;
        char rec[32];
        std::snprintf(rec, sizeof rec, "%ld,%d", static_cast<long>(ind.size()), static_cast<int>(list.size()));
        std::string r = rec;
        r.resize(14, ' ');
        indin += r + "\r\n";
        for (int d : list)
            ind += std::to_string(d) + "\r\n";
        tree += std::string(static_cast<std::size_t>(atcDepth(code)), '\t') + vm::text::cp(name) + "\r\n";
        std::string level = vm::text::cp(name);
        // Each level name is padded, or cut, to 126 bytes after code-page conversion, so every
        // line of atcnren5.dat has the same length.
        level.resize(126, ' ');
        levels += level + "\r\n";
    }
    writeFile(dir + "/GY.FUL", gy);
    writeFile(dir + "/nevpos.dat", nevpos);
    writeFile(dir + "/atcindin.dat", indin);
    writeFile(dir + "/atcind.dat", ind);
    writeFile(dir + "/atcnren2.dat", tree);
    writeFile(dir + "/atcnren5.dat", levels);
    // What a description reads besides: the ATC names, and no
    // contraindication or side-effect names.
    writeFile(dir + "/atcnrend.dat", levels);
    writeFile(dir + "/ellnrend.dat", "");
    writeFile(dir + "/mhnrend.dat", "");

    // The start-up files, so that the loader finds the same tables.
    std::string kod, nevrend;
    // Pads or cuts a field to width. KOD.DAT has no separators, so each drug key and then each ATC
    // code takes exactly 10 bytes.
    auto field = [](std::string code, std::size_t width) {
        code.resize(width, ' ');
        return code;
    };
    for (const RefDrug &d : drugs) {
        kod += field(d.key, 10);
        // Each name is padded or cut to 48 bytes before its CR LF.
        nevrend += field(vm::text::cp(d.name), 48) + "\r\n";
    }
    for (const auto &a : atc)
        kod += field(a.first, 10);
    writeFile(dir + "/KOD.DAT", kod);
    writeFile(dir + "/nevrend.dat", nevrend);
    // inf.dat holds the entry count (nutrition products included), the node count, and tapCount in
    // the eleventh field; every other field is zero.
    writeFile(dir + "/inf.dat", std::to_string(drugs.size()) + "," + std::to_string(atc.size()) +
                                    ",0,0,0,0,0,0,0,0," + std::to_string(tapCount) + ",0,0\r\n");
    std::string msg;
    for (int n = 0; n < 80; ++n)
        msg += (n == 68 ? vm::text::cp(kMsg68) : n == 69 ? vm::text::cp(kMsg69) : n == 72 ? vm::text::cp(kMsg72) : std::string("NULL")) + "\r\n";
    writeFile(dir + "/MSG.DAT", msg);
    writeFile(dir + "/NICHE.DAT", "1\tNiche\r\n");
    writeFile(dir + "/xd.dat", "");
    writeFile(dir + "/x.dat", "");

    // g is reset first so nothing from an earlier write survives. DataPath keeps a trailing slash,
    // and NameCount counts every entry of drugs, nutrition products included.
    g = vm::GlobalData{};
    g.DataPath = dir + "/";
    g.NameCount = static_cast<int>(drugs.size());
    g.TapCount = tapCount;
    g.AtcCount = static_cast<int>(atc.size());
    for (const RefDrug &d : drugs) {
        g.DrugKeyTab.push_back(d.key);
        g.DrugNames.push_back(vm::text::cp(d.name));
    }
    for (const auto &a : atc)
        g.AtcCodeTab.push_back(a.first);
    // MsgTab gets the same 80 slots, empty except for the three that also carry text in the file.
    g.MsgTab.resize(80);
    g.MsgTab[68] = vm::text::cp(kMsg68);
    g.MsgTab[69] = vm::text::cp(kMsg69);
    g.MsgTab[72] = vm::text::cp(kMsg72);
}

RefData sampleRefData(const std::string &dir)
{
    RefData r;
    r.dir = dir;
    r.atc = {
        {"C", "SZÍV- ÉS ÉRRENDSZER"},
        {"C09", "RENIN-ANGIOTENZIN RENDSZERRE HATÓ SZEREK"},
        {"C09A", "ACE-GÁTLÓK, ÖNMAGUKBAN"},
        {"C09A A", "ACE-gátlók önmagukban"},
        {"C09A A02", "enalapril"},
        {"C09A A05", "ramipril"},
        {"C09C", "ANGIOTENZIN II ANTAGONISTÁK"},
        {"C09C A", "Angiotenzin II antagonisták"},
        {"C09C A01", "losartan"},
        {"C09D", "ANGIOTENZIN II ANTAGONISTÁK, KOMBINÁCIÓK"},
        {"C09D A", "Angiotenzin II antagonisták és diuretikumok"},
        {"C09D A01", "losartan és diuretikumok"},
        {"C09X", "EGYÉB RENIN-ANGIOTENZIN SZEREK"},
        {"V", "KÜLÖNFÉLE"},
        {"V06", "ÁLTALÁNOS TÁPSZEREK"},
        {"V06D", "Egyéb tápszerek"},
    };
    r.drugs = {
        {"Tritace 5 mg tabletta", "C09A A05",
         {".28 x tabl.;2456;55;1351;28;0;01010000000003301;x;_12,3=1500+4=3000^134@-#204512345$-*"
          "1234567[1001]2002{3003}TABL(77)5\xC5\x82-1@ORAL<12>28",
          ".56 x tabl.;4100;0;0;28,5;0;00001000000000000;x;-^-55@-#204512346$-*-[0]0{0}TABL(0)0\xC5\x82"
          "0@ORAL<0>56"}},
        {"Ramipril-Teva 10 mg kapszula", "C09A A05",
         {".30 x kaps.;0;0;500;30;0;02000000000000030;x;3,_12=700^2-1@-#209999999$-*2222222[0]0{4004}"
          "KAPS(0)0\xC5\x82" "1@ORAL<0>30"}},
        {"Piramil 2,5 mg tabletta", "C09A A05",
         {".10 x tabl.;1000;55;0;0;0;03000000000000000;x;_1,_2=800+&5=900^15-@-#201111111$-*-[5005]0{0}"
          "TABL(0)0\xC5\x82" "0@ORAL<0>10"}},
        {"Tritace 10 mg tabletta", "C09A A05",
         {".28 x tabl.;3000;0;2000;28;0;01000000000003000;x;-^1--@-#203333333$-*3333333[1001]0{0}"
          "TABL(0)0\xC5\x82" "0@ORAL<0>28"}},
        {"Enap 10 mg tabletta", "C09A A02",
         {".20 x tabl.;1500;0;900;20;0;01000000000003000;x;-^2--@-#204444444$-*-[1001]0{0}"
          "TABL(0)0\xC5\x82" "0@ORAL<0>20"}},
        {"Ednyt 5 mg tabletta", "C09A A02",
         {".28 x tabl.;1200;0;600;28;0;01000000000003000;x;-^1--@-#205555555$-*-[7777]0{0}"
          "TABL(0)0\xC5\x82" "0@ORAL<0>28"}},
        {"Cozaar", "C09C A01",
         {".28 x filmtabl.;5000;0;0;28;0;00000000000000001;x;-^---@-#206666666$-*-[0]0{0}"
          "FTBL(0)0\xC5\x82" "0@ORAL<0>28"}},
        {"Régi 5 mg tabletta", "C09D A01",
         {".28 x tabl.;900;0;0;28;0;00001000000000001;x;-^---@-#207000001$-*-[0]0{0}TABL(0)0\xC5\x82"
          "0@ORAL<0>28",
          ".56 x tabl.;1700;0;0;56;0;00001000000000001;x;-^---@-#207000002$-*-[0]0{0}TABL(0)0\xC5\x82"
          "0@ORAL<0>56"}},
        {"Nutridrink vanília", "V06D",
         {".200 ml;800;0;0;0;0;00000000000000001;x;-^-@-#208888888$-*-[0]0{0}OLDAT(0)0\xC5\x82"
          "0@ORAL<0>4"}},
    };
    // Indexes 0 to 7 are drugs and index 8 is the nutrition product that tapCount counts.
    r.tapCount = 1;
    // Each node's list holds the indexes of every drug below it: ace is aceA02 then aceA05, that
    // is {4, 5, 0, 1, 2, 3}, and c09 adds indexes 6 and 7.
    const std::vector<int> aceA05 = {0, 1, 2, 3}, aceA02 = {4, 5};
    std::vector<int> ace = aceA02;
    ace.insert(ace.end(), aceA05.begin(), aceA05.end());
    std::vector<int> c09 = ace;
    c09.push_back(6);
    c09.push_back(7);
    r.members = {
        {"C", c09}, {"C09", c09}, {"C09A", ace}, {"C09A A", ace}, {"C09A A02", aceA02},
        {"C09A A05", aceA05}, {"C09C", {6}}, {"C09C A", {6}}, {"C09C A01", {6}},
        {"C09D", {7}}, {"C09D A", {7}}, {"C09D A01", {7}},
        {"V", {8}}, {"V06", {8}}, {"V06D", {8}},
    };
    return r;
}

RefData manyDrugsRefData(const std::string &dir, int n)
{
    RefData data;
    data.dir = dir;
    data.atc = {{"N", "IDEGRENDSZER"}, {"N02B E01", "paracetamol"}};
    // %04d pads to four digits, so names run "P0000" to "P9999" and get five digits from 10000 on.
    // Only "N02B E01" gets members, so "N" has a count of 0 and tapCount stays 0.
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "P%04d 500 mg", i);
        data.drugs.push_back({name, "N02B E01",
                              {".10 x tabl.;500;0;0;10;0;00000000000000001;x;-^---@-#200000000$-*-[0]0{0}"
                               "TABL(0)0\xC5\x82" "0@ORAL<0>10"}});
        data.members["N02B E01"].push_back(i);
    }
    return data;
}

// kind 1 lists the names before DrugCount(); any other kind lists the TapCount names that follow
// them, each converted back from the code page.
void FakeNav::SetGyTapItems(vm::SimpleCombo *target, int kind)
{
    QStringList names;
    const int first = kind == 1 ? 0 : m_g.DrugCount();
    const int count = kind == 1 ? m_g.DrugCount() : m_g.TapCount;
    for (int i = first; i < first + count; ++i)
        names << vm::text::fromCp1250(m_g.DrugNames[static_cast<std::size_t>(i)]);
    target->setItems(names);
}

std::string tmpDir(const std::string &name)
{
    // The process id keeps apart the directories of test programs running side by side:
    // tmpDir("reflist") in process 4321 ends in "/reflist-4321".
    return std::string(VM_TEST_TMP_DIR) + "/" + name + "-" + std::to_string(::getpid());
}

namespace {
std::string g_programStore;
}

void resetRegistry()
{
    // Only the first call records the program's store directory, so later calls, made while the
    // store is already redirected, don't overwrite it. The directory is the store file's path up
    // to its last '/'.
    if (g_programStore.empty()) {
        const std::string file = vm::Registry::storeFile();
        g_programStore = file.substr(0, file.rfind('/'));
    }
    // The store is redirected before deleteKey, so only the per-process copy is wiped;
    // InitRegDefaults then writes every default back.
    vm::Registry::setStoreDirectory(tmpDir("refreg"));
    vm::Registry reg;
    reg.deleteKey("\\Software\\Velmora");
    vm::InitRegDefaults();
}

} // namespace vmtest

namespace vmtest {

void restoreRegistry()
{
    // Without an earlier resetRegistry nothing is restored, but the temporary store is still
    // removed.
    if (!g_programStore.empty())
        vm::Registry::setStoreDirectory(g_programStore);
    QDir(QString::fromStdString(tmpDir("refreg"))).removeRecursively();
}

} // namespace vmtest
