#include "footing_schedule.h"

#include "footing_types.h"

#include "io/csv_text.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "sheet/footing_geometry.h"
#include "sheet/sheet_primitives.h"
#include "sheet/sheet_text.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

constexpr const char* kTimes = "×";

// Whole millimetres as the drawings write them.
std::string mm(const Length& length) {
    return FormatInt(WholeMm(length.m));
}

// As the sheet's first line of materials has it.
std::string materialText(const TBaseRec& rec) {
    return ConcreteText(rec.ConcreteGrade) + ", 钢筋" + SteelName(rec.Code, rec.SteelType);
}

// Plan and height of each step as the sheet's section writes them.
std::vector<std::string> stepTexts(const FootingGeometry& g) {
    std::vector<std::string> out;
    for (std::size_t j = 0; j < g.heightChain.size(); ++j)
        out.push_back(mm(g.outlines[j].bx) + kTimes + mm(g.outlines[j].by) + kTimes +
                      FormatInt(g.heightChain[j].text));
    return out;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i > 0 ? separator : "") + parts[i];
    return out;
}

// The ratio of a check every finished design has.
double ratioOf(const FootingDesign& design, std::string_view id) {
    const Check* c = design.check(id);
    if (!c)
        throw std::logic_error("设计中没有验算" + std::string(id) + "。");
    return c->ratio;
}

// The check of the largest ratio other than the bearing pressures, which have
// columns of their own; nullptr for a design without one.
const Check* largestOther(const FootingDesign& design) {
    const Check* most = nullptr;
    for (const Check& c : design.checks)
        if (c.id != "bearing-mean" && c.id != "bearing-edge" && (!most || c.ratio > most->ratio))
            most = &c;
    return most;
}

} // namespace

void FootingSchedule::Add(int type, const std::string& name, const FootingDesign& design) {
    const TBaseRec& rec = design.rec;
    const double pf = ratioOf(design, "bearing-mean");
    const double pmaxf = ratioOf(design, "bearing-edge");
    const auto index = static_cast<std::size_t>(type - 1);
    if (index == lines_.size()) {
        Line l;
        l.type = FootingTypeName(type);
        l.edition = FootingEdition(rec);
        l.material = materialText(rec);
        const FootingGeometry g = BuildFootingGeometry(rec);
        l.plan = FormatInt(g.width.text) + kTimes + FormatInt(g.depth.text);
        l.height = mm(g.levels.front());
        l.steps = stepTexts(g);
        l.barsX = rec.BarsX;
        l.barsY = rec.BarsY;
        l.pf = pf;
        l.pmaxf = pmaxf;
        lines_.push_back(std::move(l));
    }
    Line& l = lines_.at(index);
    l.names.push_back(name);
    l.pf = std::max(l.pf, pf);
    l.pmaxf = std::max(l.pmaxf, pmaxf);
    if (const Check* c = largestOther(design); c && (l.otherTitle.empty() || c->ratio > l.other)) {
        l.other = c->ratio;
        l.otherTitle = c->title;
    }
    for (const std::string& w : design.warnings)
        if (std::find(l.warnings.begin(), l.warnings.end(), w) == l.warnings.end())
            l.warnings.push_back(w);
}

void FootingSchedule::AddLeftOut(const std::string& name, const std::string& why) {
    leftOut_.emplace_back(name, why);
}

QStringList FootingSchedule::Header() {
    return {QStringLiteral("类型"),
            QStringLiteral("基础编号"),
            QStringLiteral("设计规范"),
            QStringLiteral("材料"),
            QStringLiteral("Bx×By(mm)"),
            QStringLiteral("H(mm)"),
            QStringLiteral("各阶Bx×By×h(mm)"),
            QStringLiteral("x向配筋"),
            QStringLiteral("y向配筋"),
            QStringLiteral("p/f"),
            QStringLiteral("pmax/1.2f"),
            QStringLiteral("其它验算最大比"),
            QStringLiteral("其它验算控制项"),
            QStringLiteral("警告")};
}

std::vector<QStringList> FootingSchedule::Rows(const char* stepSeparator) const {
    std::vector<QStringList> rows;
    for (const Line& l : lines_) {
        QStringList r;
        for (const std::string& t :
             {l.type, joined(l.names, ", "), l.edition, l.material, l.plan, l.height,
              joined(l.steps, stepSeparator), l.barsX, l.barsY, FormatFixed(l.pf, 3),
              FormatFixed(l.pmaxf, 3), l.otherTitle.empty() ? "" : FormatFixed(l.other, 3),
              l.otherTitle, joined(l.warnings, "; ")})
            r << QString::fromStdString(t);
        rows.push_back(r);
    }
    for (const auto& [name, why] : leftOut_) {
        QStringList r{QStringLiteral("—"), QString::fromStdString(name)};
        while (r.size() < Header().size() - 1)
            r << QString();
        r << QString::fromStdString(why);
        rows.push_back(r);
    }
    return rows;
}

QByteArray ScheduleCsv(const FootingSchedule& schedule) {
    std::vector<QStringList> records{FootingSchedule::Header()};
    const std::vector<QStringList> rows = schedule.Rows();
    records.insert(records.end(), rows.begin(), rows.end());
    return CsvUtf8WithBom(records);
}
