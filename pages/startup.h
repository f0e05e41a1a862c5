#pragma once
// Start-up steps that the main windows of both programs run: the
// data-currency banner in the caption, and the product names of nevrend.dat.

#include <QDate>
#include <QStringList>
#include <string>

class QWidget;

namespace vm {

class GlobalData;

// Age of the data in calendar months: days do not count.
int DataAgeMonths(const QDate &fileDate, const QDate &today);

// The banner: when "gy.ful" can be opened, zaras.inf's label and closing
// date (each line cut at 79 characters; empty when the file is missing) go
// into zarasInfo and zarasDatum and are appended to window's caption as
// " - <label> Lezárva:<date>"; data 3 or more calendar months older than
// today add a warning to the caption and show it in a message box. When
// "gy.ful" cannot be opened nothing changes.
void ApplyZarasInf(QWidget &window, std::string &zarasInfo, std::string &zarasDatum, const QDate &today);

// The names of nevrend.dat, each trimmed with CutTrimLine: kind 1 the
// drugs, kind 0 the nutrition products that follow them (the other
// products are listed nowhere). Empty when the file cannot be opened.
QStringList NevrendNames(const GlobalData &g, int kind);

} // namespace vm
