#pragma once
// The words of a PDF page with their boxes, read by poppler's pdftotext
// (-bbox), in millimetres from the page's top-left corner.
//
// pdftotext puts a word's top at its baseline less the ascent that the
// PDF's font descriptor names, and a print service may rewrite that from
// the glyphs it kept (ghostscript takes the subset's highest glyph). So a
// word's top is read back through its font (lineAt with a font): the
// baseline less the font's own ascent, where the printing program put it.

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace vmtest {

struct PdfWord {
    QString text;
    double left, top, right, bottom;   // millimetres
};

struct PdfPage {
    double width = 0, height = 0;      // millimetres
    std::vector<PdfWord> words;
    std::map<QString, double> ascent;  // font name (no subset tag) -> descriptor ascent, in ems
    std::map<QString, double> descent; // and its descent (below the baseline: negative)
    QString error;                     // why it could not be read
};

inline PdfPage readPdfWords(const QString &pdfPath)
{
    PdfPage page;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        page.error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
        return page;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    constexpr double mmPerPt = 25.4 / 72.0;
    static const QRegularExpression pageRe(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    if (const auto m = pageRe.match(out); m.hasMatch()) {
        page.width = m.captured(1).toDouble() * mmPerPt;
        page.height = m.captured(2).toDouble() * mmPerPt;
    }
    static const QRegularExpression wordRe(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = wordRe.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        page.words.push_back({text, m.captured(1).toDouble() * mmPerPt, m.captured(2).toDouble() * mmPerPt,
                              m.captured(3).toDouble() * mmPerPt, m.captured(4).toDouble() * mmPerPt});
    }
    // The font descriptors (plain dictionaries in the PDFs that Qt and
    // ghostscript write).
    QFile file(pdfPath);
    if (file.open(QIODevice::ReadOnly)) {
        const QString raw = QString::fromLatin1(file.readAll());
        static const QRegularExpression descRe(QStringLiteral("<<[^<>]*/FontDescriptor[^<>]*>>"));
        static const QRegularExpression nameRe(QStringLiteral(R"re(/FontName\s*/(?:[A-Z]{6}\+)?([^\s/<>\[\]]+))re"));
        static const QRegularExpression ascentRe(QStringLiteral(R"re(/Ascent\s+(-?[\d.]+))re"));
        static const QRegularExpression descentRe(QStringLiteral(R"re(/Descent\s+(-?[\d.]+))re"));
        for (auto it = descRe.globalMatch(raw); it.hasNext();) {
            const QString dict = it.next().captured(0);
            const auto name = nameRe.match(dict), ascent = ascentRe.match(dict), descent = descentRe.match(dict);
            if (name.hasMatch() && ascent.hasMatch())
                page.ascent.emplace(name.captured(1), ascent.captured(1).toDouble() / 1000);
            if (name.hasMatch() && descent.hasMatch())
                page.descent.emplace(name.captured(1), descent.captured(1).toDouble() / 1000);
        }
    }
    return page;
}

// Where the printing program put the top of a word set in font: its
// baseline (from the descriptor's ascent) less the font's own ascent.
inline double textTop(const PdfPage &page, const PdfWord &w, const QFont &font)
{
    QString name = QFontInfo(font).family();
    name.remove(QLatin1Char(' '));
    const auto a = page.ascent.find(name);
    if (a == page.ascent.end())
        return w.top;
    QImage device(1, 1, QImage::Format_RGB32);   // a printer's resolution: no screen hinting
    device.setDotsPerMeterX(int(1200 / 0.0254));
    device.setDotsPerMeterY(int(1200 / 0.0254));
    const double ascentMm = QFontMetricsF(font, &device).ascent() * 25.4 / 1200;
    return w.top + a->second * font.pointSizeF() * 25.4 / 72 - ascentMm;
}

// The size in points of a word set in (the family of) font: its box is
// the descriptor's ascent to descent high. 0 when the PDF does not say.
inline double pointSize(const PdfPage &page, const PdfWord &w, const QFont &font)
{
    QString name = QFontInfo(font).family();
    name.remove(QLatin1Char(' '));
    const auto a = page.ascent.find(name);
    const auto d = page.descent.find(name);
    if (a == page.ascent.end() || d == page.descent.end() || a->second <= d->second)
        return 0;
    return (w.bottom - w.top) / (a->second - d->second) * 72 / 25.4;
}

// The words of a landscape sheet that the print system put on a portrait
// page turned a quarter (the text running upwards), in the landscape
// sheet's own coordinates.
inline PdfPage turnedBack(const PdfPage &portrait)
{
    PdfPage page;
    page.width = portrait.height;
    page.height = portrait.width;
    page.ascent = portrait.ascent;
    for (const PdfWord &w : portrait.words)
        page.words.push_back({w.text, portrait.height - w.bottom, w.left, portrait.height - w.top, w.right});
    return page;
}

// The words of a printed A4 sheet in the sheet's own coordinates (a
// landscape sheet comes turned a quarter on the portrait page); error set
// when the page is not A4.
inline PdfPage readPrintedSheet(const QString &pdfPath, bool landscape)
{
    PdfPage page = readPdfWords(pdfPath);
    if (!page.error.isEmpty())
        return page;
    if (std::abs(page.width - 210) > 0.5 || std::abs(page.height - 297) > 0.5)
        page.error = QStringLiteral("the page is %1 x %2 mm, not A4 portrait").arg(page.width).arg(page.height);
    if (landscape) {
        const QString error = page.error;
        page = turnedBack(page);
        page.error = error;
    }
    return page;
}

// The text of the line set in font that begins at (left, top) within tol
// millimetres: the words on that line from there on, joined by one blank
// each, up to maxRight. Empty when no word begins there.
inline QString lineAt(const PdfPage &page, const QFont &font, double left, double top, double tol,
                      double maxRight = 1e9)
{
    const PdfWord *first = nullptr;
    for (const PdfWord &w : page.words)
        if (std::abs(w.left - left) <= tol && std::abs(textTop(page, w, font) - top) <= tol) {
            first = &w;
            break;
        }
    if (!first)
        return QString();
    std::vector<const PdfWord *> line;
    for (const PdfWord &w : page.words)
        if (std::abs(w.top - first->top) < 0.05 && w.left >= first->left - 0.01 && w.right <= maxRight)
            line.push_back(&w);
    std::sort(line.begin(), line.end(), [](const PdfWord *a, const PdfWord *b) { return a->left < b->left; });
    QStringList parts;
    for (const PdfWord *w : line)
        parts << w->text;
    return parts.join(QLatin1Char(' '));
}

} // namespace vmtest
