#pragma once
// Reads Code 128 barcodes back with libzbar, an independent decoder, from
// an image as a scanner would see the printed page.

#include <QImage>
#include <string>
#include <vector>
#include <zbar.h>

namespace vmtest {

// The data of every Code 128 symbol found in image.
inline std::vector<std::string> decodeCode128(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<unsigned char> pixels(std::size_t(gray.width()) * std::size_t(gray.height()));
    for (int y = 0; y < gray.height(); ++y)
        std::copy_n(gray.constScanLine(y), gray.width(), pixels.begin() + std::ptrdiff_t(y) * gray.width());

    zbar::zbar_image_scanner_t *scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_CODE128, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t *zimage = zbar::zbar_image_create();
    zbar::zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(zimage, unsigned(gray.width()), unsigned(gray.height()));
    zbar::zbar_image_set_data(zimage, pixels.data(), pixels.size(), nullptr);
    zbar::zbar_scan_image(scanner, zimage);
    std::vector<std::string> found;
    for (const zbar::zbar_symbol_t *s = zbar::zbar_image_first_symbol(zimage); s; s = zbar::zbar_symbol_next(s))
        if (zbar::zbar_symbol_get_type(s) == zbar::ZBAR_CODE128)
            found.emplace_back(zbar::zbar_symbol_get_data(s), zbar::zbar_symbol_get_data_length(s));
    zbar::zbar_image_destroy(zimage);
    zbar::zbar_image_scanner_destroy(scanner);
    return found;
}

} // namespace vmtest

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace vmtest {

// The Code 128 data on the first page of a PDF as Debian's zbarimg reads it
// from the page rendered at 300 dpi by pdftoppm; the tools' complaint when
// they fail.
inline std::vector<std::string> decodeCode128InPdf(const QString &pdfPath, QString *error = nullptr)
{
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                              pdfPath, dir.path() + QStringLiteral("/page")});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftoppm: ") + QString::fromLocal8Bit(render.readAllStandardError());
        return {};
    }
    QProcess scan;
    scan.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Scode128.enable"), dir.path() + QStringLiteral("/page.pgm")});
    scan.waitForFinished(60000);
    std::vector<std::string> found;
    for (const QByteArray &line : scan.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            found.push_back(line.toStdString());
    if (found.empty() && error)
        *error = QStringLiteral("zbarimg: ") + QString::fromLocal8Bit(scan.readAllStandardError());
    return found;
}

} // namespace vmtest
