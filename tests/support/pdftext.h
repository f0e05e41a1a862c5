#pragma once
// The words of a PDF page with their boxes, read by poppler's pdftotext
// (-bbox), in millimetres from the page's top-left corner.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace vmtest {

struct PdfWord {
    QString text;
    double left, top, right, bottom;   // millimetres
};

struct PdfPage {
    double width = 0, height = 0;      // millimetres
    std::vector<PdfWord> words;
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
    return page;
}

// The words of a landscape sheet that the print system put on a portrait
// page turned a quarter (the text running upwards), in the landscape
// sheet's own coordinates.
inline PdfPage turnedBack(const PdfPage &portrait)
{
    PdfPage page;
    page.width = portrait.height;
    page.height = portrait.width;
    for (const PdfWord &w : portrait.words)
        page.words.push_back({w.text, portrait.height - w.bottom, w.left, portrait.height - w.top, w.right});
    return page;
}

// The text of the line that begins at (left, top) within tol millimetres:
// the words on that line from there on, joined by one blank each, up to
// maxRight. Empty when no word begins there.
inline QString lineAt(const PdfPage &page, double left, double top, double tol, double maxRight = 1e9)
{
    const PdfWord *first = nullptr;
    for (const PdfWord &w : page.words)
        if (std::abs(w.left - left) <= tol && std::abs(w.top - top) <= tol) {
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
