/*
 * Checks operands and results itself and throws the program's math errors instead of returning NaN
 * or infinity: roundProduct for pixel coordinates, divide for quotients.
 */
#include "platform/draw/RealArithmetic.h"

#include "platform/os/Errors.h"

#include <cmath>
#include <limits>

namespace RealArithmetic {

std::int32_t roundProduct(double scale, std::int32_t value) {
    const double v = static_cast<double>(value);
    const double p = scale * v;
    if (!std::isfinite(p))
        throw EInvalidOp();
    // p + err is the exact product; err only matters when p lies exactly on a half.
    const double err = std::fma(scale, v, -p);
    double r = std::nearbyint(p);
    // A p exactly on a half may have come from an exact product just above or below it; the sign
    // of err picks that side, so exact 2.5 plus a little gives 3, not the tie-to-even 2.
    if (std::fabs(p - std::trunc(p)) == 0.5 && err != 0.0)
        r = err > 0.0 ? std::floor(p) + 1.0 : std::floor(p);
    if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        r > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        throw EInvalidOp();
    return static_cast<std::int32_t>(r);
}

double divide(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        throw EInvalidOp();
    if (b == 0.0) {
        // 0 / 0 is invalid, while any other x / 0 is a division by zero.
        if (a == 0.0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    if (std::isinf(a) && std::isinf(b))
        throw EInvalidOp();
    const double q = a / b;
    // Infinity divided by a finite number stays infinite without error; only a finite dividend
    // overflowing to infinity throws.
    if (std::isinf(q) && !std::isinf(a))
        throw EOverflow();
    return q;
}

} // namespace RealArithmetic
