#include "core/drugrecord.h"

#include "core/paths.h"

#include <cctype>
#include <cstdlib>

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
