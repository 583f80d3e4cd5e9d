// Small value types of the engine: vectors, quaternions and colours, all in 32-bit floats.
// The game plays in the XY plane; Z is kept for drawing order and for the API's 3D shape.
#pragma once

#include <cmath>
#include <cstdint>

namespace snoot {

inline constexpr float kPi = 3.14159265358979323846f;
// Public angles are in degrees while std::sin, std::asin and std::atan2 work in radians, so these
// two factors convert at each crossing.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares each component exactly, with no tolerance, so results reached by different
    // arithmetic may differ in the last bit and test unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector of length 1e-6 or less gives zero instead of dividing by almost nothing, so callers
    // can't count on unit length.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t isn't clamped: 0.5 gives the midpoint, and 1.5 runs past b by half the distance.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands at z = 0. Going
    // back takes a call to xy().
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments matters: X cross Y gives +Z, and swapping them flips the sign.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
};

// A unit quaternion (x, y, z, w). Euler angles are in degrees and applied Z, then X, then Y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    // q and -q turn vectors identically but compare unequal here.
    constexpr bool operator==(const Quat&) const = default;

    // In a * b the right factor acts first: (a * b) * v equals a * (b * v).
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Negating the vector part inverts the rotation only at unit length; there is no division by
    // the squared length.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    // Rotates v without building a matrix. For 90 degrees about Z, u = (0, 0, 0.707) and w =
    // 0.707; v = (1, 0, 0) gives t = (0, 1.414, 0), and the sum (1, 0, 0) + (0, 1, 0) + (-1, 0, 0)
    // is (0, 1, 0).
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // The product that rotates a vector applies the quaternion twice over, hence the half angle. A
    // near-zero axis normalizes to zero, and the result then leaves vectors unturned.
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.Normalized();
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, which yields Z, X, Y. EulerAngles relies on this exact
        // order, so change both together.
        return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
    }
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }

    // Euler angles in degrees, each in [0, 360), inverse of Euler() above.
    Vec3 EulerAngles() const {
        // X comes from an arcsine, so it lies within 90 degrees of zero before wrapping.
        // Euler(100, 0, 0) therefore reads back as about (80, 180, 180), the same rotation in
        // other angles.
        float sinX = 2.0f * (w * x - y * z);
        // Rounding can push the sine just past 1, where asin would return NaN.
        sinX = sinX > 1.0f ? 1.0f : (sinX < -1.0f ? -1.0f : sinX);
        float ex, ey, ez;
        // Within about 0.26 degrees of X = 90 or -90, Y and Z turn about nearly the same axis and
        // only their combination can be recovered: Euler(90, 30, 10) reads back as about (90, 20,
        // 0).
        if (std::fabs(sinX) > 0.99999f) {  // gimbal lock: put everything into Y
            ex = std::asin(sinX);
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            ez = 0;
        } else {
            ex = std::asin(sinX);
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        }
        // fmod keeps the sign, so -90 becomes 270. A tiny negative angle plus 360 can round to 360
        // itself; the snap to 0 keeps the range half-open.
        auto wrap = [](float r) {
            float d = std::fmod(r * kRad2Deg, 360.0f);
            if (d < 0) d += 360.0f;
            if (d >= 359.9999f) d = 0;
            return d;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    // Removes the length drift that builds up over repeated products. A near-zero quaternion
    // becomes the identity, not zero, so the result is still a rotation.
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
};

struct Color {
    // A default colour is opaque white, not transparent; use Clear() for that.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB or 0xRRGGBBAA-free hex strings is done by the scene loader; this is the 8-bit form.
    static constexpr Color Rgb8(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) {
        // Dividing by 255, not 256, makes 255 map to exactly 1; 128 gives about 0.502.
        return {r_ / 255.0f, g_ / 255.0f, b_ / 255.0f, a_ / 255.0f};
    }
};

// NaN fails both comparisons and is returned unchanged.
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Expects lo <= hi. The lower bound is tested first, so with crossed bounds a value below lo still
// returns lo.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Unclamped like the vector forms: Lerp(2, 6, 0.25) is 3 and Lerp(2, 6, 2) is 10. Pass t through
// Clamp01 to stay between a and b.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace snoot
