// Small value types shared by every layer: vectors, colours and axis-aligned boxes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace pm {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    // Compares exactly, without a tolerance, so values that differ only by rounding are unequal.
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // The left operand is taken by value, so += changes a copy and not the caller's vector.
    friend Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
    friend Vec3 operator-(Vec3 a, const Vec3& b) { return a -= b; }
    friend Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, const Vec3& a) { return a * s; }
    friend Vec3 operator/(const Vec3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // t is not clamped: values below 0 or above 1 run past the end points.
    static Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Vec3 one() { return {1, 1, 1}; }
};

// Component-wise product, used for scales.
inline Vec3 scaled(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend bool operator==(const Color&, const Color&) = default;
    // Blends alpha like the other channels. An unclamped t can push channels outside 0 to 1, which
    // to8 later limits.
    static Color lerp(const Color& p, const Color& q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    // White with zero alpha, so fading from here to white() changes alpha alone.
    static Color clear() { return {1, 1, 1, 0}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    std::uint8_t r8() const { return to8(r); }
    std::uint8_t g8() const { return to8(g); }
    std::uint8_t b8() const { return to8(b); }
    std::uint8_t a8() const { return to8(a); }

  private:
    static std::uint8_t to8(float v) {
        // Clamping comes first so that an out-of-range channel such as 1.2 ends at 255 and does
        // not wrap in the cast. Rounding goes to the nearest step: 0.5 gives 127.5, stored as 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
};

// Parses "#RRGGBB" or "#RRGGBBAA"; returns false on anything else.
bool parseHexColor(std::string_view text, Color& out);

// An axis-aligned box in world units. Hits and drops in the game are tested in the x/y plane only,
// because everything stands at z = 0.
struct Bounds {
    // A default box is a single point at the origin, so start from a real point before calling
    // encapsulate, or the origin stays inside the box.
    Vec3 min, max;

    static Bounds fromCenterSize(const Vec3& center, const Vec3& size) {
        // A negative size would swap min and max, and contains() would then reject every point.
        Vec3 half = size * 0.5f;
        return {center - half, center + half};
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool contains(const Vec3& p) const {
        // Points exactly on an edge count as inside.
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool intersects(const Bounds& o) const {
        // Boxes that only touch along an edge also intersect.
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
    void encapsulate(const Vec3& p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// Wraps an angle in degrees into [-180, 180).
inline float wrapDegrees(float a) {
    // Shifting by 180 puts the wrap point at zero: 270 becomes 450, then 90, and returns -90.
    a = std::fmod(a + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument. For -270 it leaves -90, which is lifted to 270
    // and returns 90.
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

}  // namespace pm
