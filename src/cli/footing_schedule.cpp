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
        // A sloped footing has no steps: its heights instead, "锥形 H=950 h1=440".
        if (rec.Shape == FootingShape::Sloped)
            l.steps = {"锥形 H=" + FormatInt(WholeMm(rec.H[0])) +
                       " h1=" + FormatInt(WholeMm(rec.Slope.EdgeHeight))};
        else
            l.steps = stepTexts(g);
        l.barsX = rec.BarsX;
        l.barsY = rec.BarsY;
        l.pf = pf;
        l.pmaxf = pmaxf;
        l.quantities = design.quantities;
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
    if (design.soil.settlement)
        l.settlement = std::max(l.settlement.value_or(0), design.soil.settlement->s);
    for (const std::string& w : design.warnings)
        if (std::find(l.warnings.begin(), l.warnings.end(), w) == l.warnings.end())
            l.warnings.push_back(w);
    if (const std::string g = GoverningSummary(design.governing);
        std::find(l.controls.begin(), l.controls.end(), g) == l.controls.end())
        l.controls.push_back(g);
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
            QStringLiteral("沉降s(mm)"),
            QStringLiteral("控制组合"),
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
              l.otherTitle, l.settlement ? FormatFixed(*l.settlement, 1) : std::string(),
              joined(l.controls, " | "), joined(l.warnings, "; ")})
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

BuildingQuantities FootingSchedule::Quantities() const {
    std::vector<TypeQuantities> types;
    for (const Line& l : lines_)
        types.push_back({l.type, static_cast<int>(l.names.size()), l.quantities, {}});
    return SumQuantities(std::move(types));
}

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QString m3(double v) {
    return q(FormatFixed(v, 3));
}
QString m2(double v) {
    return q(FormatFixed(v, 2));
}
QString kg(double v) {
    return q(FormatFixed(v, 1));
}

} // namespace

QStringList FootingSchedule::QuantityHeader() {
    return {QStringLiteral("个数"),
            QStringLiteral("单个混凝土(m³)"),
            QStringLiteral("合计混凝土(m³)"),
            QStringLiteral("单个垫层%1(m³)").arg(q(std::string(kBlindingGrade))),
            QStringLiteral("合计垫层%1(m³)").arg(q(std::string(kBlindingGrade))),
            QStringLiteral("单个模板(m²)"),
            QStringLiteral("合计模板(m²)"),
            QStringLiteral("单个钢筋(kg)"),
            QStringLiteral("合计钢筋(kg)"),
            QStringLiteral("含钢量(kg/m³)")};
}

QStringList FootingSchedule::QuantityCells(const TypeQuantities& t) {
    return {QString::number(t.count),  m3(t.one.concrete), m3(t.all.concrete),
            m3(t.one.blinding),        m3(t.all.blinding), m2(t.one.formwork),
            m2(t.all.formwork),        kg(t.one.steel),    kg(t.all.steel),
            kg(t.all.steelPerConcrete)};
}

QStringList FootingSchedule::TotalCells(const BuildingQuantities& b) {
    return {QString::number(b.footings), QString(),
            m3(b.total.concrete),        QString(),
            m3(b.total.blinding),        QString(),
            m2(b.total.formwork),        QString(),
            kg(b.total.steel),           kg(b.total.steelPerConcrete)};
}

QStringList FootingSchedule::SummaryHeader() {
    return QStringList{QStringLiteral("类型")} + QuantityHeader();
}

std::vector<QStringList> FootingSchedule::SummaryRows() const {
    const BuildingQuantities b = Quantities();
    std::vector<QStringList> rows;
    for (const TypeQuantities& t : b.types)
        rows.push_back(QStringList{q(t.type)} + QuantityCells(t));
    rows.push_back(QStringList{QStringLiteral("合计")} + TotalCells(b));
    // The steel of the building by diameter, in the column of the steel total.
    const qsizetype steelColumn = SummaryHeader().indexOf(QStringLiteral("合计钢筋(kg)"));
    for (const auto& [d, mass] : b.total.steelByDiameter) {
        QStringList r{QStringLiteral("其中直径%1mm").arg(d)};
        while (r.size() < steelColumn)
            r << QString();
        r << kg(mass);
        while (r.size() < SummaryHeader().size())
            r << QString();
        rows.push_back(r);
    }
    return rows;
}

QStringList FootingSchedule::BarHeader() {
    return {
        QStringLiteral("类型"),       QStringLiteral("个数"),         QStringLiteral("编号"),
        QStringLiteral("直径(mm)"),   QStringLiteral("形状"),         QStringLiteral("根数"),
        QStringLiteral("单根长(mm)"), QStringLiteral("总长(m)"),      QStringLiteral("重量(kg)"),
        QStringLiteral("合计根数"),   QStringLiteral("合计重量(kg)"), QStringLiteral("备注")};
}

std::vector<QStringList> FootingSchedule::BarRows() const {
    std::vector<QStringList> rows;
    for (const Line& l : lines_) {
        const auto count = static_cast<long long>(l.names.size());
        for (const BarScheduleRow& b : l.quantities.bars) {
            const std::string length = FormatInt(RoundToWhole(b.length * 1000));
            rows.push_back({q(l.type), QString::number(count), q(b.mark), QString::number(b.d),
                            q(std::string(BarShapeText(b.shape)) + " " + length),
                            QString::number(b.count), q(length), m2(b.totalLength), kg(b.mass),
                            QString::number(count * b.count),
                            kg(static_cast<double>(count) * b.mass), q(BarRemark(b))});
        }
    }
    return rows;
}

QByteArray ScheduleCsv(const FootingSchedule& schedule) {
    const QStringList header = FootingSchedule::Header() + FootingSchedule::QuantityHeader();
    std::vector<QStringList> records{header};
    const std::vector<QStringList> rows = schedule.Rows();
    const BuildingQuantities building = schedule.Quantities();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QStringList r = rows[i];
        // Left-out footings (after the types) have no quantities of a type.
        if (i < building.types.size())
            r += FootingSchedule::QuantityCells(building.types[i]);
        while (r.size() < header.size())
            r << QString();
        records.push_back(r);
    }
    QStringList total{QStringLiteral("合计")};
    while (total.size() < FootingSchedule::Header().size())
        total << QString();
    records.push_back(total + FootingSchedule::TotalCells(building));
    return CsvUtf8WithBom(records);
}
