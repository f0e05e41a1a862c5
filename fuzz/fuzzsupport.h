#pragma once
// Helpers of the fuzz targets.
//
// A target that reads several files takes one input holding them all: the
// files' bytes in a fixed order, separated by kPartSeparator. Fewer parts
// than names leave the last files missing, so damaged and missing files
// are both tried. Seeds of this form are written from the sample database
// by seeds.py.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vmfuzz {

inline constexpr std::string_view kPartSeparator = "\n--- next file ---\n";

std::vector<std::string_view> splitParts(std::string_view input);

// A private directory of this process, made on first use and removed at
// exit.
const std::string &workDir();

// The start-up loader reads the current directory: this makes the work
// directory the current one for its lifetime. libFuzzer writes its corpus
// and crash files relative to the directory it was started in, so the old
// one comes back after every input.
class InWorkDir {
public:
    InWorkDir();
    ~InWorkDir();
    InWorkDir(const InWorkDir &) = delete;
    InWorkDir &operator=(const InWorkDir &) = delete;

private:
    int m_old;
};
// Removes every file of the work directory.
void clearWorkDir();
std::string writeFile(const std::string &name, std::string_view bytes);
// Empties the work directory and writes part i of input as names[i].
void writeParts(std::string_view input, const std::vector<std::string> &names);

// The files the start-up loader reads, in the order of its inputs.
inline const std::vector<std::string> kStartUpFiles = {"NICHE.DAT", "MSG.DAT", "VM.INI", "inf.dat",
                                                       "KOD.DAT",   "xd.dat",  "x.dat",  "nevrend.dat"};

// Recording dialogs (no box ever waits), a settings store in the work
// directory, the "C" numeric locale. Every target calls it once.
void quietPlatform();
// Forgets the dialogs shown so far, so a long run does not grow.
void forgetDialogs();

// A broken invariant: prints what and aborts, which the fuzzer reports.
void check(bool ok, const char *what);

inline std::string_view bytes(const uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

} // namespace vmfuzz
