#include "core/drugrecord.h"

#include "core/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {

bool ReadGyLine(std::string &line, files::TextFile &gy)
{
    if (!gy.readLine(line, kGyLineMax)) {
        line.clear();
        return false;
    }
    CutTrimLine(line);
    return true;
}

std::string ReadCodeName(files::TextFile &names, int i, bool trimLeft)
{
    std::string name;
    if (i < 0 || !names.seek(static_cast<long>(i) * kCodeNameRecSize)
        || !names.gets(name, static_cast<int>(kShortLineMax) + 1))
        return {};
    CutTrimLine(name);
    if (trimLeft)
        TrimLeftBlanks(name);
    return name;
}

namespace {

// The offset a nevpos.dat record holds: blanks, an optional '+', digits;
// -1 when it holds no number.
long NevposOffset(std::string_view rec)
{
    std::size_t p = 0;
    while (p < rec.size() && std::isspace(static_cast<unsigned char>(rec[p])))
        ++p;
    if (p < rec.size() && rec[p] == '+')
        ++p;
    if (p == rec.size() || !std::isdigit(static_cast<unsigned char>(rec[p])))
        return -1;
    long offset = 0;
    for (; p < rec.size() && std::isdigit(static_cast<unsigned char>(rec[p])); ++p)
        offset = offset * 10 + (rec[p] - '0');
    return offset;
}

} // namespace

long ReadNevpos(files::TextFile &nevpos, int drugIdx)
{
    if (drugIdx < 0 || !nevpos.seek(static_cast<long>(drugIdx) * kNevposRecSize))
        return -1;
    // Only this record's 10 bytes: a blank record must not borrow the
    // number of the next one.
    std::string rec;
    for (long k = 0; k < kNevposRecSize; ++k) {
        const int c = nevpos.getc();
        if (c == EOF)
            break;
        rec.push_back(static_cast<char>(c));
    }
    return NevposOffset(rec);
}

