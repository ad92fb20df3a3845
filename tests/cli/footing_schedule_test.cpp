// Footing types and the schedule, in-process on designs of the form's defaults
// with other loads: which footings share a type, what the schedule says, and
// what a run keeps of a footing that cannot be recorded.
#include "cli/footing_schedule.h"
#include "cli/footing_types.h"
#include "cli/run_records.h"

#include "calc/calculate.h"
#include "io/csv_text.h"
#include "model/form_texts.h"
#include "model/number_text.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

FootingDesign designed(const char* F, const char* Mx) {
    FormTexts form;
    form.LoadGrid[0][0] = F;
    form.LoadGrid[0][1] = Mx;
    TBaseRec rec;
    return CalculateFooting(form, rec, true);
}

struct Footing {
    const char* name;
    FootingDesign design;
};

// Equal designs share a type; a moment that changes nothing keeps it; other bars
// make a new one. Types are numbered in order of first appearance.
std::vector<Footing> building() {
    return {{"A", designed("2000", "100")},  // 3800×3800, 16@150
            {"B", designed("2000", "90")},   // the same footing
            {"C", designed("2240", "100")},  // 18@150, three steps
            {"D", designed("2000", "100")},  // A again
            {"E", designed("1500", "100")}}; // smaller
}

TEST(FootingTypes, NumberedByFirstAppearance) {
    FootingTypes types;
    std::vector<int> got;
    for (const Footing& f : building())
        got.push_back(types.Add(f.design.rec));
    EXPECT_EQ(got, (std::vector<int>{1, 1, 2, 1, 3}));
    EXPECT_EQ(types.Count(), 3);
}

TEST(FootingTypes, WhatMakesADifferentFooting) {
    const TBaseRec a = designed("2000", "100").rec;
    const FootingKey key = KeyOfDesign(a);
    struct Change {
        const char* what;
        void (*apply)(TBaseRec&);
        bool same;
    };
    const Change changes[] = {
        {"x bars", [](TBaseRec& r) { r.BarsX = "16@140"; }, false},
        {"y bars", [](TBaseRec& r) { r.BarsY = "18@150"; }, false},
        {"upper step", [](TBaseRec& r) { r.Bx[1] += 0.1; }, false},
        {"step height", [](TBaseRec& r) { r.H[1] += 0.05; }, false},
        {"concrete", [](TBaseRec& r) { r.ConcreteGrade = 30; }, false},
        {"reinforcement", [](TBaseRec& r) { r.SteelType = 3; }, false},
        {"code edition", [](TBaseRec& r) { r.Code = CodeEdition::Gb50007_2011; }, false},
        {"blinding thickness", [](TBaseRec& r) { r.BlindingThickness = 150; }, false},
        {"blinding overhang", [](TBaseRec& r) { r.BlindingOverhang = 0; }, false},
        // GBJ 7-89 has no box for it: a footing is on blinding whatever the record held.
        {"the blinding box under GBJ 7-89", [](TBaseRec& r) { r.Blinding = 0; }, true},
        {"a last bit of a size", [](TBaseRec& r) { r.Bx[0] += 1e-12; }, true},
        {"the column", [](TBaseRec& r) { r.Bx[r.BaseStep] = 0.5; }, true},
        {"the loads", [](TBaseRec& r) { r.Loads[0].F = 1000; }, true},
    };
    for (const Change& c : changes) {
        TBaseRec b = a;
        c.apply(b);
        EXPECT_EQ(KeyOfDesign(b) == key, c.same) << c.what;
    }
}

