/*
 * Reads drug records from GY.FUL through the byte offsets that nevpos.dat keeps in 10-byte
 * records, checks that the two files fit each other, and splits package lines into their fields.
 * SeekDrugRecord turns an index into an offset with ReadNevpos, compares the record's first line
 * with the drug's key, then seeks back so callers read the record from its key line. OpenDrugFiles
 * and ReadDailyCostLine both build on SeekDrugRecord. DrugFilesFault judges the files as a whole
 * without reading each record, while DamagedRecords keeps only the first key mismatch of one
 * reading. Package lines go through a tokenizer whose delimiter changes per field, driven by
 * kTerminators and the member-pointer table kFields.
 */
#include "core/drugrecord.h"

#include "core/paths.h"
#include "platform/events.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {

bool ReadGyLine(std::string &line, files::TextFile &gy)
{
    // At end of file the line is also cleared, so loops that test its text stop as well as loops
    // that test the result.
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
    // A negative index, a failed seek into the 128-byte slots or a failed read all give "".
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
    // The C locale's blanks and digits: the start reads one of these per drug.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t p = 0;
    while (p < rec.size() && blank(rec[p]))
        ++p;
    if (p < rec.size() && rec[p] == '+')
        ++p;
    // An all-blank record, a lone '+' or a sign such as '-' gives -1; "   +42    " skips three
    // blanks and the '+' and gives 42, stopping at the first non-digit.
    if (p == rec.size() || !digit(rec[p]))
        return -1;
    long offset = 0;
    for (; p < rec.size() && digit(rec[p]); ++p)
        offset = offset * 10 + (rec[p] - '0');
    return offset;
}

} // namespace