namespace {

// A regular file opened for reading, closed with the object; never waits
// on a pipe or a device in its place.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string &path)
    {
        m_fd = ::open(files::resolve(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
        m_size = m_fd >= 0 ? static_cast<long long>(st.st_size) : 0;
    }
    ~ReadOnlyFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    long long size() const { return m_size; }
    // Up to n bytes from offset (fewer at the end of the file), valid until
    // the next read. One buffer serves every read, never cleared first:
    // clearing a window of a megabyte at each refill cost as much as
    // reading it.
    std::string_view read(long long offset, std::size_t n)
    {
        if (m_capacity < n) {
            m_buffer = std::make_unique_for_overwrite<char[]>(n);
            m_capacity = n;
        }
        ssize_t got;
        do
            got = ::pread(m_fd, m_buffer.get(), n, static_cast<off_t>(offset));
        while (got < 0 && errno == EINTR);
        return {m_buffer.get(), got > 0 ? static_cast<std::size_t>(got) : 0};
    }

private:
    int m_fd = -1;
    long long m_size = 0;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
};

// The first line of text, CutTrimLine'd.
std::string FirstLine(std::string_view text)
{
    std::string line(text.substr(0, text.find('\n')));
    CutTrimLine(line);
    return line;
}

} // namespace

std::optional<DataFileFault> DrugFilesFault(const std::string &dataPath, const std::vector<std::string> &keys)
{
    const std::string dir = JoinPath(dataPath, "");
    ReadOnlyFile gy(dir + "GY.FUL");
    const auto nevpos = ReadWholeFile(dir + "nevpos.dat");
    if (!gy.isOpen() || !nevpos)
        return std::nullopt;
    const auto fault = [](const char *file, const std::string &why) { return DataFileFault{file, why}; };
    const auto nth = [](std::size_t i) { return std::to_string(i + 1) + ". "; };

    const std::size_t records = (nevpos->size() + kNevposRecSize - 1) / kNevposRecSize;
    if (records < keys.size())
        return fault("nevpos.dat", std::to_string(records) + text::cp(" termék helye áll benne a KOD.DAT szerinti ")
                                       + std::to_string(keys.size()) + text::cp(" helyett."));
    std::vector<long> offsets(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        offsets[i] = NevposOffset(std::string_view(*nevpos).substr(i * kNevposRecSize, kNevposRecSize));
        if (offsets[i] < 0)
            return fault("nevpos.dat", text::cp("a(z) ") + nth(i) + text::cp("termék helye nem szám."));
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (offsets[i] >= gy.size())
            return fault("GY.FUL", std::to_string(gy.size()) + text::cp(" bájt, a nevpos.dat szerint a(z) ") + nth(i)
                                       + text::cp("termék leírása a(z) ") + std::to_string(offsets[i])
                                       + text::cp(". bájtnál kezdődne: a fájl rövidebb a kelleténél."));

    // Every record begins with its key (10 characters and the line end fit
    // in 16 bytes): the files were written together. The records are
    // visited in file order through a large window, so the file is read
    // once, not once per record.
    constexpr long long kKeyBytes = 16;
    constexpr std::size_t kWindow = std::size_t(1) << 20;
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
    std::string_view window;
    long long windowStart = 0;
    bool windowRead = false;
    for (const std::size_t i : order) {
        const long long at = offsets[i];
        const long long windowEnd = windowStart + static_cast<long long>(window.size());
        // Refilled where the key does not fit, unless the file ends there.
        if (!windowRead || at < windowStart || (at + kKeyBytes > windowEnd && windowEnd < gy.size())) {
            window = gy.read(at, kWindow);
            windowStart = at;
            windowRead = true;
        }
        const std::string_view head =
            window.substr(static_cast<std::size_t>(at - windowStart), kKeyBytes);
        if (FirstLine(head) != keys[i])
            return fault("GY.FUL", text::cp("a(z) ") + nth(i) + text::cp("termék leírása nem a KOD.DAT szerinti \"")
                                       + keys[i] + text::cp("\" kulccsal kezdődik."));
    }

    // The last record is whole: a file cut inside it ends without "#nev".
    const long long tail = std::min<long long>(gy.size(), 256);
    std::string end(gy.read(gy.size() - tail, static_cast<std::size_t>(tail)));
    while (!end.empty() && std::string_view(" \t\r\n\x1A").find(end.back()) != std::string_view::npos)
        end.pop_back();
    const auto lastLine = end.rfind('\n');
    if (!keys.empty() && !Contains(FirstLine(lastLine == std::string::npos ? end : end.substr(lastLine + 1)), gytag::Nev))
        return fault("GY.FUL", text::cp("az utolsó leírás nem ér véget (\"#nev\" sor), a fájl csonka."));
    return std::nullopt;
}

int OpenDrugFiles(DrugFiles &f, const std::string &dataPath, int drugIdx)
{
    std::string dir = dataPath;
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += '/';
    const bool opened = f.gy.open(dir + "GY.FUL") && f.nevpos.open(dir + "nevpos.dat")
        && f.atcNames.open(dir + "atcnrend.dat") && f.ellNames.open(dir + "ellnrend.dat")
        && f.mhNames.open(dir + "mhnrend.dat") && f.names.open(dir + "nevrend.dat");
    if (opened) {
        const long offset = ReadNevpos(f.nevpos, drugIdx);
        // An offset at or past the end of GY.FUL names no record.
        if (offset >= 0 && f.gy.seek(offset) && f.gy.getc() != EOF && f.gy.seek(offset))
            return 0;
    }
    CloseDrugFiles(f);
    return 1;
}

void CloseDrugFiles(DrugFiles &f)
{
    f.gy.close();
    f.nevpos.close();
    f.atcNames.close();
    f.ellNames.close();
    f.mhNames.close();
    f.names.close();
}

float GyNumber(std::string_view text)
{
    const std::string s(text);
    return static_cast<float>(std::strtod(s.c_str(), nullptr));
}

PackPayment PackPayable(const GyPackLine &pack)
{
    const float price = GyNumber(pack.Price);
    const float pct = GyNumber(pack.SubsidyPct);
    const float amount = GyNumber(pack.SubsidyAmount);
    PackPayment pay;
    if (price == 0)
        return pay;
    if (amount == 0) {
        // Worked out in double, as the description always printed it.
        pay.subsidy = static_cast<float>(price * pct * 0.01);
        pay.payable = static_cast<float>(price - price * pct * 0.01);
        pay.byPercent = pct != 0;
    } else {
        pay.subsidy = amount;
        pay.payable = price - amount;
    }
    return pay;
}

char GyPackLine::flag(int pos) const
{
    return pos >= 0 && static_cast<std::size_t>(pos) < GyFlags.size() ? GyFlags[pos] : ' ';
}

std::string GyPackLine::daysText() const
{
    std::string days = DaysPerPack;
    if (const auto comma = days.find(','); comma != std::string::npos)
        days[comma] = '.';
    return days;
}

namespace {

using FieldPtr = std::string GyPackLine::*;
constexpr std::array<FieldPtr, GyPackLine::kFieldCount> kFields = {
    &GyPackLine::PackName,  &GyPackLine::Price,         &GyPackLine::SubsidyPct, &GyPackLine::SubsidyAmount,
    &GyPackLine::DaysPerPack, &GyPackLine::Spare5,      &GyPackLine::GyFlags,    &GyPackLine::SubstMark,
    &GyPackLine::EuSupportExpr, &GyPackLine::RCodes,    &GyPackLine::Spare10,    &GyPackLine::TttCode,
    &GyPackLine::Spare12,   &GyPackLine::OepId,         &GyPackLine::NormFix,    &GyPackLine::EuemFix,
    &GyPackLine::EukiemFix, &GyPackLine::GyForma,       &GyPackLine::MihaId,     &GyPackLine::MihaC,
    &GyPackLine::MihaS,     &GyPackLine::Adagmod,       &GyPackLine::NicheId,    &GyPackLine::DbPerDoboz};

// One step of a skip-leading-delimiters tokenizer with a one-character
// delimiter: skips leading delimiters, takes the text up to the next one
// and moves past it. False when nothing is left.
bool NextToken(std::string_view &rest, char delim, std::string &token)
{
    const std::size_t start = rest.find_first_not_of(delim);
    if (start == std::string_view::npos) {
        rest = {};
        return false;
    }
    rest.remove_prefix(start);
    const std::size_t end = rest.find(delim);
    token.assign(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return true;
}

// Splits fields 0 .. count - 1; returns the unread rest of the line.
std::string_view SplitFields(GyPackLine &pack, std::string_view rest, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!NextToken(rest, GyPackLine::kTerminators[i], pack.field(i)))
            break;
        pack.fieldCount = i + 1;
    }
    return rest;
}

} // namespace

std::string &GyPackLine::field(int i) { return this->*kFields.at(i); }
const std::string &GyPackLine::field(int i) const { return this->*kFields.at(i); }

GyPackLine ParseGyPackLine(std::string_view line)
{
    GyPackLine pack;
    SplitFields(pack, line, GyPackLine::kFieldCount);
    return pack;
}

GyPackLine ParseGyPackHead(std::string_view line)
{
    GyPackLine pack;
    line = line.substr(0, line.find('#'));
    const std::string_view rest = SplitFields(pack, line, 8);
    if (pack.fieldCount == 8 && !rest.empty()) {
        pack.EuSupportExpr.assign(rest);
        pack.fieldCount = 9;
    }
    return pack;
}

bool ReadDailyCostLine(files::TextFile &nevpos, files::TextFile &gy, int d, std::string &line)
{
    line.clear();
    const long offset = ReadNevpos(nevpos, d);
    if (offset < 0 || !gy.seek(offset))
        return false;
    // The record ends at its "#nev" line: never read on into the next product's.
    const auto next = [&gy](std::string &l) { return ReadGyLine(l, gy) && !Contains(l, gytag::Nev); };
    std::string l;
    while (next(l)) {
        if (!Contains(l, gytag::Ar))
            continue;
        if (next(line))
            return true;
        break;
    }
    line.clear();
    return false;
}

std::string DailyCostPart(std::string_view line, bool fullPrice)
{
    const auto comma = line.find(',');
    if (line.empty() || line[0] == ' ' || comma == std::string_view::npos)
        return {};
    return std::string(fullPrice ? line.substr(0, comma) : line.substr(comma + 1));
}

bool UnknownDailyCost(std::string_view cost)
{
    return cost.empty() || cost[0] == ' ' || cost[0] == '0';
}

} // namespace vm