// A sloped footing never shares a type with a stepped one, even one of the same
// base, height and bars, nor with a sloped one of another edge or ledge; the
// schedule's steps column gives its heights.
TEST(FootingTypes, ASlopedFootingIsItsOwnType) {
    FormTexts form;
    form.ShapeBox = "1";
    form.SlopeEdgeEdit = "440";
    TBaseRec rec;
    const FootingDesign sloped = CalculateFooting(form, rec, true);
    ASSERT_EQ(sloped.rec.BaseStep, 1);
    const FootingKey key = KeyOfDesign(sloped.rec);
    struct Change {
        const char* what;
        void (*apply)(TBaseRec&);
        bool same;
    };
    const Change changes[] = {
        {"stepped, one step", [](TBaseRec& r) { r.Shape = FootingShape::Stepped; }, false},
        {"edge height", [](TBaseRec& r) { r.Slope.EdgeHeight = 0.45; }, false},
        {"ledge", [](TBaseRec& r) { r.Slope.Ledge = 0.1; }, false},
        {"a last bit of the edge", [](TBaseRec& r) { r.Slope.EdgeHeight += 1e-12; }, true},
    };
    for (const Change& c : changes) {
        TBaseRec b = sloped.rec;
        c.apply(b);
        EXPECT_EQ(KeyOfDesign(b) == key, c.same) << c.what;
    }
    FootingTypes types;
    FootingSchedule schedule;
    const FootingDesign stepped = designed("2000", "100");
    schedule.Add(types.Add(stepped.rec), "A", stepped);
    schedule.Add(types.Add(sloped.rec), "S", sloped);
    const std::vector<QStringList> rows = schedule.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], "S");
    EXPECT_EQ(rows[1][6].toStdString(),
              "锥形 H=" + FormatFixed(1000 * sloped.rec.H[0], 0) + " h1=440");
}

TEST(FootingSchedule, OneLinePerTypeWithItsFootings) {
    FootingTypes types;
    FootingSchedule schedule;
    const std::vector<Footing> footings = building();
    for (const Footing& f : footings) {
        FootingDesign d = f.design;
        d.warnings = std::string(f.name) == "B" ? std::vector<std::string>{"w1", "w2"}
                                                : std::vector<std::string>{"w1"};
        schedule.Add(types.Add(d.rec), f.name, d);
    }
    const std::vector<QStringList> rows = schedule.Rows();
    ASSERT_EQ(rows.size(), 3u);
    const QStringList& j1 = rows[0];
    ASSERT_EQ(j1.size(), FootingSchedule::Header().size());
    EXPECT_EQ(j1[0], "J-1");
    EXPECT_EQ(j1[1], "A, B, D");
    EXPECT_EQ(j1[2], "GBJ 7-89");
    EXPECT_EQ(j1[3], "砼C20, 钢筋Ⅱ级");
    EXPECT_EQ(j1[4], "3800×3800");
    EXPECT_EQ(j1[5], "900");
    EXPECT_EQ(j1[6], "3800×3800×450; 1800×1800×450");
    EXPECT_EQ(j1[7], "16@150");
    EXPECT_EQ(j1[8], "16@150");
    // The largest ratios of the type: B's smaller moment gives a smaller pmax.
    const TBaseRec& a = footings[0].design.rec;
    const TBaseRec& b = footings[1].design.rec;
    ASSERT_LT(b.pmax, a.pmax);
    EXPECT_EQ(j1[9].toStdString(), FormatFixed(a.p / a.f, 3));
    EXPECT_EQ(j1[10].toStdString(), FormatFixed(a.pmax / (1.2 * a.f), 3));
    // The largest ratio of the other checks among the type's footings and its title.
    double other = 0;
    std::string otherTitle;
    for (const std::size_t k : {0u, 1u, 3u})
        for (const Check& c : footings[k].design.checks)
            if (c.id.rfind("bearing-", 0) != 0 && c.ratio > other) {
                other = c.ratio;
                otherTitle = c.title;
            }
    ASSERT_FALSE(otherTitle.empty());
    EXPECT_EQ(j1[11].toStdString(), FormatFixed(other, 3));
    EXPECT_EQ(j1[12].toStdString(), otherTitle);
    EXPECT_EQ(j1[13], ""); // no layers: no settlement
    // The combinations that govern, each text once: one load set governs everything.
    EXPECT_EQ(j1[14], "第1组");
    EXPECT_EQ(j1[15], "w1; w2"); // each warning once
    EXPECT_EQ(rows[1][0], "J-2");
    EXPECT_EQ(rows[1][1], "C");
    EXPECT_EQ(rows[1][7], "18@150");
    EXPECT_EQ(rows[1][6].count(';'), 2); // three steps
    EXPECT_EQ(rows[2][1], "E");
}

