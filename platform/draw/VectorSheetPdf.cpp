/*
 * Builds a VectorLineCollector as large as the sheet from the origin to its far edges, in surface
 * units. It wraps the collector in a RasterSurface with the printer's patterns and lets the
 * caller's painter draw on it. The collected items are then replayed into a QPdfWriter whose
 * resolution equals UnitsPerInch, with the painter moved to the origin. Filled items are filled,
 * and lines are stroked with flat caps and mitred joins. The bytes then go through
 * withCatalogEntry, which adds the print-scaling preference.
 */
#include "platform/draw/VectorSheetPdf.h"

#include "platform/draw/LinePatterns.h"
#include "platform/draw/PdfCatalogUpdate.h"
#include "platform/draw/RasterSurface.h"
#include "platform/draw/VectorLineCollector.h"

#include <QBuffer>
#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace VectorSheetPdf {
namespace {

constexpr double MmPerInch = 25.4;

// The printer's dashes and dots in surface units; exact, as the unit divides every usual printer dot.
LinePatterns patternsFor(int dpi) {
    const LinePatterns p = LinePatterns::forResolution(dpi);
    // Example: at 600 dpi k is 4, so a dash of 3 dots becomes 12 units; std::max keeps every piece
    // at least one unit long.
    const double k = static_cast<double>(UnitsPerInch) / dpi;
    auto units = [k](int dots) { return std::max(1, static_cast<int>(std::lround(dots * k))); };
    return {units(p.dash), units(p.dashGap), units(p.dot), units(p.dotGap)};
}

} // namespace

QByteArray draw(const Sheet& sheet, const Painter& paint) {
    const double unitsPerMm = UnitsPerInch / MmPerInch;
    // The paper is named portrait, so its size is transposed into landscape.
    const QSizeF landscapeMm = sheet.paper.size(QPageSize::Millimeter).transposed();
    // Lines are kept to the sheet; the surface counts from the origin.
    const double lineWidth = LineWidthMm * unitsPerMm;
    VectorLineCollector strokes(
        static_cast<int>(std::floor((landscapeMm.width() - sheet.originMm.x()) * unitsPerMm)),
        static_cast<int>(std::floor((landscapeMm.height() - sheet.originMm.y()) * unitsPerMm)));
    RasterSurface surface(&strokes, patternsFor(sheet.patternDpi));
    paint(surface, unitsPerMm);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(sheet.title);
        writer.setResolution(UnitsPerInch);
        writer.setPageLayout(QPageLayout(sheet.paper, QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        // With the resolution set to UnitsPerInch, one surface unit is one writer unit, so only
        // the origin needs moving.
        painter.translate(sheet.originMm * unitsPerMm);
        for (const VectorLineCollector::Item& item : strokes.items()) {
            const QColor color = QColor::fromRgb(item.color);
            if (item.filled) {
                painter.fillPath(item.path, color);
                continue;
            }
            painter.strokePath(item.path, QPen(color, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        }
    }
    return withCatalogEntry(bytes, "/ViewerPreferences << /PrintScaling /None >>");
}

} // namespace VectorSheetPdf
