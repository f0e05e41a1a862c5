#pragma once
// A fresh data directory for the reference pages (FoNo, magistral recipes,
// medical aids, subsidy lists, public-care certificate), current while the
// object lives, with a navigator that records where the pages send the user.
// Texts are given in UTF-8 and written as Windows-1250 with CR LF.

#include "core/globaldata.h"
#include "platform/recordingdialogs.h"
#include "pages/pagecontext.h"
#include "pages/rp/rpitem.h"

#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

class QWidget;

namespace vm::test {

class RecordingNavigator : public Navigator {
public:
    QStringList gyNames;
    std::vector<QWidget *> shown;         // ShowTab, in order
    std::vector<QWidget *> rpCallers;     // GoToRpTab and SendToRp
    std::vector<RpItem> sent;             // SendToRp

    void SendToRp(QWidget *caller, const RpItem &item) override
    {
        rpCallers.push_back(caller);
        sent.push_back(item);
    }

    void GoToLeirTab(int, QWidget *) override {}
    void GoToRpTab(QWidget *caller) override { rpCallers.push_back(caller); }
    void SetGyTapItems(SimpleCombo *target, int kind) override;
    QWidget *CallerTab() const override { return nullptr; }
    void ShowTab(QWidget *sheet) override { shown.push_back(sheet); }
    std::vector<QString> leirByName;      // GoToLeirTabByName
    void GoToLeirTabByName(const QString &name, QWidget *) override { leirByName.push_back(name); }
};

class RefPagesDir {
public:
    RefPagesDir();
    ~RefPagesDir();
    RefPagesDir(const RefPagesDir &) = delete;
    RefPagesDir &operator=(const RefPagesDir &) = delete;

    PageContext context() { return PageContext{data, shared, nav}; }

    // Lines (UTF-8) joined by CR LF, each line ended by one, as Windows-1250.
    void writeLines(const std::string &name, const std::vector<std::string> &utf8Lines) const;
    void writeBytes(const std::string &name, const std::string &bytes) const;
    void remove(const std::string &name) const;
    // The bytes of a file below the directory; "<missing>" when there is none.
    std::string bytes(const std::string &name) const;
    bool exists(const std::string &name) const;
    std::string path(const std::string &name) const { return dir + "/" + name; }

    QTemporaryDir tmp;
    std::string dir;
    GlobalData data;
    SharedState shared;
    RecordingNavigator nav;

private:
    QString m_oldCurrent;
    std::string m_oldDataPath;
};

RecordingDialogs &recorded();

// A press and release of a mouse button on w (a list's or an edit's
// viewport), as the user's click: a list sees it in the order Qt delivers
// it, its current row changing before its selection.
void click(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton);
inline void rightClick(QWidget *w, QPoint at = QPoint(5, 5)) { click(w, at, Qt::RightButton); }

} // namespace vm::test
