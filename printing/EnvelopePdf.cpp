/*
 * Makes a vector PDF of one envelope template on a landscape A4 or Letter page. The paper comes
 * from the locale or from a name. The drawing's origin is the printable inset plus the least shift
 * that keeps the envelope whole.
 */
#include "printing/EnvelopePdf.h"

#include "platform/draw/VectorSheetPdf.h"
#include "platform/os/Errors.h"
#include "platform/os/SaveFile.h"
#include "templates/EnvelopePlacement.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPointF>
#include <QSizeF>

namespace EnvelopePdf {
namespace {

QPageSize pageSize(PdfPaper paper) {
    // Any paper but Letter gives A4.
    return QPageSize(paper == PdfPaper::Letter ? QPageSize::Letter : QPageSize::A4);
}

} // namespace

PdfPaper paperFor(const QLocale& locale) {
    // Only the US imperial system gets Letter; every other locale gets A4.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? PdfPaper::Letter : PdfPaper::A4;
}

std::optional<PdfPaper> paperNamed(const QString& name) {
    // Case is ignored; any other name, the empty one included, gives no paper.
    if (name.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
        return PdfPaper::A4;
    if (name.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
        return PdfPaper::Letter;
    return std::nullopt;
}

QPointF originMm(PdfPaper paper) {
    // QPageSize gives the portrait size, so transposing it gives landscape: A4's 210 x 297 mm
    // becomes 297 x 210.
    const QSizeF landscapeMm = pageSize(paper).size(QPageSize::Millimeter).transposed();
    const auto shift = EnvelopePlacement::shiftFor(landscapeMm.width() - 2 * PrintableInsetMm,
                                                   landscapeMm.height() - 2 * PrintableInsetMm);
    // Both papers hold the drawing; a smaller one would have to be refused, not cut.
    if (!shift)
        throw Exception(
            QCoreApplication::translate("EnvelopePdf", "Конверт не помещается на бумаге").toStdString());
    return {PrintableInsetMm + shift->x, PrintableInsetMm + shift->y};
}

QByteArray make(EnvelopeTemplate index, PdfPaper paper) {
    const VectorSheetPdf::Sheet sheet{pageSize(paper), originMm(paper), PatternDpi,
                                templateCaptions().value(index)};
    return VectorSheetPdf::draw(sheet, [index](DrawingSurface& surface, double unitsPerMm) {
        // The same scale is used across and down, because PDF units are true millimetres with no
        // device stretch to correct.
        paintTemplate(index, surface, unitsPerMm, unitsPerMm);
    });
}

void save(const QString& path, EnvelopeTemplate index, PdfPaper paper) {
    saveFileWhole(path, make(index, paper));
}

} // namespace EnvelopePdf
