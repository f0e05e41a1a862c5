#pragma once
// Copies the generated sample database into a test's own directory, for
// tests that start the program on it or damage it.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vmtest {

inline void copySampleDatabase(const QString &dir)
{
    const QDir sample(QString::fromUtf8(VM_SAMPLE_DATA_DIR));
    for (const QString &name : sample.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(sample.filePath(name), dir + "/" + name)) << name.toStdString();
}

// A copy of the sample database in a directory of the test's own, made the
// current directory (the program's data directory) for the object's
// lifetime. Check ok() (or HasFatalFailure) after making one.
class SampleDirectory {
public:
    explicit SampleDirectory(const char *name)
    {
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/" + name + "-XXXXXX");
        if (!m_dir->isValid())
            return;
        copySampleDatabase(m_dir->path());
        m_old = QDir::currentPath();
        m_ok = QDir::setCurrent(m_dir->path());
    }
    ~SampleDirectory()
    {
        if (m_ok)
            QDir::setCurrent(m_old);
    }
    bool ok() const { return m_ok; }
    // A file of the copy, by its name.
    std::string path(const char *file) const { return (m_dir->path() + "/" + file).toStdString(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_old;
    bool m_ok = false;
};

} // namespace vmtest
