#pragma once
// A small data directory for the description, active-ingredient and help
// pages, written by hand (Windows-1250, CRLF) into a fresh temporary
// directory that is the current directory while the object lives:
//   products 0-3 drugs, 4-6 nutrition products, 7 another product;
//   every record long enough to scroll, product 3 without poisoning section;
//   the active ingredients of harend2.dat (see kIngredient...).
// Texts are given in UTF-8.

#include "core/globaldata.h"
#include "platform/simplecombo.h"
#include "pages/pagecontext.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace vm::test {

// The parts of navigation the pages use, over the master lists of data.
class FakeNavigator : public Navigator {
public:
    QStringList gyNames, tapNames;
    std::vector<std::pair<int, QWidget *>> wentToLeir;

    QStringList captions;   // GoToLeirTabCaptioned's, in order

    void GoToLeirTab(int drugIdx, QWidget *caller) override { wentToLeir.emplace_back(drugIdx, caller); }
    void GoToLeirTabCaptioned(int drugIdx, const QString &caption, QWidget *caller) override
    {
        captions << caption;
        GoToLeirTab(drugIdx, caller);
    }
    void GoToRpTab(QWidget *) override {}
    void SetGyTapItems(SimpleCombo *target, int kind) override { target->setItems(kind == 1 ? gyNames : tapNames); }
    QWidget *CallerTab() const override { return nullptr; }
};

// Lines of harend2.dat and what haindinf.dat / haind.dat give for them.
enum Ingredient {
    kMetamizol,      // products 0 and 3
    kParacetamol,    // products 2, 1 and 5, in this order
    kNone,           // count 0
    kTooMany,        // 1201 products
    kJust1200,       // 1200 products
    kJust601,        // 601 products
    kBadIndex,       // product 0, then an index past the name table
};

class DescPageData {
public:
    DescPageData();
    ~DescPageData();
    DescPageData(const DescPageData &) = delete;
    DescPageData &operator=(const DescPageData &) = delete;

    PageContext context() { return PageContext{data, shared, nav}; }
    QString name(int product) const;   // DrugNames[product] as text

    // The files the start-up loader reads (NICHE.DAT, MSG.DAT, inf.dat,
    // KOD.DAT, xd.dat, x.dat) and zaras.inf, matching data, for a whole
    // main window on this directory.
    void writeStartupFiles() const;

    void writeFile(const std::string &name, const std::string &bytes) const;
    void removeFile(const std::string &name) const;

    QTemporaryDir tmp;
    std::string dir;
    GlobalData data;
    SharedState shared;
    FakeNavigator nav;

private:
    QString m_oldCurrent;
};

// An RTF help text with a chapter per topic (heading, then filler lines).
std::string HelpRtf(const QStringList &topics);

} // namespace vm::test
