#pragma once
// Helpers of the core tests: temporary data directories made by hand, a
// scoped change of the current directory, and the recorded dialogs.

#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace vm::test {

// A fresh directory below the build tree, removed with its contents.
class TempDir {
public:
    TempDir()
    {
        std::filesystem::create_directories(VM_TEST_TMP_DIR);
        std::string tmpl = std::string(VM_TEST_TMP_DIR) + "/core-XXXXXX";
        m_path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

    void write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(file(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    void remove(const std::string &name) const { std::filesystem::remove(file(name)); }

private:
    std::string m_path;
};

// Makes dir the current directory (the data directory) for its lifetime.
class InDir {
public:
    explicit InDir(const std::string &dir) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InDir() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

// The dialogs that testmain installed, emptied.
inline RecordingDialogs &recorded()
{
    auto *rec = dynamic_cast<RecordingDialogs *>(&dialogs());
    if (!rec)
        throw std::logic_error("tests run with RecordingDialogs");
    return *rec;
}

} // namespace vm::test
