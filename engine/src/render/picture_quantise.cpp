/*
 * Splits the 2x2 part of a map into rotation, x scale, signed y scale and shear, rounds each to
 * whole steps, then rebuilds the matrix from those integers alone. Maps that round alike therefore
 * give the same matrix for the same picture size.
 */
#include "render/picture_quantise.h"

#include <algorithm>
#include <cmath>

namespace snoot::internal {

QuantisedMap QuantiseMap(const Affine2& m, Vec2 size) {
    QuantisedMap q;
    // The tests are negated so that NaN fails them too and returns with valid still false.
    if (!(size.x > 0) || !(size.y > 0)) return q;
    // m = R(theta) * [sx k; 0 sy]: the first column gives rotation and x scale, the determinant the y scale.
    double sx = std::hypot(double(m.a), double(m.b));
    if (!(sx * size.x >= 1e-3)) return q;
    double theta = std::atan2(double(m.b), double(m.a));
    double sy = (double(m.a) * m.d - double(m.b) * m.c) / sx;
    if (!(std::fabs(sy) * size.y >= 1e-3)) return q;
    double shear = m.c * std::cos(theta) + m.d * std::sin(theta);

    constexpr double kMaxSide = 1e6;  // keeps the quantised values inside 32 bits
    // At least one step, so the rebuilt scale is never zero. A side of 100 at scale 0.5 gives 200,
    // and 200 / 400 restores 0.5.
    q.widthQ = std::max<int32_t>(1, std::lround(std::min(sx * size.x, kMaxSide) * 4));
    q.heightQ = std::max<int32_t>(1, std::lround(std::min(std::fabs(sy) * size.y, kMaxSide) * 4));
    // The second modulo lifts negative angles: -90 degrees gives -360, then 1080.
    q.angleQ =
        static_cast<int32_t>(((std::lround(theta * 180.0 / 3.141592653589793 * 4) % 1440) + 1440) % 1440);
    q.mirrored = sy < 0 ? 1 : 0;
    q.shearQ = static_cast<int32_t>(std::lround(std::clamp(shear / std::fabs(sy), -1e4, 1e4) * 256));

    double sxq = q.widthQ / (4.0 * size.x);
    double syq = (q.mirrored ? -1.0 : 1.0) * q.heightQ / (4.0 * size.y);
    double kq = q.shearQ / 256.0 * std::fabs(syq);
    double th = q.angleQ / 4.0 * 3.141592653589793 / 180.0, c = std::cos(th), s = std::sin(th);
    q.linear = {float(sxq * c), float(sxq * s), float(kq * c - syq * s), float(kq * s + syq * c), 0, 0};
    q.valid = true;
    return q;
}

}  // namespace snoot::internal
