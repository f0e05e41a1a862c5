/*
 * Helpers for the pages that show taken and found drugs. They refuse with a plain message or a
 * captioned box, add a drug to the shared TakenDrugs and choose the first name of a list. They
 * also fill boxes with drug names, keeping each found row's drug index in its Qt::UserRole data,
 * and match a line of text to a drug name.
 */
#include "pages/drugs/druglists.h"

#include "core/globaldata.h"
#include "platform/dialogs.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/pagecontext.h"

#include <QLineEdit>
#include <QListWidget>

namespace vm {

void Refuse(const QString &text, Refusal how)
{
    // Refusal::Message uses the platform's plain message; any other value uses a box with the
    // fixed caption and an OK button.
    if (how == Refusal::Message)
        dialogs().showMessage(text);
    else
        dialogs().messageBox(text, QStringLiteral("Kölcsönhatás vizsgálat"), mb::Ok);
}

void AddTakenDrug(SharedState &shared, int d, Refusal how)
{
    // -1 never reaches SharedState; only the Full result is refused, so a drug already on the list
    // gives no message.
    if (d >= 0 && shared.AddTakenDrug(d) == SharedState::AddResult::Full)
        Refuse(QStringLiteral("Legföljebb 20 gyógyszer adható"), how);
}

void ChooseFirstName(SimpleCombo *names)
{
    // For an empty list nothing is chosen, but the edit still gets the focus.
    if (names->count() > 0)
        names->setItemIndex(0);
    names->edit()->setFocus();
    names->edit()->selectAll();   // also where the edit had the focus already
}

QString DrugNameText(const GlobalData &g, int d)
{
    // An index outside DrugNames gives an empty string, so its row is kept but blank.
    if (d < 0 || static_cast<std::size_t>(d) >= g.DrugNames.size())
        return {};
    return text::fromCp1250(g.DrugNames[static_cast<std::size_t>(d)]);
}

void ShowTakenDrugs(QListWidget *box, const GlobalData &g, const std::vector<int> &drugs)
{
    // Signals stay blocked while the box is cleared and refilled, so the pages' row-change
    // handlers do not run.
    const QSignalBlocker quiet(box);
    box->clear();
    for (int d : drugs)
        box->addItem(DrugNameText(g, d));
}

void AddFoundRow(QListWidget *box, const QString &text, int drugIdx)
{
    auto *item = new QListWidgetItem(text, box);
    // Qt::UserRole holds the drug index that FoundRowDrug reads back.
    item->setData(Qt::UserRole, drugIdx);
}

int FoundRowDrug(const QListWidget *box, int row)
{
    const QListWidgetItem *item = box->item(row);
    // A missing row, including row -1, gives -1.
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int DrugNamedBy(const QStringList &names, const QString &line)
{
    // simplified trims and folds inner runs of whitespace, so " Foo  10 " is compared as "Foo 10".
    const QString text = line.simplified();
    if (text.isEmpty())
        return -1;
    int longest = -1;
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i].simplified();
        if (name.isEmpty())
            continue;
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return i;
        // The name must be followed by a blank. The line "Foo 10 mg" begins with "Foo 10", but the
        // line "Foo 100" does not, because the character after "Foo 10" is '0'.
        const bool begins = text.startsWith(name, Qt::CaseInsensitive) && text.at(name.size()) == QLatin1Char(' ');
        // The longest matching name wins; between names of equal length the earlier one is kept.
        if (begins && (longest < 0 || name.size() > names[longest].simplified().size()))
            longest = i;
    }
    if (longest >= 0)
        return longest;
    // Last resort: the line's first word, used only when exactly one name starts with that word.
    const QString word = text.section(QLatin1Char(' '), 0, 0);
    int only = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].simplified().section(QLatin1Char(' '), 0, 0).compare(word, Qt::CaseInsensitive) != 0)
            continue;
        if (only >= 0)
            return -1;   // several strengths: none of them is named
        only = i;
    }
    return only;
}

} // namespace vm
