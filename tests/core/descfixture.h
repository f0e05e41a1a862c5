#pragma once
// Small hand-made data directories for the drug record reader and the
// description formatter: GY.FUL with nevpos.dat, the code name files,
// nevrend.dat and rend.dat (Windows-1250, CRLF), and a GlobalData filled
// by hand to match them. Texts are given in UTF-8.

#include "core/globaldata.h"

#include <string>
#include <vector>

namespace vm::test {

// One GY.FUL record, section by section (UTF-8 lines).
struct RecordSpec {
    std::string key = "C07A B0201";
    std::vector<std::string> components = {"C07A B02"};
    std::string dailyCost = "12.5,3.4";
    std::vector<std::string> packs;
    std::vector<std::string> ha = {"metoprolol"};
    std::vector<std::string> ter = {"Magas vérnyomás"};
    std::vector<std::string> rp;
    std::vector<std::string> ell;
    std::vector<std::string> mh;
    std::vector<std::string> ov;
    std::vector<std::string> mer = {"Gyomormosás"};
    std::vector<std::string> r = {"Záró megjegyzés"};
    bool closed = true;   // ends with "#nev"

    std::vector<std::string> lines() const;
};

// A package line with all 24 fields; expr is the EU subsidy expression.
std::string Pack(const std::string &name, const std::string &price, const std::string &pct,
                 const std::string &amount, const std::string &days, const std::string &flags,
                 const std::string &subst = "x", const std::string &expr = "-");

class DescFixture {
public:
    // A fresh directory below the test tmp dir, and the standard tables:
    // messages "M<n>", five products, ATC, contraindication and
    // side-effect codes with their names.
    explicit DescFixture(const std::string &name);
    ~DescFixture();
    DescFixture(const DescFixture &) = delete;
    DescFixture &operator=(const DescFixture &) = delete;

    void addRecord(const RecordSpec &spec) { records.push_back(spec.lines()); }
    void addRecord(const std::vector<std::string> &lines) { records.push_back(lines); }
    // Writes every file; nevpos.dat gets one record per GY.FUL record.
    void write() const;
    void writeFile(const std::string &name, const std::string &utf8) const;
    void removeFile(const std::string &name) const;

    std::string dir;
    GlobalData data;
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> rendLines;         // rend.dat, UTF-8
    std::vector<std::string> atcNames, ellNames, mhNames;
};

} // namespace vm::test
