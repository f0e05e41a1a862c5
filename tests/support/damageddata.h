#pragma once
// Damage done to a copy of the sample database, for the tests that start
// each program on it: files missing, cut short or written over. Each names
// the file a message at start must name, if any.

#include "core/globaldata.h"
#include "platform/files.h"
#include "platform/recordingdialogs.h"
#include "platform/text.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace vmtest {

inline void writeDamaged(const QString &path, const std::string &bytes)
{
    ASSERT_TRUE(vm::files::replaceFile(path.toStdString(), bytes));
}

inline std::string bytesOf(const QString &path)
{
    return vm::files::readAll(path.toStdString()).value_or(std::string());
}

// The file's bytes replaced by others of the same length, as no writer of
// the database leaves them.
inline void overwrite(const QString &path)
{
    std::string bytes = bytesOf(path);
    unsigned v = 2024;
    for (char &c : bytes) {
        v = v * 1103515245u + 12345u;
        c = static_cast<char>(v >> 16);
    }
    writeDamaged(path, bytes);
}

inline void cutInHalf(const QString &path)
{
    const std::string bytes = bytesOf(path);
    writeDamaged(path, bytes.substr(0, bytes.size() / 2 + 7));   // in the middle of a record
}

// Drugs a and b swapped in nevpos.dat: the place of each holds the
// other's record, which begins with the other's key. The files' sizes and
// nevpos.dat's numbers stay as good as ever.
inline void swapRecords(const QString &dir, int a, int b)
{
    std::string nevpos = bytesOf(dir + "/nevpos.dat");
    const std::size_t at = std::size_t(a) * 10, bt = std::size_t(b) * 10;
    ASSERT_LE(std::max(at, bt) + 10, nevpos.size());
    const std::string first = nevpos.substr(at, 10);
    nevpos.replace(at, 10, nevpos.substr(bt, 10));
    nevpos.replace(bt, 10, first);
    writeDamaged(dir + "/nevpos.dat", nevpos);
}

// What reading drug d's record says when the record begins with another
// key (the program's tables loaded).
inline QStringList damagedRecordSaid(int d)
{
    return QStringList{QString::fromUtf8("GY.FUL hibás: a(z) %1. termék leírása nem a KOD.DAT szerinti \"%2\" "
                                         "kulccsal kezdődik. Az adatbázist újra kell telepíteni.")
                           .arg(d + 1)
                           .arg(QString::fromStdString(vm::globals().DrugKeyTab[std::size_t(d)]))};
}

// Drug d's name (the program's tables loaded).
inline QString drugName(int d)
{
    return vm::text::fromCp1250(vm::globals().DrugNames[std::size_t(d)]);
}

struct Damage {
    const char *what;
    std::function<void(const QString &dir)> apply;
    const char *namedFile;   // a message must name it; nullptr: no message needed
    bool reinstall;          // the file is damaged: one message says to reinstall the database
};

inline void PrintTo(const Damage &d, std::ostream *os) { *os << d.what; }

inline const Damage kDamages[] = {
    {"no inf.dat", [](const QString &d) { QFile::remove(d + "/inf.dat"); }, "inf.dat", false},
    {"inf.dat with 12 values", [](const QString &d) { writeDamaged(d + "/inf.dat", "1,2,3,4,5,6,7,8,9,10,11,12\r\n"); },
     "inf.dat", true},
    {"KOD.DAT cut short",
     [](const QString &d) { writeDamaged(d + "/KOD.DAT", bytesOf(d + "/KOD.DAT").substr(0, 25)); }, "KOD.DAT", true},
    {"KOD.DAT overwritten", [](const QString &d) { overwrite(d + "/KOD.DAT"); }, "KOD.DAT", true},
    {"no MSG.DAT", [](const QString &d) { QFile::remove(d + "/MSG.DAT"); }, "MSG.DAT", false},
    {"no nevrend.dat", [](const QString &d) { QFile::remove(d + "/nevrend.dat"); }, "nevrend.dat", false},
    {"nevrend.dat overwritten", [](const QString &d) { overwrite(d + "/nevrend.dat"); }, "nevrend.dat", true},
    {"x.dat overwritten", [](const QString &d) { overwrite(d + "/x.dat"); }, "x.dat", true},
    {"no GY.FUL", [](const QString &d) { QFile::remove(d + "/GY.FUL"); }, nullptr, false},
    {"GY.FUL cut in the middle of a record", [](const QString &d) { cutInHalf(d + "/GY.FUL"); }, "GY.FUL", true},
    {"GY.FUL overwritten", [](const QString &d) { overwrite(d + "/GY.FUL"); }, "GY.FUL", true},
    {"no nevpos.dat", [](const QString &d) { QFile::remove(d + "/nevpos.dat"); }, nullptr, false},
    {"nevpos.dat cut in half", [](const QString &d) { cutInHalf(d + "/nevpos.dat"); }, "nevpos.dat", true},
    {"nevpos.dat overwritten", [](const QString &d) { overwrite(d + "/nevpos.dat"); }, "nevpos.dat", true},
    {"no atcnren2.dat and atcind.dat",
     [](const QString &d) {
         QFile::remove(d + "/atcnren2.dat");
         QFile::remove(d + "/atcind.dat");
     },
     nullptr, false},
    {"no ellnren2.dat and mhindin.dat",
     [](const QString &d) {
         QFile::remove(d + "/ellnren2.dat");
         QFile::remove(d + "/mhindin.dat");
     },
     nullptr, false},
};

inline std::string damageName(const Damage &d)
{
    std::string name;
    for (const char *c = d.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

// What the program said at start: the file is named by exactly one
// message, which says to reinstall where the file is damaged.
inline void expectNamedOnce(const Damage &d, const QStringList &said)
{
    if (!d.namedFile)
        return;
    QStringList naming;
    for (const QString &text : said)
        if (text.contains(QString::fromUtf8(d.namedFile), Qt::CaseInsensitive))
            naming << text;
    ASSERT_EQ(naming.size(), 1) << said.join('|').toStdString();
    if (d.reinstall) {
        EXPECT_TRUE(naming[0].endsWith(QString::fromUtf8("Az adatbázist újra kell telepíteni.")))
            << naming[0].toStdString();
    }
}

} // namespace vmtest