TEST(FootingSchedule, CsvWithTheColumns) {
    FootingTypes types;
    FootingSchedule schedule;
    for (const Footing& f : building())
        schedule.Add(types.Add(f.design.rec), f.name, f.design);
    schedule.AddLeftOut("F", "no page");
    const QByteArray csv = ScheduleCsv(schedule);
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const std::vector<CsvRecord> records = ParseCsv(QString::fromUtf8(csv.sliced(3)));
    ASSERT_EQ(records.size(), 6u); // header, three types, the left-out footing, the total
    EXPECT_EQ(records[0].fields, FootingSchedule::Header() + FootingSchedule::QuantityHeader());
    EXPECT_EQ(records[0].fields.mid(0, 16),
              (QStringList{"类型", "基础编号", "设计规范", "材料", "Bx×By(mm)", "H(mm)",
                           "各阶Bx×By×h(mm)", "x向配筋", "y向配筋", "p/f", "pmax/1.2f",
                           "其它验算最大比", "其它验算控制项", "沉降s(mm)", "控制组合", "警告"}));
    EXPECT_EQ(records[1].fields[1], "A, B, D"); // quoted in the file, one field here
    for (const CsvRecord& r : records)
        EXPECT_EQ(r.fields.size(), 26);
    EXPECT_EQ(records[1].fields[16], "3");
    // The left-out footing says why and has no quantities.
    EXPECT_EQ(records[4].fields.mid(0, 2), (QStringList{"—", "F"}));
    EXPECT_EQ(records[4].fields[15], "no page");
    EXPECT_EQ(records[4].fields.mid(16), QStringList(10, QString()));
    // The building: the five footings of the types; the one-footing columns empty.
    const QStringList& total = records[5].fields;
    EXPECT_EQ(total[0], "合计");
    EXPECT_EQ(total[16], "5");
    for (int one : {17, 19, 21, 23})
        EXPECT_TRUE(total[one].isEmpty()) << one;
    EXPECT_EQ(total[18].toStdString(), FormatFixed(schedule.Quantities().total.concrete, 3));
}

ProjectDesign projectDesign(const char* F) {
    ProjectDesign d;
    d.form.LoadGrid[0][0] = F;
    TBaseRec rec;
    d.design = CalculateFooting(d.form, rec, true);
    d.ok = true;
    return d;
}

// A footing whose schedule line or JSON line cannot be made is that footing's
// error and takes no type: the footings after it get the next numbers, each with
// its schedule line and its page.
TEST(RunRecords, AFootingThatCannotBeRecordedIsItsOwnError) {
    const struct {
        const char* name;
        const char* F;
        void (*spoil)(ProjectDesign&);
        const char* typeOrError;
    } footings[] = {
        {"A", "2000", nullptr, "J-1"},
        {"B", "2240", [](ProjectDesign& d) { d.design.checks.clear(); }, "bearing-mean"},
        {"C", "1500", nullptr, "J-2"},
        {"D", "2000", [](ProjectDesign& d) { d.design.steps[0].Mx = std::nan(""); }, "无效数值"},
        {"E", "2240", nullptr, "J-3"},
    };
    RunRecords records;
    records.book = true;
    std::size_t input = 0;
    for (const auto& f : footings) {
        SCOPED_TRACE(f.name);
        ProjectDesign d = projectDesign(f.F);
        if (f.spoil)
            f.spoil(d);
        const std::string line =
            RecordFooting(records, {f.name, 0}, d, KeyOfDesign(d.design.rec), input++);
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        EXPECT_EQ(o["file"].toString(), QString::fromUtf8(f.name));
        EXPECT_EQ(o["ok"].toBool(), !f.spoil) << line;
        EXPECT_EQ(d.ok, !f.spoil);
        if (f.spoil)
            EXPECT_TRUE(o["error"].toString().contains(QString::fromUtf8(f.typeOrError))) << line;
        else
            EXPECT_EQ(o["type"].toString(), QString::fromUtf8(f.typeOrError)) << line;
    }
    const std::vector<QStringList> rows = records.schedule.Rows();
    ASSERT_EQ(rows.size(), 3u);
    const char* names[] = {"A", "C", "E"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i][0], QStringLiteral("J-%1").arg(i + 1));
        EXPECT_EQ(rows[i][1], names[i]);
    }
    // The book's pages: inputs A, C and E, types 1 to 3.
    ASSERT_EQ(records.bookPages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records.bookPages[i].input, 2 * i);
        EXPECT_EQ(records.bookPages[i].type, static_cast<int>(i) + 1);
    }
}

} // namespace
