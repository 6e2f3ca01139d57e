/*
 * Paints the calibration sheet in millimetre coordinates, turned into pixels separately per axis.
 * It draws a long and a short ruled line with ticks, then their length labels, then the caller's
 * text rows.
 */
#include "templates/CalibrationSheet.h"

#include "platform/draw/TextRaster.h"
#include "templates/Painters.h"

namespace CalibrationSheet {
namespace {

constexpr double TextHeight = 4.5;
constexpr int TextLeft = 50;
constexpr int TextTop = 60;
constexpr int LineSpacing = 7;

// A line that ends on its end pixel: the rasteriser leaves the end pixel out.
void line(DrawingSurface& s, int x0, int y0, int x1, int y1) {
    s.moveTo(x0, y0);
    // An end moves one pixel further only when it lies beyond the start. For example, (10,5) to
    // (20,5) is drawn to (21,5), so pixel 20 is inked; an end at or before the start stays where
    // it is.
    s.lineTo(x1 + (x1 > x0), y1 + (y1 > y0));
}

} // namespace

void paint(DrawingSurface& surface, double scaleX, double scaleY, const QStringList& text) {
    surface.setBrushStyle(BrushStyle::Clear);
    surface.setPenMode(PenMode::Copy);
    surface.setPenColor(clBlack);
    surface.setPenStyle(PenStyle::Solid);
    const auto x = [scaleX](int mm) { return mmToPixel(scaleX, mm); };
    const auto y = [scaleY](int mm) { return mmToPixel(scaleY, mm); };

    line(surface, x(LongLineLeft), y(LongLineY), x(LongLineRight), y(LongLineY));
    // Ticks every 10 mm from 50 to 250 inclusive, 21 in all, each hanging TickLength below the
    // long line.
    for (int at = LongLineLeft; at <= LongLineRight; at += 10)
        line(surface, x(at), y(LongLineY), x(at), y(LongLineY + TickLength));
    line(surface, x(ShortLineX), y(ShortLineTop), x(ShortLineX), y(ShortLineBottom));
    // Ticks from 35 to 185 inclusive, 16 in all, each pointing right.
    for (int at = ShortLineTop; at <= ShortLineBottom; at += 10)
        line(surface, x(ShortLineX), y(at), x(ShortLineX + TickLength), y(at));

    // The lines' lengths beside them, then the text.
    TextRaster::drawLine(surface, x(140), y(LongLineY - 7), QStringLiteral("200 мм"), TextHeight, scaleX,
                         scaleY);
    TextRaster::drawLine(surface, x(ShortLineX + 5), y(105), QStringLiteral("150 мм"), TextHeight, scaleX,
                         scaleY);
    int top = TextTop;
    for (const QString& row : text) {
        TextRaster::drawLine(surface, x(TextLeft), y(top), row, TextHeight, scaleX, scaleY);
        top += LineSpacing;
    }
}

} // namespace CalibrationSheet