long ReadNevpos(files::TextFile &nevpos, int drugIdx)
{
    // Record drugIdx starts at drugIdx * 10, so index 3 reads bytes 30 to 39.
    if (drugIdx < 0 || !nevpos.seek(static_cast<long>(drugIdx) * kNevposRecSize))
        return -1;
    // Only this record's 10 bytes: a blank record must not borrow the
    // number of the next one.
    std::string rec;
    for (long k = 0; k < kNevposRecSize; ++k) {
        const int c = nevpos.getc();
        // A final record cut short by the end of the file is parsed from the bytes that are there.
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
        // O_NONBLOCK keeps open from waiting on a FIFO; the fstat test then drops anything that is
        // not a regular file, so size() is a real file length.
        m_fd = ::open(files::resolve(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
        // st is read only when fstat succeeded, since a failed fstat has already set m_fd to -1.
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
    // Up to n bytes from offset, fewer at the end of the file.
    std::string read(long long offset, std::size_t n) const
    {
        std::string bytes(n, '\0');
        ssize_t got;
        // The read is retried when a signal interrupts it; an error leaves the string empty and a
        // short read shrinks it.
        do
            got = ::pread(m_fd, bytes.data(), n, static_cast<off_t>(offset));
        while (got < 0 && errno == EINTR);
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }

private:
    int m_fd = -1;
    long long m_size = 0;
};

// The first line of text, CutTrimLine'd.
std::string FirstLine(std::string_view text)
{
    std::string line(text.substr(0, text.find('\n')));
    CutTrimLine(line);
    return line;
}

} // namespace

std::string DataFileFault::message() const
{
    return file + text::cp(" hibás: ") + why + text::cp(" Az adatbázist újra kell telepíteni.");
}

namespace {

std::string nth(std::size_t i)
{
    // Ordinals in the messages are 1-based: index 0 gives "1. ".
    return std::to_string(i + 1) + ". ";
}

} // namespace

std::optional<DataFileFault> DrugFilesFault(const std::string &dataPath, std::size_t drugs)
{
    const std::string dir = JoinPath(dataPath, "");
    ReadOnlyFile gy(dir + "GY.FUL");
    const auto nevpos = ReadWholeFile(dir + "nevpos.dat");
    // A missing or unreadable file gives no fault, so only files that exist are judged.
    if (!gy.isOpen() || !nevpos)
        return std::nullopt;
    const auto fault = [](const char *file, const std::string &why) { return DataFileFault{file, why}; };

    // The count rounds up so that a short last record counts: 25 bytes hold 3 records of 10, 10
    // and 5 bytes.
    const std::size_t records = (nevpos->size() + kNevposRecSize - 1) / kNevposRecSize;
    if (records < drugs)
        return fault("nevpos.dat", std::to_string(records) + text::cp(" termék helye áll benne a KOD.DAT szerinti ")
                                       + std::to_string(drugs) + text::cp(" helyett."));
    std::vector<long> offsets(drugs);
    for (std::size_t i = 0; i < drugs; ++i) {
        // substr takes only the bytes left, so with 25 bytes drug 2 reads bytes 20 to 24.
        offsets[i] = NevposOffset(std::string_view(*nevpos).substr(i * kNevposRecSize, kNevposRecSize));
        if (offsets[i] < 0)
            return fault("nevpos.dat", text::cp("a(z) ") + nth(i) + text::cp("termék helye nem szám."));
    }
    // A record begins at least one byte before the end of the file.
    for (std::size_t i = 0; i < drugs; ++i)
        if (offsets[i] >= gy.size())
            return fault("GY.FUL", std::to_string(gy.size()) + text::cp(" bájt, a nevpos.dat szerint a(z) ") + nth(i)
                                       + text::cp("termék leírása a(z) ") + std::to_string(offsets[i])
                                       + text::cp(". bájtnál kezdődne: a fájl rövidebb a kelleténél."));

    // The last record is whole: a file cut inside it ends without "#nev".
    const long long tail = std::min<long long>(gy.size(), 256);
    // Only the last 256 bytes, or the whole file when it is shorter, are read; trailing blanks,
    // line ends and Ctrl-Z characters are then stripped.
    std::string end = gy.read(gy.size() - tail, static_cast<std::size_t>(tail));
    while (!end.empty() && std::string_view(" \t\r\n\x1A").find(end.back()) != std::string_view::npos)
        end.pop_back();
    const auto lastLine = end.rfind('\n');
    // The last non-empty line must contain "#nev"; without a newline in the tail the whole tail is
    // that line. With zero drugs nothing is required, so an empty GY.FUL passes.
    if (drugs > 0 && !Contains(FirstLine(lastLine == std::string::npos ? end : end.substr(lastLine + 1)), gytag::Nev))
        return fault("GY.FUL", text::cp("az utolsó leírás nem ér véget (\"#nev\" sor), a fájl csonka."));
    return std::nullopt;
}

DataFileFault RecordKeyFault(int drugIdx, const std::string &key)
{
    return {"GY.FUL", text::cp("a(z) ") + nth(static_cast<std::size_t>(drugIdx))
                          + text::cp("termék leírása nem a KOD.DAT szerinti \"") + key
                          + text::cp("\" kulccsal kezdődik.")};
}

void DamagedRecords::add(int drugIdx, const std::string &key)
{
    // Only the first damaged record is kept; later ones add nothing.
    if (!m_first)
        m_first = RecordKeyFault(drugIdx, key);
}

void DamagedRecords::tell()
{
    // Another reader of the same action may have met one too: one message.
    if (m_first)
        noticeOnce(m_first->file, m_first->message());
    // Cleared after telling, so the next action starts without a fault.
    m_first.reset();
}

const std::string *DrugKeyOf(const std::vector<std::string> &keys, int drugIdx)
{
    return drugIdx >= 0 && static_cast<std::size_t>(drugIdx) < keys.size() ? &keys[static_cast<std::size_t>(drugIdx)]
                                                                          : nullptr;
}

RecordAt SeekDrugRecord(files::TextFile &nevpos, files::TextFile &gy, int drugIdx, const std::string *key)
{
    const long offset = ReadNevpos(nevpos, drugIdx);
    // An offset at or past the end of GY.FUL names no record.
    std::string first;
    // The key comparison below uses the trimmed first line, so only an exact match of the trimmed
    // text is Found.
    if (offset < 0 || !gy.seek(offset) || !gy.readLine(first, kGyLineMax))
        return RecordAt::None;
    CutTrimLine(first);
    if (key && first != *key)
        return RecordAt::Damaged;
    // The seek back to offset makes the caller's first read the key line again.
    return gy.seek(offset) ? RecordAt::Found : RecordAt::None;
}

int OpenDrugFiles(DrugFiles &f, const std::string &dataPath, int drugIdx, const std::string *key)
{
    std::string dir = dataPath;
    // Either separator is accepted; an empty dataPath stays empty, so the names are used as they
    // stand.
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += '/';
    // The && chain stops at the first file that fails to open; CloseDrugFiles below is then called
    // on all six.
    const bool opened = f.gy.open(dir + "GY.FUL") && f.nevpos.open(dir + "nevpos.dat")
        && f.atcNames.open(dir + "atcnrend.dat") && f.ellNames.open(dir + "ellnrend.dat")
        && f.mhNames.open(dir + "mhnrend.dat") && f.names.open(dir + "nevrend.dat");
    // When a file fails to open the result counts as None, so it yields kDrugFilesFailed, never
    // kDrugRecordDamaged.
    const RecordAt at = opened ? SeekDrugRecord(f.nevpos, f.gy, drugIdx, key) : RecordAt::None;
    if (at == RecordAt::Found)
        return kDrugFilesOpen;
    CloseDrugFiles(f);
    return at == RecordAt::Damaged ? kDrugRecordDamaged : kDrugFilesFailed;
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
    // The copy gives strtod a terminated string; strtod stops at the first character it cannot
    // read, and text with no number gives 0.
    return static_cast<float>(std::strtod(s.c_str(), nullptr));
}

PackPayment PackPayable(const GyPackLine &pack)
{
    const float price = GyNumber(pack.Price);
    const float pct = GyNumber(pack.SubsidyPct);
    const float amount = GyNumber(pack.SubsidyAmount);
    PackPayment pay;
    // A zero price leaves subsidy and payable at 0 and byPercent false.
    if (price == 0)
        return pay;
    // With price 2000, pct 25 and amount 0 the subsidy is 500 and payable 1500 by percent; with
    // amount 300 the subsidy is 300 and payable 1700, whatever pct holds.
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
    // Only the first comma changes: "7,5" becomes "7.5".
    if (const auto comma = days.find(','); comma != std::string::npos)
        days[comma] = '.';
    return days;
}

namespace {

using FieldPtr = std::string GyPackLine::*;
// The order must match the field indices 0 to 23 and kTerminators; field(i) indexes with at(), so
// i outside 0..23 throws std::out_of_range.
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
    // With ';', rest ";;ab;cd" skips two delimiters, gives "ab" and leaves "cd", so an empty field
    // disappears rather than yielding "".
    const std::size_t start = rest.find_first_not_of(delim);
    if (start == std::string_view::npos) {
        rest = {};
        return false;
    }
    rest.remove_prefix(start);
    const std::size_t end = rest.find(delim);
    token.assign(rest.substr(0, end));
    // When no delimiter follows, the token runs to the end and rest becomes empty, so the next
    // call returns false.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return true;
}

// Splits fields 0 .. count - 1; returns the unread rest of the line.
std::string_view SplitFields(GyPackLine &pack, std::string_view rest, int count)
{
    for (int i = 0; i < count; ++i) {
        // fieldCount counts the fields taken; stopping at the first missing one leaves all later
        // fields "".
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
    // Cutting at the first '#' means field 10 and those after it, whose terminators follow '#',
    // never get text here.
    line = line.substr(0, line.find('#'));
    const std::string_view rest = SplitFields(pack, line, 8);
    // Field 8 takes the remaining text whole, '^' and '@' included, only when all eight fields
    // were found and text is left.
    if (pack.fieldCount == 8 && !rest.empty()) {
        pack.EuSupportExpr.assign(rest);
        pack.fieldCount = 9;
    }
    return pack;
}

RecordAt ReadDailyCostLine(files::TextFile &nevpos, files::TextFile &gy, int d, const std::string *key,
                           std::string &line)
{
    line.clear();
    // A Damaged or None result is passed on with line left empty.
    if (const RecordAt at = SeekDrugRecord(nevpos, gy, d, key); at != RecordAt::Found)
        return at;
    // The record ends at its "#nev" line: never read on into the next product's.
    const auto next = [&gy](std::string &l) { return ReadGyLine(l, gy) && !Contains(l, gytag::Nev); };
    std::string l;
    while (next(l)) {
        // Lines before "#ar" are skipped; the line right after "#ar" is the daily-cost line.
        if (!Contains(l, gytag::Ar))
            continue;
        // When "#nev" or the end of file follows "#ar" directly, the result is None.
        if (next(line))
            return RecordAt::Found;
        break;
    }
    line.clear();
    return RecordAt::None;
}

std::string DailyCostPart(std::string_view line, bool fullPrice)
{
    const auto comma = line.find(',');
    // For "120,95" the full-price part is "120" and the payable part is "95"; a line starting with
    // a blank gives "".
    if (line.empty() || line[0] == ' ' || comma == std::string_view::npos)
        return {};
    return std::string(fullPrice ? line.substr(0, comma) : line.substr(comma + 1));
}

bool UnknownDailyCost(std::string_view cost)
{
    // Any text starting with '0' counts as no cost, so "0" and "0.00" both do.
    return cost.empty() || cost[0] == ' ' || cost[0] == '0';
}

} // namespace vm
