/*
 * Keeps a pen, a brush and a current position, and turns lines and fills into calls on the
 * attached PixelRunSink. lineTo hands the segment from the current position to rasterize.
 * rasterize clips the segment along its major axis. It then sends horizontal, vertical and
 * 45-degree lines a pattern segment at a time, and steps any other slope pixel by pixel, packing
 * neighbouring pixels into runs. patternPhase_ carries the dash or dot position from one lineTo to
 * the next, and moveTo and setPenStyle restart it. fillRect clips a rectangle to the sink and
 * fills it with the brush colour.
 */
#include "platform/draw/RasterSurface.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

RasterSurface::RasterSurface(PixelRunSink* sink, LinePatterns patterns) : sink_(sink), patterns_(patterns) {}

void RasterSurface::setBrushStyle(BrushStyle style) {
    brushStyle_ = style;
    // A clear brush also falls back to white, so a later switch to Solid without a colour paints
    // white.
    if (style == BrushStyle::Clear)
        brushColor_ = clWhite;
}

void RasterSurface::setBrushColor(TColor color) {
    brushColor_ = color;
    // A colour given after Clear makes the brush solid again, so setBrushStyle(Clear) must come
    // after setBrushColor to stay clear.
    if (brushStyle_ == BrushStyle::Clear)
        brushStyle_ = BrushStyle::Solid;
}

void RasterSurface::setPenMode(PenMode mode) {
    penMode_ = mode;
}
void RasterSurface::setPenColor(TColor color) {
    penColor_ = color;
}

void RasterSurface::setPenStyle(PenStyle style) {
    penStyle_ = style;
    // A new style starts at the beginning of its own pattern.
    patternPhase_ = 0;
}

void RasterSurface::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
    patternPhase_ = 0;
}

void RasterSurface::lineTo(int x, int y) {
    // Widened to 64 bits so that the difference of two extreme ints cannot overflow.
    rasterize(x_, y_, x, y);
    x_ = x;
    y_ = y;
}

