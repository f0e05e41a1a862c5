#include "pages/startup.h"

#include "core/globaldata.h"
#include "core/paths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QDateTime>
#include <QWidget>
#include <algorithm>

namespace vm {

int DataAgeMonths(const QDate &fileDate, const QDate &today)
{
    return (today.year() * 12 + today.month()) - (fileDate.year() * 12 + fileDate.month());
}

void ApplyZarasInf(QWidget &window, std::string &zarasInfo, std::string &zarasDatum, const QDate &today)
{
    files::TextFile gy;
    if (!gy.open("gy.ful"))
        return;
    const auto written = files::lastWriteTime(files::resolve("gy.ful"));
    gy.close();
    if (!written)
        return;
    const QDate fileDate = QDateTime::fromSecsSinceEpoch(*written).date();

    std::string info, datum;
    files::TextFile zaras;
    if (zaras.open("zaras.inf")) {
        if (zaras.readLine(info, 79))
            zaras.readLine(datum, 79);
    }
    zarasInfo = info;
    zarasDatum = datum;
    QString caption = window.windowTitle() + QStringLiteral(" - ") + text::fromCp1250(info) +
                      QStringLiteral(" Lezárva:") + text::fromCp1250(datum);

    const int age = DataAgeMonths(fileDate, today);
    if (age >= 5) {
        window.setWindowTitle(caption + QStringLiteral(" - Az adatbázis sokat veszített aktualitásából! "));
        dialogs().showMessage(QStringLiteral("Az adatbázis sokat veszített aktualitásából,\n"
                                             "        frissítse a programot."));
    } else if (age >= 3) {
        window.setWindowTitle(caption + QStringLiteral(" - Az adatbázis veszített aktualitásából! "));
        dialogs().showMessage(QStringLiteral("Az adatbázis veszített aktualitásából,\n"
                                             "       frissíte a programot."));
    } else {
        window.setWindowTitle(caption);
    }
}

QStringList NevrendNames(const GlobalData &g, int kind)
{
    QStringList names;
    files::TextFile nevrend;
    if ((kind != 0 && kind != 1) || !nevrend.open("nevrend.dat"))
        return names;
    const int drugs = std::max(0, g.DrugCount());
    const int count = kind == 1 ? drugs : g.TapCount;
    if (kind == 0 && !nevrend.seek(static_cast<long>(drugs) * 50))
        return names;
    std::string line;
    for (int i = 0; i < count && nevrend.gets(line, 80); ++i) {
        CutTrimLine(line);
        names << text::fromCp1250(line);
    }
    return names;
}

} // namespace vm
