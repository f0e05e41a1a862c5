// Days per quantity and the three monthly therapy periods.
#include "pages/rp/rp.h"

#include "pages/rp/rpdata.h"

#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/richedit.h"
#include "platform/text.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vm {

namespace {

const std::string &periodMark()
{
    static const std::string mark = text::cp("Terápiás időszak:");
    return mark;
}

std::string periodDate(const QDate &d) { return RpPage::DateText(d) + "."; }

// A quantity lasts at least a day: "0" or "-5" days would put a period on
// the prescription that ends before it starts. A text that is no number is
// left to the conversion that reads it.
bool refusedDays(const std::string &days)
{
    int d = 0;
    try {
        d = strToInt(days);
    } catch (const ConvertError &) {
        return false;
    }
    if (d > 0)
        return false;
    showMessage(text::cp("A napok száma nem lehet nulla vagy negatív (beírva: ") + days
                + text::cp("): adja meg, hogy a felírt mennyiség hány napra elegendő!"));
    return true;
}

} // namespace


void RpPage::hXhChange()
{
    if (DbPerDoboz == 0)
        return;
    std::string s = cp(hXh);
    if (s.size() < 5 || s[0] == ' ' || s[2] == ' ' || Mennyiseg->text().isEmpty())
        return;
    try {
        const bool completing = s[4] == ' ' || s[4] == '_';
        if (completing)
            s[4] = '0';
        const double perDay = strToInt(s.substr(0, 1)) * strToFloat(s.substr(2, 1) + "." + s.substr(4, 1));
        if (perDay == 0) {
            // Nothing a day lasts for ever: refused before the division.
            // While the last place is still to be typed ("1X0,"), wait for it.
            if (!completing)
                showMessage(text::cp("A napi adag nem lehet nulla: adja meg, naponta mennyit kell bevenni!"));
            return;
        }
        if (completing) {
            // The caret stays before the completed place, so the next digit
            // typed goes there and overwrites no other.
            const int caret = hXh->cursorPosition();
            setCp(hXh, s);   // runs this handler once more, with the same result
            hXh->setCursorPosition(caret);
        }
        const int q = strToInt(cp(Mennyiseg));
        setCp(DbXDot, std::to_string(DaysForQuantity(DbPerDoboz, q, perDay)));
        setMemoLines(GyogyszerDs, {"D.S.:", "naponta " + s});
    } catch (const std::exception &e) {
        showMessage(exceptionText(e));
    }
}

void RpPage::InsToRpClick()
{
    if (refusedDays(cp(DbXDot))) {
        DbXDot->setFocus();
        return;
    }
    RpE->addLine(text::cp("A felírt mennyiség ") + cp(DbXDot) + text::cp(" napra elegendő"));
}

void RpPage::RpNoGrpEnter()
{
    // The days message sends the focus back once; the doctor who goes on
    // past the group is let through until the days change.
    if (m_inRpNoGrp || m_daysAsked)
        return;
    if (DbXDot->text().isEmpty())
        m_daysAsked = true;
    RpNoGrpClick();
}

void RpPage::RpNoGrpClick()
{
    if (m_inRpNoGrp)
        return;
    m_inRpNoGrp = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_inRpNoGrp};

    if (DbXDot->text().isEmpty()) {
        showMessage(text::cp("Adja meg, hogy a felírt mennyiség hány napra elegendő! (A program a dobozszám és a "
                             "D.S. naponta adataiból kiszámítja)"));
        if (Mennyiseg->text().isEmpty())
            Mennyiseg->setFocus();
        else
            hXh->setFocus();
        return;
    }
    const std::string start = cp(TerStartDat);
    const int year = strToInt(start.substr(0, 4));
    const int month = strToInt(start.substr(5, 2));
    const int day = strToInt(start.substr(8, 2));

    const int item = RpNoGrp->itemIndex();
    if (item < 0)
        return;
    // Refused before the old period line goes: nothing changes. The focus
    // goes to the days once; tabbing on past the group is let through.
    if (item != 3 && refusedDays(cp(DbXDot))) {
        m_daysAsked = true;
        DbXDot->setFocus();
        return;
    }
    std::vector<std::string> lines = rpELines();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (it->find(periodMark()) != std::string::npos) {
            lines.erase(it);
            break;
        }
    setRpELines(lines);
    if (item == 3)
        return;

    const int d = strToInt(cp(DbXDot));
    const QDate first(year, month, day);
    if (!first.isValid())
        throw notADate(start);
    std::string from, to;
    switch (item) {
    case 0:
        from = start;
        to = periodDate(first.addDays(d - 1));
        break;
    case 1:
        from = periodDate(first.addDays(d));
        to = periodDate(first.addDays(2LL * d - 1));
        break;
    default:   // the third part ends one day earlier than the pattern of the first two
        from = periodDate(first.addDays(2LL * d));
        to = periodDate(first.addDays(3LL * d - 2));
        break;
    }
    RpE->addLine(periodMark() + " " + from + " - " + to);
}

} // namespace vm