void RasterSurface::rasterize(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t ddx = x1 - x0;
    const std::int64_t ddy = y1 - y0;
    const bool xMajor = std::llabs(ddx) >= std::llabs(ddy);
    // Length is the larger of |dx| and |dy|: (0,0) to (5,2) gives 5 steps, major 0 to 4, and the
    // end point is left for the next segment.
    const std::int64_t length = xMajor ? std::llabs(ddx) : std::llabs(ddy); // pixels drawn: end excluded
    if (length == 0)
        return;
    const std::int64_t phase = patternPhase_;
    // The phase advances even with no sink or a fully clipped line, so the dashes of later
    // segments stay in step.
    patternPhase_ += length;
    if (!sink_)
        return;

    const std::int64_t major0 = xMajor ? x0 : y0;
    const std::int64_t minor0 = xMajor ? y0 : x0;
    const std::int64_t majorStep = (xMajor ? ddx : ddy) > 0 ? 1 : -1;
    const std::int64_t minorDelta = xMajor ? ddy : ddx;
    const std::int64_t minorStep = minorDelta >= 0 ? 1 : -1;
    const std::int64_t minorAbs = std::llabs(minorDelta);
    const std::int64_t majorSize = xMajor ? sink_->width() : sink_->height();
    const std::int64_t minorSize = xMajor ? sink_->height() : sink_->width();

    // Only the steps whose major coordinate falls on the sink are visited, so a line far outside costs
    // nothing and its length never overflows a loop counter.
    std::int64_t first = 0;
    std::int64_t last = length - 1;
    if (majorStep > 0) {
        // Example: major0 -3, width 10, length 20 gives first 3 and last 12, that is major
        // coordinates 0 to 9.
        first = std::max(first, -major0);
        last = std::min(last, majorSize - 1 - major0);
    } else {
        // Descending: major0 12, width 10 gives first 3 (major 9) and last 12 (major 0).
        first = std::max(first, major0 - (majorSize - 1));
        last = std::min(last, major0);
    }
    if (first > last)
        return;

    // A solid line is one pattern segment as long as any line can be.
    std::int64_t period = std::numeric_limits<std::int64_t>::max();
    std::int64_t onLength = period;
    if (penStyle_ == PenStyle::Dash) {
        // Pattern position pos is on while pos < dash, and off for the dashGap after it.
        period = patterns_.dash + patterns_.dashGap;
        onLength = patterns_.dash;
    } else if (penStyle_ == PenStyle::Dot) {
        period = patterns_.dot + patterns_.dotGap;
        onLength = patterns_.dot;
    }

    // Straight and 45-degree lines go out a pattern segment at a time, without visiting their pixels.
    if (minorAbs == 0 || minorAbs == length) {
        const std::int64_t slope = minorAbs == 0 ? 0 : minorStep;
        if (slope == 0) {
            // A straight line whose fixed coordinate is off the sink draws nothing.
            if (minor0 < 0 || minor0 >= minorSize)
                return;
        } else {
            // minor0 + slope * i must stay within [0, minorSize).
            const std::int64_t lo = slope > 0 ? -minor0 : minor0 - (minorSize - 1);
            const std::int64_t hi = slope > 0 ? minorSize - 1 - minor0 : minor0;
            first = std::max(first, lo);
            last = std::min(last, hi);
            if (first > last)
                return;
        }
        const int dx = static_cast<int>(xMajor ? majorStep : slope);
        const int dy = static_cast<int>(xMajor ? slope : majorStep);
        // Skipping the clipped steps keeps the pattern aligned: phase 0, first 3, dash 4, gap 2
        // gives pos 3, with one pen pixel left in the dash.
        std::int64_t pos = (phase + first) % period;
        for (std::int64_t i = first; i <= last;) {
            const bool on = pos < onLength;
            // n runs to the end of the current dash or gap, or to the clipped end, whichever comes
            // first; gaps are sent in brush colour only when the brush is solid.
            const std::int64_t n = std::min(on ? onLength - pos : period - pos, last - i + 1);
            if (on || brushStyle_ == BrushStyle::Solid) {
                const std::int64_t major = major0 + majorStep * i;
                const std::int64_t minor = minor0 + slope * i;
                sink_->run(PixelRun{static_cast<int>(xMajor ? major : minor),
                                    static_cast<int>(xMajor ? minor : major), dx, dy, static_cast<int>(n),
                                    on ? penColor_ : brushColor_});
            }
            i += n;
            pos += n;
            // n never passes period - pos, so pos lands on period exactly and wraps.
            if (pos == period)
                pos = 0;
        }
        return;
    }

    // Minor offset of step i, rounded to nearest: floor((2 i m + L) / 2L). Formed once in 128 bits, since
    // i m can pass 2^63, then stepped: the remainder stays below 2L.
    const std::int64_t twoL = 2 * length;
    // Example: length 5, m 2, first 0 gives start 5, and stepping yields offsets 0,0,1,1,2,
    // matching floor((4i+5)/10).
    const __int128 start = static_cast<__int128>(2) * first * minorAbs + length;
    std::int64_t offset = static_cast<std::int64_t>(start / twoL);
    std::int64_t remainder = static_cast<std::int64_t>(start % twoL);

    std::int64_t patternPos = (phase + first) % period;

    // Consecutive pixels of one colour on one kind of step (straight or diagonal) leave as one run.
    const int straightDx = xMajor ? static_cast<int>(majorStep) : 0;
    const int straightDy = xMajor ? 0 : static_cast<int>(majorStep);
    const int diagonalDx = xMajor ? static_cast<int>(majorStep) : static_cast<int>(minorStep);
    const int diagonalDy = xMajor ? static_cast<int>(minorStep) : static_cast<int>(majorStep);
    PixelRun run;
    run.count = 0;
    bool extendsRun = false;   // the previous step's pixel went into run
    bool diagonalStep = false; // the step from the previous pixel to this one changed the minor coordinate

    for (std::int64_t i = first; i <= last; ++i) {
        // The minor coordinate is taken before the remainder advances, so offset and remainder
        // afterwards describe step i+1.
        const std::int64_t minor = minor0 + minorStep * offset;
        bool nextDiagonal = false;
        remainder += 2 * minorAbs;
        if (remainder >= twoL) {
            remainder -= twoL;
            ++offset;
            nextDiagonal = true;
        }
        const bool penOn = patternPos < onLength;
        if (++patternPos == period)
            patternPos = 0;

        // A pixel off the sink's minor range is skipped but still advances the offset and the
        // pattern.
        const bool visible = minor >= 0 && minor < minorSize && (penOn || brushStyle_ == BrushStyle::Solid);
        if (visible) {
            const TColor color = penOn ? penColor_ : brushColor_;
            const int dx = diagonalStep ? diagonalDx : straightDx;
            const int dy = diagonalStep ? diagonalDy : straightDy;
            // A run of count 1 has no direction yet, so the second pixel sets dx and dy; after
            // that only the same kind of step extends it.
            if (extendsRun && color == run.color && (run.count == 1 || (run.dx == dx && run.dy == dy))) {
                run.dx = dx;
                run.dy = dy;
                ++run.count;
            } else {
                if (run.count > 0)
                    sink_->run(run);
                // A new run starts with count 1, and its dx 1, dy 0 stay only if no second pixel
                // joins.
                const std::int64_t major = major0 + majorStep * i;
                run = PixelRun{static_cast<int>(xMajor ? major : minor),
                               static_cast<int>(xMajor ? minor : major),
                               1,
                               0,
                               1,
                               color};
            }
        }
        // An invisible pixel ends the run, so a run never bridges a gap or a clipped stretch.
        extendsRun = visible;
        diagonalStep = nextDiagonal;
    }
    // The last open run is flushed after the loop.
    if (run.count > 0)
        sink_->run(run);
}

void RasterSurface::fillRect(int left, int top, int right, int bottom) {
    // Right and bottom are exclusive, and the rectangle is clipped to [0,width) by [0,height); an
    // empty or inverted rectangle sends nothing.
    if (!sink_ || brushStyle_ == BrushStyle::Clear)
        return;
    const int l = std::max(left, 0);
    const int t = std::max(top, 0);
    const int r = std::min(right, sink_->width());
    const int b = std::min(bottom, sink_->height());
    if (l >= r || t >= b)
        return;
    sink_->fill(l, t, r, b, brushColor_);
}
