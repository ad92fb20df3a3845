#include "footing_body.h"

#include "checked_math.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kQuantities = "基础工程量";

// A size must be a positive finite number of metres (zero allowed where `zeroOk`).
bool badSize(double value, bool zeroOk = false) {
    return !std::isfinite(value) || value < 0 || (value == 0 && !zeroOk);
}

void requireSize(double value, std::string_view what, bool zeroOk = false) {
    if (!std::isfinite(value))
        ThrowCalcError({kQuantities}, std::string(what) + "不是有限数", "基础尺寸数值过大或无效");
    if (value < 0 || (value == 0 && !zeroOk))
        ThrowCalcError({kQuantities}, std::string(what) + (zeroOk ? "为负数" : "不大于零"),
                       "基础尺寸输入有误");
}

std::string blockName(std::size_t j) {
    return "第" + std::to_string(j + 1) + "阶（自底向上）";
}

double steppedVolume(const SteppedBody& s) {
    double v = 0;
    for (const FootingBlock& b : s.blocks)
        v += b.bx * b.by * b.height;
    return v;
}

// One pair of opposite sloped faces: each a trapezoid between the base edge `edge`
// and the platform edge `top`, rising `rise` over the horizontal run `run`.
double slopedFacePair(double edge, double top, double rise, double run) {
    if (!SlopeNeedsFormwork(rise, run))
        return 0;
    return 2 * (edge + top) / 2 * std::hypot(run, rise);
}

} // namespace

SteppedBody SteppedBodyOfSteps(std::span<const double> bx, std::span<const double> by,
                               std::span<const double> h, int steps) {
    if (steps < 1 || static_cast<std::size_t>(steps) > bx.size() ||
        static_cast<std::size_t>(steps) > by.size() || static_cast<std::size_t>(steps) > h.size())
        ThrowCalcError({kQuantities},
                       "台阶数为" + std::to_string(steps) + "，小于1或多于所给的台阶尺寸",
                       "尚未完成基础设计或台阶数有误");
    const auto n = static_cast<std::size_t>(steps);
    SteppedBody body;
    body.blocks.reserve(n);
    for (std::size_t j = 0; j < n; ++j) {
        // Block j from the base has its top at h[n-1-j], its bottom at the top of block j-1.
        const double height = j == 0 ? h[n - 1] : h[n - 1 - j] - h[n - j];
        body.blocks.push_back({bx[j], by[j], height});
    }
    return body;
}

void CheckFootingBody(const FootingBody& body) {
    if (const auto* s = std::get_if<SteppedBody>(&body)) {
        if (s->blocks.empty())
            ThrowCalcError({kQuantities}, "基础没有台阶", "尚未完成基础设计");
        for (std::size_t j = 0; j < s->blocks.size(); ++j) {
            const FootingBlock& b = s->blocks[j];
            // The block's name only for a message.
            if (badSize(b.bx))
                requireSize(b.bx, blockName(j) + "的x向宽度");
            if (badSize(b.by))
                requireSize(b.by, blockName(j) + "的y向宽度");
            if (badSize(b.height))
                requireSize(b.height, blockName(j) + "的高度");
        }
        return;
    }
    const SlopedBody& s = std::get<SlopedBody>(body);
    requireSize(s.A, "锥形基础底面x向宽度A");
    requireSize(s.B, "锥形基础底面y向宽度B");
    requireSize(s.H, "锥形基础总高度H");
    requireSize(s.h1, "锥形基础边缘高度h1");
    requireSize(s.a, "锥形基础顶面平台x向宽度a", true);
    requireSize(s.b, "锥形基础顶面平台y向宽度b", true);
    if (s.h1 > s.H)
        ThrowCalcError({kQuantities}, "锥形基础边缘高度h1大于总高度H", "基础高度输入有误");
    if (s.a > s.A || s.b > s.B)
        ThrowCalcError({kQuantities}, "锥形基础顶面平台宽于基础底面", "柱边台宽或柱尺寸过大");
}

double PrismatoidVolume(const SlopedBody& s) {
    CheckFootingBody(s);
    const double v =
        s.A * s.B * s.h1 + (s.H - s.h1) / 6 * (s.A * s.B + (s.A + s.a) * (s.B + s.b) + s.a * s.b);
    return CheckedFinite(v, {"混凝土体积"}, kOverflowCause);
}

double ConcreteVolume(const FootingBody& body) {
    CheckFootingBody(body);
    if (const auto* s = std::get_if<SteppedBody>(&body))
        return CheckedFinite(steppedVolume(*s), {"混凝土体积"}, kOverflowCause);
    return PrismatoidVolume(std::get<SlopedBody>(body));
}

bool SlopeNeedsFormwork(double rise, double run) {
    // 1 : 3 itself counts as flat enough; the tolerance keeps a face that is 1 : 3
    // to the last bit of a double (0.5 over 1.5000000000000002) on that side.
    return 3 * rise > run + 1e-9;
}

double FormworkArea(const FootingBody& body) {
    CheckFootingBody(body);
    double area = 0;
    if (const auto* s = std::get_if<SteppedBody>(&body)) {
        for (const FootingBlock& b : s->blocks)
            area += 2 * (b.bx + b.by) * b.height;
    } else {
        const SlopedBody& c = std::get<SlopedBody>(body);
        const double rise = c.H - c.h1;
        area = 2 * (c.A + c.B) * c.h1 + slopedFacePair(c.B, c.b, rise, (c.A - c.a) / 2) +
               slopedFacePair(c.A, c.a, rise, (c.B - c.b) / 2);
    }
    return CheckedFinite(area, {"模板面积"}, kOverflowCause);
}

BasePlan BasePlanOf(const FootingBody& body) {
    CheckFootingBody(body);
    if (const auto* s = std::get_if<SteppedBody>(&body))
        return {s->blocks.front().bx, s->blocks.front().by};
    const SlopedBody& c = std::get<SlopedBody>(body);
    return {c.A, c.B};
}

double BlindingVolume(BasePlan base, double thickness, double overhang) {
    requireSize(thickness, "垫层厚度", true);
    requireSize(overhang, "垫层每边伸出基础底面的宽度", true);
    const double v = (base.x + 2 * overhang) * (base.y + 2 * overhang) * thickness;
    return CheckedFinite(v, {"垫层体积"}, kOverflowCause);
}
