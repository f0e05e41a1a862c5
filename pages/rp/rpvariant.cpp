// The two hosts of the prescription, and the steps that only vm's
// prescription window takes: its captions, the titles of a permanent drug
// and the monthly-supply line of the extra text.
#include "pages/rp/rp.h"

#include "pages/rp/rprecord.h"
#include "platform/radiogroup.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace vm {

namespace {

QString u(const std::string &utf8) { return QString::fromStdString(utf8); }

// The flag at position i; a flag past the end of a short text allows nothing.
char flagAt(const std::string &flags, std::size_t i) { return i < flags.size() ? flags[i] : '0'; }

const std::string &supplySuffix()
{
    static const std::string suffix = text::cp(" hónapos adag");
    return suffix;
}

// "N hónapos adag", as the quantity handler writes it.
bool isSupplyLine(const std::string &line)
{
    const std::string &suffix = supplySuffix();
    if (line.size() <= suffix.size() || !line.ends_with(suffix))
        return false;
    const std::string_view n(line.data(), line.size() - suffix.size());
    return std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

RpVariant RpVariant::Page()
{
    return RpVariant{};
}

RpVariant RpVariant::Window()
{
    RpVariant v;
    v.splitterKey = "Rp";
    v.splitterSizes = {250, 290};   // the narrowest they go: the on-screen prescription takes the rest
    v.reloadButton = false;
    v.niche = false;
    v.dosagePanel = false;
    v.therapyPanel = false;
    v.wrapPanelCaptions = true;
    v.readPatientOnShow = false;
    v.dropDeregisteredMark = false;
    v.monthlySupplyLine = true;
    v.tamtttFormTitles = true;
    v.formatInCaption = true;
    v.treeDoubleClickInserts = false;
    v.szoJavDatumDoubleClick = false;
    v.tellUnknownQualification = true;
    v.barcodeDayFromFelirDat = true;
    v.recordFields = kFelirtFieldsWithoutExtra;

    RpCaptions &c = v.captions;
    c.nemHelyett = "Nem helyettesíthető";
    c.rpFormat = {"Régi", "Új álló", "Új fekvő"};
    c.printMode = {"Direkt", "Előkép"};
    c.marginLayouts = {"Régi álló", "Új álló", "Új fekvő"};
    c.marginSides = {"Bal", "Felső"};
    c.rpSzakJav = "Szakorvosi javaslat";
    c.msgLabel = "A rendelet szövege a jobb egérgomb lenyomásával megjeleníthető";
    c.rpEgyebTxt = "Recepten megjelenítendő további  szöveg:";
    c.bnoLabel = "Keresendő:";
    c.bnoNext = "Kö&vetkezőt";
    c.dsAd = "Szerkesztősor tartalmát menti";
    c.dsListHint = "Lista szerkeszthető: DsList.txt";
    return v;
}

void RpPage::ApplyCaptions()
{
    const RpCaptions &c = m_variant.captions;
    const auto set = [](auto *w, const std::string &caption) {
        if (w && !caption.empty())
            w->setText(u(caption));
    };
    set(NemHelyett, c.nemHelyett);
    set(RpPanel->findChild<QLabel *>(QStringLiteral("NemHelyCaption")), c.nemHelyett);
    for (int i = 0; i < 3; ++i)
        if (!c.rpFormat[i].empty())
            RpFormat->setItemText(i, u(c.rpFormat[i]));
    for (int i = 0; i < 2; ++i)
        if (!c.printMode[i].empty())
            PrintModeGrp->setItemText(i, u(c.printMode[i]));
    for (int i = 0; i < 3; ++i)
        set(RpMarginPanel->findChild<QLabel *>(QStringLiteral("MarginLayout%1").arg(i)), c.marginLayouts[i]);
    for (int i = 0; i < 2; ++i)
        set(RpMarginPanel->findChild<QLabel *>(QStringLiteral("MarginSide%1").arg(i)), c.marginSides[i]);
    set(RpSzakJav, c.rpSzakJav);
    set(MsgLabel, c.msgLabel);
    MsgLabel->setWordWrap(m_variant.wrapPanelCaptions);   // a long hint in a narrow window
    set(RpEgyebTxt, c.rpEgyebTxt);
    set(BnoLabel, c.bnoLabel);
    set(BnoNext, c.bnoNext);
    set(DsAd, c.dsAd);
    if (!c.dsListHint.empty())
        RpDsList->setToolTip(u(c.dsListHint));
}

// The window's own rules: public care is read from flags[5] alone, a single
// title is allowed by anything but '0', and four captions are its own.
void RpPage::SetJogcimItemsFromTamtttForm(const std::optional<std::string> &flags)
{
    if (!flags)
        return;
    const std::string &f = *flags;
    const QString no = QStringLiteral("-");
    const auto label = [this](int i, const char *utf8) { JogcimGrp->setItemText(i, QString::fromUtf8(utf8)); };
    if (flagAt(f, 0) == '0')
        JogcimGrp->setItemText(1, no);
    else
        label(1, "HM");
    if (flagAt(f, 5) == '0') {
        for (int i : {2, 7, 8})
            JogcimGrp->setItemText(i, no);
    } else {
        label(2, "Közgyógy");
    }
    if (flagAt(f, 2) == '0')
        JogcimGrp->setItemText(3, no);
    else
        label(3, "Üzemi baleset");
    if (flagAt(f, 3) == '0') {
        JogcimGrp->setItemText(4, no);
        JogcimGrp->setItemText(7, no);
    } else {
        label(4, "Eü. rend.");
    }
    if (flagAt(f, 4) == '0') {
        JogcimGrp->setItemText(5, no);
        JogcimGrp->setItemText(8, no);
    } else {
        label(5, "Eü. térítésköteles");
    }
    if (flagAt(f, 5) == '1' && flagAt(f, 3) == '1')
        label(7, "Eü. rend. + közgy");
    if (flagAt(f, 5) == '1' && flagAt(f, 4) == '1')
        label(8, "Eü. térítésköt. + közgy");
}

// One line says how many months the quantity lasts: it follows every change
// of the quantity, and whatever else the doctor wrote stays.
void RpPage::UpdateMonthlySupplyLine(int quantity)
{
    long long months = 0;
    if (quantity > 0 && DaysPerPackage > 0) {
        // Division by 30 is exact for a multiple of 30 (3 x 30 days is 3).
        const double m = double(quantity) * double(DaysPerPackage) / 30.0;
        months = static_cast<long long>(std::min(m, 1e15));
    }
    const std::string line = months > 1 ? std::to_string(months) + supplySuffix() : std::string();

    std::vector<std::string> lines = rpELines();
    const auto old = std::find_if(lines.begin(), lines.end(), isSupplyLine);
    if (old == lines.end()) {
        if (!line.empty())
            RpE->addLine(line);
        return;
    }
    if (line.empty())
        lines.erase(old);
    else if (*old != line)
        *old = line;
    else
        return;
    setRpELines(lines);
}

} // namespace vm
