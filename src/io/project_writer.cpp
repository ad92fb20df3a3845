#include "project_writer.h"

#include "gb2312_text.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "project_error.h"
#include "project_reader.h"

#include <QString>

#include <cmath>
#include <string>

namespace {

[[noreturn]] void refuse(const std::string& why) {
    throw ProjectFileError(why + "文件未保存。");
}

class Line {
  public:
    Line& real(const FileReal& v, const char* label, int decimals = kFileDecimals) {
        if (!std::isfinite(v.value) || std::fabs(v.value) > kProjectValueLimit)
            refuse(std::string(label) + "的数值" + FormatFixed(v.value, decimals) +
                   "超出允许范围（绝对值应不大于1000000000），无法写入项目文件。");
        return text(FormatFixed(v.value, decimals));
    }

    Line& whole(std::int32_t v) { return text(std::to_string(v)); }

    Line& tag(const char* t) { return text(t); }

    Line& whole(std::int32_t v, const char* label, int lo, int hi) {
        if (v < lo || v > hi)
            refuse(std::string(label) + "为" + std::to_string(v) + "，应为" + std::to_string(lo) +
                   "到" + std::to_string(hi) + "，无法写入项目文件。");
        return whole(v);
    }

    QByteArray bytes() const { return QByteArray::fromStdString(text_) + "\r\n"; }

  private:
    Line& text(const std::string& t) {
        if (!text_.empty())
            text_ += ' ';
        text_ += t;
        return *this;
    }

    std::string text_;
};

} // namespace

FileReal FileValue(double x, int decimals) {
    if (!std::isfinite(x))
        return {x, decimals};
    const std::string t = FormatFixed(x, decimals);
    double v = 0;
    ParseReal(t, v);
    // Trailing zeros are not needed to show the value exactly.
    int exact = decimals;
    for (auto it = t.rbegin(); exact > 0 && *it == '0'; ++it)
        --exact;
    return {v, exact};
}

QByteArray EncodeProject(const ProjectData& p) {
    QByteArray out = ProjectHeaderBytes() + "\r\n";
    out += EncodeGb2312(QString::fromStdString(p.BaseName), "基础编号") + "\r\n";

    const MaterialTables& tables = MaterialTablesOf(p.code);
    Line concrete;
    concrete.whole(p.concretePosition, "砼强度等级的列表序号", 0, tables.freeConcretePosition());
    if (p.concretePosition == tables.freeConcretePosition())
        concrete.real(p.fc, "fc").real(p.ft, "ft");
    out += concrete.bytes();

    Line steel;
    steel.whole(p.steelPosition, "钢筋种类的列表序号", 0, tables.freeSteelPosition());
    if (p.steelPosition == tables.freeSteelPosition())
        steel.real(p.fy, "fy");
    out += steel.real(p.aas, "as").bytes();

    out += Line()
               .whole(p.soilPosition, "基底下土类的列表序号", 0, tables.otherSoilPosition())
               .real(p.fk, "地基承载力标准值fk")
               .real(p.netab, "基础宽度修正系数ηb")
               .real(p.netad, "基础埋深修正系数ηd")
               .real(p.gamma, "基底以下土的重度γ")
               .real(p.gamma0, "基底以上土的重度γ0")
               .real(p.d, "基础埋置深度d")
               .bytes();
    out += Line()
               .whole(p.LoadNum, "荷载组数", 1, 6)
               .real(p.Ht, "基础底面以上土层厚度")
               .real(p.gammaG, "承台及其上部土容重")
               .bytes();
    for (int j = 0; j < p.LoadNum; ++j) {
        const FileLoadSet& s = p.loads[static_cast<std::size_t>(j)];
        out += Line()
                   .real(s.F, "荷载Fi")
                   .real(s.Mx, "荷载Mxi")
                   .real(s.My, "荷载Myi")
                   .real(s.Qx, "荷载Qxi")
                   .real(s.Qy, "荷载Qyi")
                   .bytes();
    }
    out += Line()
               .real(p.BxdivBy, "基础长宽比")
               .whole(p.BaseStep, "基础阶数", 1, 6)
               .real(p.Bc, "上柱宽bc")
               .real(p.Hc, "上柱高hc")
               .bytes();
    out += p.autoSize ? "TRUE\r\n" : "FALSE\r\n";
    out += Line()
               .real(p.BaseSizeSnap, "基础长宽模数", kModulusDecimals)
               .real(p.BaseHSnap, "基础高度模数", kModulusDecimals)
               .real(p.Hmin, "基础最小高度")
               .real(p.alfab, "基础长宽放大系数")
               .real(p.alfah, "基础高度放大系数")
               .bytes();
    out += Line()
               .whole(p.dmin)
               .whole(p.smax)
               .whole(p.smin)
               .real(p.rhomin, "钢筋最小配筋率")
               .real(p.AlfaAs, "钢筋实配增大系数")
               .whole(p.sPrecision)
               .bytes();
    // A GBJ 7-89 project ends here, as every file did before the editions.
    if (p.code != CodeEdition::Gbj7_89)
        out += Line().tag(CodeTag(p.code)).real(p.LoadFactor, "荷载分项系数").bytes();
    return out;
}
