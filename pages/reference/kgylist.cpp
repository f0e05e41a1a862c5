/*
 * Makes the list records, reads the persons and writes the certificate text, all in Windows-1250
 * through text::cp. KgyAppend writes a record built by KgyListRecord, so each appended package is
 * one line of five ';' fields. KgyCertificateLines reads those lines back with SplitFields and
 * fills the fixed text with the KgyPersons that ReadKgyPersons gives.
 */
#include "pages/reference/kgylist.h"

#include "pages/rp/rpdata.h"

#include "core/paths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <cstdio>

namespace vm {

std::string KgyListRecord(const std::array<std::string, 5> &fields)
{
    std::string record;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k)
            record += ';';
        for (char c : fields[k])
            record += c == ';' ? ',' : (c == '\r' || c == '\n') ? ' ' : c;
    }
    // Four ';' separate the five fields, and the CR LF ends the record after the last one.
    return record + "\r\n";
}

std::string KgyHatoanyag(std::string_view nodeText)
{
    // With no '(' find gives npos and substr keeps the whole text; "Ibuprofen (x)" gives
    // "Ibuprofen ".
    return std::string(nodeText.substr(0, nodeText.find('(')));
}

bool KgyAppend(const std::string &path, const std::array<std::string, 5> &fields)
{
    // An empty path never reaches appendToFile; it and a failed write share the one message.
    if (!path.empty() && files::appendToFile(path, KgyListRecord(fields)))
        return true;
    showMessage(text::cp("Velmora Beallitasok, KgyTxtPath hibás"));
    return false;
}

KgyPersons ReadKgyPersons(const std::string &iniPath)
{
    // Read once for all the values; a file that cannot be read gives the defaults.
    static const profile::Snapshot none;
    // ini refers either to the file's snapshot or to the static empty one, so every get below
    // reads the same source and a missing file gives every default.
    const auto file = iniPath.empty() ? std::nullopt : profile::readFile(iniPath, kMaxPatientFileBytes);
    const profile::Snapshot &ini = file ? *file : none;
    const auto get = [&ini](const char *section, const char *key, const char *defaultUtf8) {
        // The defaults go through text::cp, so they are in the file's code page as the read values
        // are; the doctor's keys default to "".
        return ini.getString(section, key, text::cp(defaultUtf8));
    };
    KgyPersons p;
    p.neve = get("BetegAdatok", "Beteg neve", "Beteg neve");
    p.szulneve = get("BetegAdatok", "Beteg szulneve", "Beteg születési neve");
    p.anyja = get("BetegAdatok", "Beteg anyja", "Anyja neve");
    p.cim1 = get("BetegAdatok", "Beteg cim1", "Irsz, Helység");
    p.cim2 = get("BetegAdatok", "Beteg cim2", "Utca, hsz.");
    p.tarth = get("BetegAdatok", "Beteg tarth", "tarkózkodási hely");
    p.taj = get("BetegAdatok", "Beteg TAJ", "TAJ");
    p.orvnev = get("OrvosAdatok", "orvnev", "");
    p.pecset = get("OrvosAdatok", "pecset", "");
    p.agazon = get("OrvosAdatok", "agazon", "");
    p.antsz = get("OrvosAdatok", "antsz", "");
    p.rendcim = get("OrvosAdatok", "rendcim", "");
    p.orvtel = get("OrvosAdatok", "orvtel", "");
    return p;
}

std::vector<std::string> KgyCertificateLines(const std::optional<std::vector<std::string>> &list,
                                             const KgyPersons &p, const QDate &today)
{
    std::vector<std::string> out;
    // Only the fixed UTF-8 text is converted; value is appended as it stands, already
    // Windows-1250.
    const auto add = [&out](const char *utf8, const std::string &value = {}) { out.push_back(text::cp(utf8) + value); };

    add("");
    add("");
    // Pushed directly: 55 blanks indent the heading, and blanks are the same bytes in either
    // encoding.
    out.push_back(std::string(55, ' ') + text::cp("Háziorvosi igazolás"));
    add("");
    add("I. A kérelmező személyi adatai");
    add("");
    add("Neve: ", p.neve);
    add("Születési neve: ", p.szulneve);
    add("Anyja neve: ", p.anyja);
    add("Lakóhelye: ", p.cim1 + " " + p.cim2);
    add("Tartózkodási helye: ", p.tarth);
    add("TAJ száma:", p.taj);
    add("");
    add("A háziorvosi igazolás kiadására");
    add(". közgyógyellátásra való jogosultság megállapítása");
    add(". egyéni gyógyszerkeret felülvizsgálata");
    add("céljából kerül sor.");
    add("");
    add("II. A társadalombiztosítás által támogatott, tartósan alkalmazott gyógyító ellátási szükségletre "
        "vonatkozó adatok");
    add("");
    add("1. Havi rendszerességgel rendelt gyógyszerek:");
    // A nullopt list iterates an empty vector, so section 1 has its heading and no entries.
    for (const std::string &line : list.value_or(std::vector<std::string>{})) {
        // Four fields up to their ';', the fifth the rest of the line; a
        // short line leaves the missing fields empty.
        const std::vector<std::string> f = SplitFields(line, 5, true);
        add("");
        add("BNO: ?????");
        add("ATC: ", f[0]);
        add("ttt: ", f[1]);
        add("Gyógyszer: ", f[2]);
        add("Gyógyszer forma: ", f[3]);
        add("Hatóanyag: ", f[4]);
        add("A hatóanyag napi mennyisége");
        add("Napi adagolás");
        add("Gyógyszer rendelésére vonatkozó jelzés");
        add("Szak orvos pecsétszáma");
        add("Megjegyzés");
    }
    add("");
    add("2. Gyógyászati segédeszközök és orvosi rehabilitáció céljából havonta rendszeresen rendelt gyógyító "
        "ellátások:");
    add("");
    add("III. Háziorvosra (intézményi orvosra) vonatkozó adatok, a háziorvos nyilatkozata");
    add("A háziorvos neve: ", p.orvnev);
    add("Személyspecifikus orvosi bélyegzőjének száma: ", p.pecset);
    add("Ágazati azonosító: ", p.agazon);
    add("ÁNTSZ engedély száma: ", p.antsz);
    add("Rendelő/munkahely neve, címe: ", p.rendcim);
    add("Telefonszáma: ", p.orvtel);
    add("");
    add("Kijelentem, hogy az igazolásban feltüntetett gyógyító ellátásra vonatkozó szükséglet kizárólag a "
        "közgyógyellátást igénylő személy orvosi dokumentációjában igazolt kezelése alapján került megállapításra.");
    add("");
    char date[16];
    // Zero-padded year.month.day, ten characters for a four-digit year, well inside the 16 bytes.
    std::snprintf(date, sizeof date, "%04d.%02d.%02d", today.year(), today.month(), today.day());
    add("", date);
    add("");
    add("");
    add("");
    add("P. H.");
    add("");
    add("");
    add("");
    // The dotted signature line, 43 points long, with its caption indented 14 blanks under it.
    out.push_back(std::string(43, '.'));
    out.push_back(std::string(14, ' ') + text::cp("háziorvos aláírása"));
    return out;
}

} // namespace vm
