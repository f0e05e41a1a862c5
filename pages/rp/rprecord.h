#pragma once
// The saved prescription, without widgets: the record appended to the
// patient INI file's "Felirt gyogyszerek", the checks that keep a record
// from breaking the practice-management system's data or from being saved
// when it could not be printed, and the append itself.
//
// All text is Windows-1250 bytes.

#include "platform/profile.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vm {

inline constexpr const char *kFelirtKey = "Felirt gyogyszerek";

// The eleven fields of FelirtGyRecord, in record order, as the page's
// controls hold them at the moment of saving. vmprj saves all eleven, vm's
// window the first ten (no extra text); both append to the same key, so a
// reader of it meets both forms.
struct FelirtGyFields {
    std::string GyogyszerNev;   // product name
    std::string Mennyiseg;      // quantity
    std::string Kiszertip;      // caption of the packaging type
    std::string Jogcim;         // caption of the reimbursement title
    std::string Helyettesites;  // "Nem helyettesítheto" or "Helyettesíthető"
    std::string Ds;             // the D.S. memo (its line breaks become blanks)
    std::string Bno;
    std::string VenyNo;         // prescription serial
    std::string TttKod;         // product code
    std::string JogcimKod;      // title code ("004 " keeps its blank)
    std::string Egyeb;          // the extra text (its line breaks become blanks)
};

inline constexpr int kFelirtFields = 11;
inline constexpr int kFelirtFieldsWithoutExtra = 10;

// Fields each followed by ';', then '~'.
std::string JoinRecord(std::span<const std::string> fields);
// The record of the first fieldCount (10 or 11) fields of f: D.S. and the
// extra text made one line, then JoinRecord.
std::string FelirtGyRecord(const FelirtGyFields &f, int fieldCount = kFelirtFields);

// A ';', '~', CR or LF inside a saved field would split the practice
// system's fields or records. The caption of the first of the fieldCount
// saved fields holding one (the D.S. and the extra text after
// text::oneLine), or nullopt.
std::optional<std::string> BadRecordField(const FelirtGyFields &f, int fieldCount = kFelirtFields);
// "... mező nem tartalmazhat ..." for that caption.
std::string BadRecordFieldMessage(const std::string &caption);

// What printing reads as numbers, checked before anything is saved so that
// a saved prescription always prints.
struct PrintInputs {
    int itemKind = 3;            // TRpItemKind
    std::string itemName;        // for the message about a FoNo title line
    std::string quantity;        // "" counts as 1
    bool quantityRead = true;    // false for the packaging "No.": the barcode writes 000
    std::string szoAzon;         // specialist identifier
    std::string szoJavDatum;     // "" when the date field is empty
    std::string taj;
    std::string tttKod;
    // Dates that must be real days ("yyyy.mm.dd."): the date of issue,
    // which the form prints (vm's barcode counts the day of the year from
    // it), and, when printing, the data closing date of zaras.inf.
    std::optional<std::string> felirDat;
    std::optional<std::string> zarasDatum;
};
// The message of the first input that the barcode could not take, or nullopt.
std::optional<std::string> PrintInputError(const PrintInputs &in);

// The patient the page read last: a save goes only into that patient's file.
struct PatientStamp {
    std::string taj;    // "Beteg TAJ" as read (default "")
    std::string name;   // "Beteg neve" as read (default "Beteg neve")
    bool read = false;  // the file held a patient section: nothing is saved without one
};
PatientStamp PatientStampOf(std::string_view file);

// One patient read: the patient file read and parsed once, for every value
// the page takes from it.
struct PatientFile {
    std::optional<profile::Snapshot> content;   // nullopt: nothing could be read
    // Why no patient was read, naming the file; "" when one was, or when no
    // file is configured (every value is then its default).
    std::string reason;
    // What the read shows: the reason, except for a missing file, which
    // reads as the defaults without a word (it is said when saving).
    std::string message;

    // A value of section "BetegAdatok", or def.
    std::string get(const char *key, const std::string &def) const;
    PatientStamp stamp() const;
};
// Reads path ("" when none is configured). A file that is missing, not a
// regular file (a pipe, a device: never waited on), larger than
// kMaxPatientFileBytes, unreadable, or without a "BetegAdatok" section
// gives no patient and its reason.
PatientFile ReadPatientFile(const std::string &path);
// The message of a save refused for want of a patient: why path holds
// none now, and how to read the patient again (as PatientChangedMessage).
std::string NoPatientMessage(const std::string &path, bool reloadButton = true);

enum class AppendResult { Written, PatientChanged, NoPatient, Failed };
// Appends record to "Felirt gyogyszerek" of section "BetegAdatok" of the
// patient file: the value is read whole, the record appended, the file
// replaced atomically while a lock keeps our other writers out; every
// other byte stays. NoPatient: no patient was read (read.read false), or
// the file (missing, a new one) holds no patient section now: nothing
// written. PatientChanged: the file now names another patient
// than read (nothing written). Failed: *error holds the reason.
AppendResult AppendFelirtGy(const std::string &path, const std::string &record, const PatientStamp &read,
                            std::string *error = nullptr);

// The patient file to save into: the configured path, or the message why
// nothing can be saved (no path configured, "TEMP" without a TEMP variable,
// a folder that does not exist).
struct SaveTarget {
    std::string path;
    std::string message;   // "" when path can be used
};
SaveTarget PatientIniForSave(const std::string &dataPath);

// The messages of a save that did not happen. The first tells how to read
// the patient again: with "Beteget újraolvas" where the host has that
// button (reloadButton), else by sending the item again.
std::string PatientChangedMessage(bool reloadButton = true);
std::string SaveFailedMessage(const std::string &reason);

} // namespace vm
