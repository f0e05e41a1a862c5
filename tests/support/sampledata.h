#pragma once
// Copies the generated sample database into a test's own directory, for
// tests that start the program on it or damage it.

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace vmtest {

inline void copySampleDatabase(const QString &dir)
{
    const QDir sample(QString::fromUtf8(VM_SAMPLE_DATA_DIR));
    for (const QString &name : sample.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(sample.filePath(name), dir + "/" + name)) << name.toStdString();
}

} // namespace vmtest
