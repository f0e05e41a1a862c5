/*
 * Sets up a temporary directory that serves as both the process data path and the current
 * directory for reference-page tests, restoring both when the object goes away. It also offers
 * helpers to write, read, check and remove files there, and sends a mouse press and release to a
 * widget. Lines pass through text::cp before CR LF is added.
 */
#include "refpagesdata.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/simplecombo.h"
#include "platform/text.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vm::test {

void RecordingNavigator::SetGyTapItems(SimpleCombo *target, int kind)
{
    // Only kind 1 fills the combo; any other kind leaves it as it was.
    if (kind == 1)
        target->setItems(gyNames);
}

RefPagesDir::RefPagesDir() : tmp(QDir::tempPath() + "/vmref-XXXXXX"), dir(tmp.path().toStdString()),
                             m_oldCurrent(QDir::currentPath()), m_oldDataPath(globals().DataPath)
{
    // The pages read VM.INI through the process's data path, which a whole
    // window started by an earlier test in this process may have set.
    data.DataPath = dir + "/";
    globals().DataPath = data.DataPath;
    QDir::setCurrent(tmp.path());
    // Drops dialogs recorded by earlier tests, so each test sees only its own.
    recorded().clear();
}

RefPagesDir::~RefPagesDir()
{
    globals().DataPath = m_oldDataPath;
    QDir::setCurrent(m_oldCurrent);
}

void RefPagesDir::writeLines(const std::string &name, const std::vector<std::string> &utf8Lines) const
{
    std::string bytes;
    for (const std::string &line : utf8Lines)
        bytes += text::cp(line) + "\r\n";
    writeBytes(name, bytes);
}

void RefPagesDir::writeBytes(const std::string &name, const std::string &bytes) const
{
    const QString p = QString::fromStdString(path(name));
    // Creates parent directories first, so a name such as "sub/file" can be written.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    // On failure ASSERT_TRUE returns from this function, so nothing is written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void RefPagesDir::remove(const std::string &name) const { QFile::remove(QString::fromStdString(path(name))); }

std::string RefPagesDir::bytes(const std::string &name) const
{
    return files::readAll(path(name)).value_or("<missing>");
}

bool RefPagesDir::exists(const std::string &name) const
{
    return QFileInfo::exists(QString::fromStdString(path(name)));
}

RecordingDialogs &recorded() { return static_cast<RecordingDialogs &>(dialogs()); }

void click(QWidget *w, QPoint at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, {});
    QApplication::sendEvent(w, &press);
    // The button state is NoButton because the button is already up at release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
}

} // namespace vm::test
