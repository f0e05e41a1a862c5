/*
 * Writes small data directories by hand for the description tests. Each RecordSpec turns into
 * GY.FUL lines, and write() lays them down with nevpos.dat offsets, the fixed-width name files and
 * rend.dat. The constructor fills GlobalData with tables that match those files: five products,
 * thirteen ATC codes, two contraindication codes and two side-effect codes, all index for index.
 * Tests add records and set rendLines, then call write() before reading; the destructor removes
 * the directory.
 */
#include "core/descfixture.h"

#include "platform/text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vm::test {

namespace {

// An empty tag adds no line, so the untagged sections (components, packages) are just appended. A
// non-empty tag is written even when lines is empty.
void Append(std::vector<std::string> &out, const std::string &tag, const std::vector<std::string> &lines)
{
    if (!tag.empty())
        out.push_back(tag);
    out.insert(out.end(), lines.begin(), lines.end());
}

void WriteBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Fixed-width text records: each line padded with blanks to width - 2,
// then CRLF.
std::string FixedRecords(const std::vector<std::string> &utf8, std::size_t width)
{
    std::string all;
    for (const std::string &line : utf8) {
        std::string rec = text::cp(line);
        // Pads or cuts the converted bytes to width - 2, so every record is exactly width bytes
        // with its CRLF. At width 128 that is 126 bytes of text.
        rec.resize(width - 2, ' ');
        all += rec + "\r\n";
    }
    return all;
}

} // namespace

// Order of a record: key, components, "#ar" with the daily cost, untagged package lines, then the
// tagged sections from "#ha" to "#r", and "#nev" only when closed. The default spec therefore
// holds every tag even where the section is empty.
std::vector<std::string> RecordSpec::lines() const
{
    std::vector<std::string> out{key};
    Append(out, "", components);
    Append(out, "#ar", {dailyCost});
    Append(out, "", packs);
    Append(out, "#ha", ha);
    Append(out, "#ter", ter);
    Append(out, "#rp", rp);
    Append(out, "#ell", ell);
    Append(out, "#mh", mh);
    Append(out, "#ov", ov);
    Append(out, "#mer", mer);
    Append(out, "#r", r);
    if (closed)
        out.push_back("#nev");
    return out;
}

std::string Pack(const std::string &name, const std::string &price, const std::string &pct,
                 const std::string &amount, const std::string &days, const std::string &flags,
                 const std::string &subst, const std::string &expr)
{
    // Fields are joined by ';' with "-" as the sixth. Everything after expr is the same constant
    // suffix for every package.
    return name + ";" + price + ";" + pct + ";" + amount + ";" + days + ";-;" + flags + ";" + subst + ";"
        + expr + "^123@-#123456789$-*E1[N1]K1{M1}TABL(0)0ł0@1<7>30";
}

DescFixture::DescFixture(const std::string &name)
{
    // One directory per process: CTest runs the tests in parallel.
    dir = std::string(VM_TEST_TMP_DIR) + "/desc-" + name + "-" + std::to_string(getpid());
    // Removing first drops whatever a crashed earlier run of this process id left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    data.DataPath = dir + "/";

    // Messages 0 to 299 read "M0" to "M299", which lets tests expect a message by its number.
    // Indexes 300 and 301 hold no text.
    for (int n = 0; n < 300; ++n)
        data.MsgTab.push_back("M" + std::to_string(n));
    data.MsgTab.push_back(std::nullopt);
    data.MsgTab.push_back(std::nullopt);

    // Index i of DrugKeyTab belongs to index i of DrugNames. For example, product 0 is "C07A
    // B0201", "Betaloc 50 mg". Names are stored converted, as the reader sees them.
    data.DrugKeyTab = {"C07A B0201", "C07A B0202", "C07A B0301", "N02B E0101", "C07A B0203"};
    for (const char *drug : {"Betaloc 50 mg", "Metoprolol Teva", "Atenolol Sandoz", "Paracetamol Kft", "Metoprolol Béta"})
        data.DrugNames.push_back(text::cp(drug));
    data.NameCount = static_cast<int>(data.DrugKeyTab.size());

    // atcNames runs parallel to AtcCodeTab and keeps its leading blanks. write() stores it as
    // atcnrend.dat in this order.
    data.AtcCodeTab = {"C", "C07", "C07A", "C07A A", "C07A A05", "C07A B", "C07A B02", "C07A B03",
                       "N", "N02", "N02B", "N02B E", "N02B E01"};
    atcNames = {"SZÍV- ÉS ÉRRENDSZER", "BÉTA-BLOKKOLÓK", "Béta-blokkolók", "Nem szelektív béta-blokkolók",
                "   propranolol", "  Szelektív béta-blokkolók", "metoprolol", "atenolol",
                "IDEGRENDSZER", "FÁJDALOMCSILLAPÍTÓK", "Egyéb fájdalomcsillapítók", "Anilidek", "paracetamol"};
    data.AtcCount = static_cast<int>(data.AtcCodeTab.size());
    data.EllCodeTab = {"E01", "E02"};
    ellNames = {"  Terhesség", "Asztma"};
    data.EllCodeCount = 2;
    data.MhCodeTab = {"M01", "M02"};
    mhNames = {"Fejfájás", " Szédülés"};
    data.MhCodeCount = 2;
}

DescFixture::~DescFixture()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(dir, ignored);
}

void DescFixture::write() const
{
    std::string gy;
    std::string nevpos;
    for (const auto &record : records) {
        char rec[16];
        // Each nevpos.dat line is the GY.FUL byte offset where a record starts, left-justified in
        // 8 characters plus CRLF. It is taken before the record is appended, so the first line is
        // "0" padded to "0       \r\n".
        std::snprintf(rec, sizeof rec, "%-8zu\r\n", gy.size());
        nevpos += rec;
        for (const std::string &line : record)
            gy += text::cp(line) + "\r\n";
    }
    WriteBytes(dir + "/GY.FUL", gy);
    WriteBytes(dir + "/nevpos.dat", nevpos);
    // The code name files are fixed records of 128 bytes.
    WriteBytes(dir + "/atcnrend.dat", FixedRecords(atcNames, 128));
    WriteBytes(dir + "/ellnrend.dat", FixedRecords(ellNames, 128));
    WriteBytes(dir + "/mhnrend.dat", FixedRecords(mhNames, 128));
    // DrugNames already hold converted bytes, and FixedRecords converts again. They go back to
    // UTF-8 first and become 50-byte records.
    std::vector<std::string> names;
    for (const std::string &name : data.DrugNames)
        names.push_back(text::fromCp1250(name).toStdString());
    WriteBytes(dir + "/nevrend.dat", FixedRecords(names, 50));
    // rend.dat is plain CRLF lines, not fixed records.
    std::string rend;
    for (const std::string &line : rendLines)
        rend += text::cp(line) + "\r\n";
    WriteBytes(dir + "/rend.dat", rend);
}

void DescFixture::writeFile(const std::string &name, const std::string &utf8) const
{
    // The text is converted from UTF-8 first, so tests can write damaged or cut files in readable
    // text.
    WriteBytes(dir + "/" + name, text::cp(utf8));
}

void DescFixture::removeFile(const std::string &name) const
{
    fs::remove(dir + "/" + name);
}

} // namespace vm::test
