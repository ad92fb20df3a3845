// Writing and reading project files: the format line by line, what Open shows,
// and the round trip through the form that Save and Open make.
#include "io/project_data.h"
#include "io/project_error.h"
#include "io/project_form.h"
#include "io/project_reader.h"
#include "io/project_writer.h"
#include "io_test_support.h"
#include "model/design_error.h"
#include "model/number_text.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

QByteArray SaveBytes(const FormTexts& form, TBaseRec& rec) {
    CaptureForm(form, rec);
    return EncodeProject(ProjectFromRecord(rec, form));
}

ProjectData Loaded(const QByteArray& bytes) {
    const ProjectReadResult r = DecodeProject(bytes);
    EXPECT_EQ(r.outcome, ProjectOutcome::Loaded) << r.message;
    return r.data;
}

// Save writes `file`; Open shows what `shown` expects; Save after Open writes the
// same bytes again.
void ExpectSaveOpenSave(const FormTexts& form, TBaseRec& rec, const QByteArray& file,
                        const std::function<void(const FormTexts&, const TBaseRec&)>& shown) {
    const QByteArray saved = SaveBytes(form, rec);
    EXPECT_EQ(saved, file);
    TBaseRec opened;
    const FormTexts shownForm = ApplyProject(Loaded(saved), opened, FormTexts{});
    shown(shownForm, opened);
    TBaseRec again = opened;
    EXPECT_EQ(SaveBytes(shownForm, again), saved);
}

TEST(ProjectHeader, IsGb2312BytesOfTheFixedText) {
    EXPECT_EQ(ProjectHeaderBytes(), kHeaderGb);
    for (const char* name : {"defaults.FDN", "six_loads.FDN", "gbk_name.FDN", "damaged_load.FDN"})
        EXPECT_TRUE(Fixture(name).startsWith(kHeaderGb + "\r\n")) << name;
}

struct SaveOpenCase {
    const char* what;
    std::function<void(FormTexts&, TBaseRec&)> input;
    QByteArray file;
    std::function<void(const FormTexts&, const TBaseRec&)> shown;
};

// Each case: the form as the user leaves it, the exact file Save writes, what
// Open shows, and the same bytes again after Open and Save.
TEST(ProjectSaveOpen, EdgeCasesWriteAndReadBackByteForByte) {
    const std::vector<SaveOpenCase> cases = {
        {"concrete C30, steel II, 50 mm cover, one load set",
         [](FormTexts& f, TBaseRec&) { f.CStr = 4; },
         FileWithLines({"4", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.CStr, 4);
             EXPECT_EQ(f.fcstr, "15.00");
             EXPECT_EQ(f.ftstr, "1.50");
             EXPECT_EQ(f.fystr, "310.00");
             EXPECT_EQ(f.aasstr, "50.0");
             EXPECT_EQ(r.fc, 15.0);
             EXPECT_EQ(r.ft, 1.5);
             EXPECT_EQ(r.fy, 310.0);
         }},
        {"concrete \"其它\" stores fc and ft",
         [](FormTexts& f, TBaseRec&) {
             f.CStr = 11;
             f.fcstr = "16.5";
             f.ftstr = "1.55";
         },
         FileWithLines({"11 16.50 1.55", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00",
                        "1 1.00 20.00", "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40",
                        "TRUE", "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.fcstr, "16.50");
             EXPECT_EQ(f.ftstr, "1.55");
             EXPECT_EQ(r.fc, 16.5);
             EXPECT_EQ(r.ft, 1.55);
         }},
        {"steel \"其它\" with 300",
         [](FormTexts& f, TBaseRec&) {
             f.SteelStr = 6;
             f.fystr = "300";
         },
         FileWithLines({"2", "6 300.00 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00",
                        "1 1.00 20.00", "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40",
                        "TRUE", "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.SteelStr, 6);
             EXPECT_EQ(f.fystr, "300.00");
             EXPECT_EQ(r.fy, 300.0);
             EXPECT_EQ(r.aas, 0.05);
         }},
        {"moduli 100 and 50 mm, smallest height 300 mm, in metres",
         [](FormTexts& f, TBaseRec&) {
             f.BaseSizeSnapBox = "100";
             f.BaseHSnapBox = "50";
             f.HminEdit = "300";
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.BaseSizeSnapBox, "100");
             EXPECT_EQ(f.BaseHSnapBox, "50");
             EXPECT_EQ(f.HminEdit, "300");
             EXPECT_EQ(r.BaseSizeSnap, 0.1);
             EXPECT_EQ(r.Hmin, 0.3);
         }},
        {"35 mm cover keeps two decimals of a metre",
         [](FormTexts& f, TBaseRec&) { f.aasstr = "35"; },
         FileWithLines({"2", "1 0.04", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.aasstr, "40.0");
             EXPECT_EQ(r.aas, 0.04);
         }},
        {"negative moment keeps its sign, negative force comes back positive",
         [](FormTexts& f, TBaseRec&) {
             f.LoadGrid[0] = {"-1500", "-80.5", "0", "-12", "7"};
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "1500.00 -80.50 0.00 -12.00 7.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             const std::array<std::string, 5> row = {"1500.0", "-80.5", "0.0", "-12.0", "7.0"};
             EXPECT_EQ(f.LoadGrid[0], row);
             EXPECT_EQ(r.Loads[0].F, 1500.0);
             EXPECT_EQ(r.Loads[0].Mx, -80.5);
         }},
        {"hand-entered sizes write FALSE and Open unchecks the box",
         [](FormTexts& f, TBaseRec&) {
             f.AutoSizeChk = false;
             f.BaseStepEdit = "2";
             f.StringGrid2[0] = {"2.4", "2.4", "0.6"};
             f.StringGrid2[1] = {"1.2", "1.2", "0.3"};
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 2 0.40 0.40", "FALSE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50",
                        "STEPS 2.400 2.400 0.600 1.200 1.200 0.300"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_FALSE(f.AutoSizeChk);
             EXPECT_EQ(f.BaseStepEdit, "2");
             EXPECT_EQ(r.BaseStep, 2);
             const std::array<std::string, 3> first = {"2.40", "2.40", "0.60"};
             const std::array<std::string, 3> second = {"1.20", "1.20", "0.30"};
             EXPECT_EQ(f.StringGrid2[0], first);
             EXPECT_EQ(f.StringGrid2[1], second);
             EXPECT_EQ(f.StringGrid2[2], (std::array<std::string, 3>{}));
             EXPECT_EQ(r.H[1], 0.3);
         }},
        {"hand-entered sizes with an empty step table: FALSE alone, as older files",
         [](FormTexts& f, TBaseRec&) { f.AutoSizeChk = false; },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "FALSE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec&) {
             EXPECT_FALSE(f.AutoSizeChk);
             EXPECT_EQ(f.StringGrid2[0], (std::array<std::string, 3>{}));
         }},
        {"sizes in the step table of an automatic design are not kept",
         [](FormTexts& f, TBaseRec&) {
             f.StringGrid2[0] = {"2.4", "2.4", "0.6"};
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec&) {
             EXPECT_EQ(f.StringGrid2[0], (std::array<std::string, 3>{}));
         }},
        {"a step-height range other than 500 / 300 mm",
         [](FormTexts& f, TBaseRec&) {
             f.HsMaxBox = "450";
             f.HsMinBox = "300";
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50",
                        "HSRANGE 450.0 300.0"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.HsMaxBox, "450");
             EXPECT_EQ(f.HsMinBox, "300");
             EXPECT_EQ(r.HsMax, 450);
         }},
        {"the default range is not written",
         [](FormTexts& f, TBaseRec&) {
             f.HsMaxBox = "500.0";
             f.HsMinBox = "3E2";
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec&) {
             EXPECT_EQ(f.HsMaxBox, "500");
             EXPECT_EQ(f.HsMinBox, "300");
         }},
        // The blinding's size, in every edition: a tagged line each where it is not
        // 100 mm, before the step-height range.
        {"blinding 150 mm thick, no overhang, range 450 mm",
         [](FormTexts& f, TBaseRec&) {
             f.BlindingThickEdit = "150";
             f.BlindingOverhangEdit = "0";
             f.HsMaxBox = "450";
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50",
                        "BLINDING-THICKNESS 150", "BLINDING-OVERHANG 0", "HSRANGE 450.0 300.0"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.BlindingThickEdit, "150");
             EXPECT_EQ(f.BlindingOverhangEdit, "0");
             EXPECT_EQ(r.BlindingThickness, 150);
             EXPECT_EQ(r.BlindingOverhang, 0);
         }},
        // The sloped shape: its three lines only for a sloped footing, h1 and the
        // ledge even at their start values; a stepped footing's file is as before
        // whatever the (unused) sloped boxes hold.
        {"sloped, h1 440 mm, no ledge, by hand",
         [](FormTexts& f, TBaseRec&) {
             f.ShapeBox = "1";
             f.SlopeEdgeEdit = "440";
             f.LedgeEdit = "0";
             f.AutoSizeChk = false;
             f.BaseStepEdit = "3"; // a step setting: a sloped footing has one row
             f.StringGrid2[0] = {"3.7", "2.2", "0.95"};
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "FALSE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50", "SHAPE 1",
                        "SLOPE-EDGE 440", "SLOPE-LEDGE 0", "STEPS 3.700 2.200 0.950"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.ShapeBox, "1");
             EXPECT_EQ(f.SlopeEdgeEdit, "440");
             EXPECT_EQ(f.LedgeEdit, "0");
             EXPECT_EQ(r.Shape, FootingShape::Sloped);
             EXPECT_DOUBLE_EQ(r.Slope.EdgeHeight, 0.44);
             EXPECT_DOUBLE_EQ(r.Slope.Ledge, 0);
             EXPECT_EQ(r.BaseStep, 1);
             EXPECT_EQ(f.StringGrid2[0][2], "0.95");
         }},
        {"sloped at the start values", [](FormTexts& f, TBaseRec&) { f.ShapeBox = "1"; },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50", "SHAPE 1",
                        "SLOPE-EDGE 300", "SLOPE-LEDGE 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.ShapeBox, "1");
             EXPECT_DOUBLE_EQ(r.Slope.EdgeHeight, 0.3);
             EXPECT_DOUBLE_EQ(r.Slope.Ledge, 0.05);
         }},
        {"stepped, the sloped boxes changed",
         [](FormTexts& f, TBaseRec&) {
             f.SlopeEdgeEdit = "440";
             f.LedgeEdit = "0";
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.ShapeBox, "0");
             EXPECT_EQ(f.SlopeEdgeEdit, "300");
             EXPECT_EQ(r.Shape, FootingShape::Stepped);
         }},
        {"the default blinding is not written",
         [](FormTexts& f, TBaseRec&) {
             f.BlindingThickEdit = "100";
             f.BlindingOverhangEdit = "0100";
         },
         FileWithLines({"2", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.BlindingThickEdit, "100");
             EXPECT_EQ(f.BlindingOverhangEdit, "100");
             EXPECT_EQ(r.BlindingOverhang, 100);
         }},
    };
    for (const SaveOpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        FormTexts form;
        TBaseRec rec;
        c.input(form, rec);
        ExpectSaveOpenSave(form, rec, c.file, c.shown);
    }
}

// A GB 50007-2011 project: the GBJ 7-89 lines with positions in the GB lists,
// then the edition line; Open shows the edition, its table strengths and the
// factor, and saves the same bytes again.
TEST(ProjectSaveOpen, Gb50007ProjectAddsTheEditionLine) {
    struct Case {
        const char* what;
        std::function<void(FormTexts&)> input;
        QByteArray file;
        std::function<void(const FormTexts&, const TBaseRec&)> shown;
    };
    const std::vector<Case> cases = {
        {"C20, HRB335, soil 其他, factor 1.35",
         [](FormTexts& f) {
             f.CStr = 0;
             f.SteelStr = 1;
         },
         FileWithLines({"0", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50",
                        "GB50007-2011 1.35"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.CodeBox, CodeEdition::Gb50007_2011);
             EXPECT_EQ(r.Code, CodeEdition::Gb50007_2011);
             EXPECT_EQ(f.LoadFactorEdit, "1.35");
             EXPECT_EQ(r.LoadFactor, 1.35);
             EXPECT_EQ(f.fcstr, "9.60");
             EXPECT_EQ(f.ftstr, "1.10");
             EXPECT_EQ(f.fystr, "300.00");
         }},
        {"free concrete at 9, free steel at 4, factor 1.2",
         [](FormTexts& f) {
             f.CStr = 9;
             f.fcstr = "13.4";
             f.ftstr = "1.35";
             f.SteelStr = 4;
             f.fystr = "330";
             f.SoilBox = 8;
             f.LoadFactorEdit = "1.2";
         },
         FileWithLines({"9 13.40 1.35", "4 330.00 0.05", "8 150.00 0.00 1.00 18.00 18.00 1.00",
                        "1 1.00 20.00", "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40",
                        "TRUE", "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50",
                        "GB50007-2011 1.20"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.CStr, 9);
             EXPECT_EQ(f.SteelStr, 4);
             EXPECT_EQ(f.SoilBox, 8);
             EXPECT_EQ(f.LoadFactorEdit, "1.20");
             EXPECT_EQ(r.ft, 1.35);
             EXPECT_EQ(r.fy, 330.0);
         }},
        // The column's grade and a base without blinding: a line each, after the
        // edition line, only because they differ from the start values.
        {"column C40, no blinding",
         [](FormTexts& f) {
             f.CStr = 0;
             f.SteelStr = 1;
             f.ColumnGradeBox = "C40";
             f.BlindingChk = "0";
         },
         FileWithLines({"0", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50",
                        "GB50007-2011 1.35", "COLUMN-GRADE 40", "BLINDING 0"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.ColumnGradeBox, "C40");
             EXPECT_EQ(r.ColumnGrade, 40);
             EXPECT_EQ(f.BlindingChk, "0");
             EXPECT_EQ(r.Blinding, 0);
         }},
        {"blinding overhang 300 mm after the edition's tagged lines",
         [](FormTexts& f) {
             f.CStr = 0;
             f.SteelStr = 1;
             f.ColumnGradeBox = "C40";
             f.BlindingOverhangEdit = "300";
         },
         FileWithLines({"0", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50",
                        "GB50007-2011 1.35", "COLUMN-GRADE 40", "BLINDING-OVERHANG 300"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.BlindingOverhangEdit, "300");
             EXPECT_EQ(r.BlindingOverhang, 300);
             EXPECT_EQ(r.BlindingThickness, 100);
         }},
        {"column of the footing's grade, blinding: no further line",
         [](FormTexts& f) {
             f.CStr = 0;
             f.SteelStr = 1;
             f.ColumnGradeBox = "同基础";
         },
         FileWithLines({"0", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "2000.00 100.00 100.00 22.00 -34.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50",
                        "GB50007-2011 1.35"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.ColumnGradeBox, "同基础");
             EXPECT_EQ(r.ColumnGrade, 0);
             EXPECT_EQ(f.BlindingChk, "1");
             EXPECT_EQ(r.Blinding, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormTexts form;
        form.CodeBox = CodeEdition::Gb50007_2011;
        c.input(form);
        TBaseRec rec;
        ExpectSaveOpenSave(form, rec, c.file, c.shown);
    }
}

// Tagged lines that are no project data: an unknown tag, a repeated one, a grade
// the list has not.
TEST(ProjectOpen, TaggedLinesThatAreDamage) {
    const std::vector<const char*> head = {"0",
                                           "1 0.05",
                                           "11 150.00 0.00 1.00 18.00 18.00 1.00",
                                           "1 1.00 20.00",
                                           "2000.00 100.00 100.00 22.00 -34.00",
                                           "1.00 1 0.40 0.40",
                                           "TRUE",
                                           "0.100 0.050 0.30 1.00 1.20",
                                           "12 250 150 0.15 1.00 50",
                                           "GB50007-2011 1.35"};
    const auto file = [](const std::vector<const char*>& lines) {
        QByteArray out = kHeaderGb + "\r\n" + kDefaultNameGb + "\r\n";
        for (const char* l : lines)
            out += QByteArray(l) + "\r\n";
        return out;
    };
    for (const std::vector<const char*>& tail :
         {std::vector<const char*>{"COLUMN-GRADE 30", "COLUMN-GRADE 35"},
          std::vector<const char*>{"PILES 4"}, std::vector<const char*>{"BLINDING 0 1"},
          std::vector<const char*>{"BLINDING-THICKNESS 12.5"},
          std::vector<const char*>{"BLINDING-OVERHANG 100", "BLINDING-OVERHANG 200"},
          std::vector<const char*>{"SLOPE-EDGE 440.5"},
          std::vector<const char*>{"SHAPE 1", "SHAPE 1"}}) {
        std::vector<const char*> lines = head;
        lines.insert(lines.end(), tail.begin(), tail.end());
        const ProjectReadResult r = DecodeProject(file(lines));
        EXPECT_NE(r.outcome, ProjectOutcome::Loaded) << tail.back();
        EXPECT_EQ(r.line, 12 + static_cast<int>(tail.size())) << r.message;
    }
    // Whole numbers the form would refuse: no C15 in the GB 50010-2010 list, a
    // blinding of no thickness or a metre thick, an overhang below the base, a
    // third shape, a sloped edge of no height, a negative ledge.
    for (const char* tail :
         {"COLUMN-GRADE 15", "BLINDING-THICKNESS 0", "BLINDING-THICKNESS 1000",
          "BLINDING-OVERHANG -50", "SHAPE 2", "SLOPE-EDGE 0", "SLOPE-LEDGE -10"}) {
        std::vector<const char*> lines = head;
        lines.push_back(tail);
        TBaseRec rec;
        EXPECT_THROW(ApplyProject(Loaded(file(lines)), rec, FormTexts{}), ProjectFileError) << tail;
    }
}

// A GBJ 7-89 project is written as before whatever the (disabled) factor shows,
// and opening one after a GB 50007-2011 project puts the form back to GBJ 7-89.
TEST(ProjectSaveOpen, Gbj7_89ProjectIgnoresTheFactor) {
    FormTexts form;
    form.LoadFactorEdit = "abc";
    TBaseRec rec;
    EXPECT_EQ(SaveBytes(form, rec), Fixture("defaults.FDN"));

    FormTexts gb;
    gb.CodeBox = CodeEdition::Gb50007_2011;
    gb.CStr = 0;
    gb.LoadFactorEdit = "1.50";
    TBaseRec opened;
    const FormTexts shown = ApplyProject(Loaded(Fixture("defaults.FDN")), opened, gb);
    EXPECT_EQ(shown.CodeBox, CodeEdition::Gbj7_89);
    EXPECT_EQ(opened.Code, CodeEdition::Gbj7_89);
    EXPECT_EQ(shown.CStr, 2);
    EXPECT_EQ(shown.LoadFactorEdit, "1.35");
}

TEST(ProjectSaveOpen, LoadFactorOutOfRangeStopsSave) {
    for (const char* text : {"abc", "0.99", "2.01", ""}) {
        SCOPED_TRACE(text);
        FormTexts form;
        form.CodeBox = CodeEdition::Gb50007_2011;
        form.CStr = 0;
        form.LoadFactorEdit = text;
        TBaseRec rec;
        try {
            SaveBytes(form, rec);
            ADD_FAILURE() << "saved";
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find("荷载分项系数"), std::string::npos) << e.what();
        }
    }
}

TEST(ProjectSaveOpen, FreshFormSavesWhatItShows) {
    // Save captures the form first, so a fresh run writes the form's defaults.
    TBaseRec rec;
    EXPECT_EQ(SaveBytes(FormTexts{}, rec), Fixture("defaults.FDN"));
}

TEST(ProjectSaveOpen, NonNumberStopsSaveAndKeepsTheRecord) {
    FormTexts form;
    form.LoadGrid[0][2] = "1.5.0";
    TBaseRec rec;
    rec.fk = 123;
    EXPECT_THROW(SaveBytes(form, rec), InputError);
    EXPECT_EQ(rec.fk, 123);

    form = FormTexts{};
    form.SteelStr = 6;
    form.fystr = "abc";
    EXPECT_THROW(SaveBytes(form, rec), InputError);
    EXPECT_EQ(rec.fk, 123);
}

TEST(ProjectSaveOpen, SixLoadSetsRoundTrip) {
    const QByteArray file = Fixture("six_loads.FDN");
    TBaseRec rec;
    const FormTexts shown = ApplyProject(Loaded(file), rec, FormTexts{});
    EXPECT_EQ(shown.BaseNameEdit, "综合楼 J-3");
    EXPECT_EQ(static_cast<int>(rec.Loads.size()), 6);
    EXPECT_EQ(shown.LoadGrid[1][0], "2500.5");
    EXPECT_EQ(shown.LoadGrid[2][2], "-250.25");
    EXPECT_EQ(rec.Loads[2].My, -250.25);
    EXPECT_EQ(shown.LoadGrid[5][1], "150.0");
    EXPECT_EQ(shown.SoilBox, 7);
    EXPECT_EQ(shown.netabEdit, "0.30");
    EXPECT_EQ(shown.BaseSizeSnapBox, "10");
    EXPECT_EQ(shown.BaseHSnapBox, "100");
    EXPECT_EQ(shown.HminEdit, "350");
    EXPECT_FALSE(shown.AutoSizeChk);
    EXPECT_EQ(shown.sPrecisionBox, "10");
    TBaseRec again = rec;
    EXPECT_EQ(SaveBytes(shown, again), file);
}

// The step table belongs to the footing and is emptied by a file without
// sizes; the step-height range and load rows after the count are the caller's.
TEST(ProjectOpen, KeepsWhatTheFileDoesNotHold) {
    FormTexts before;
    before.HsMaxBox = "450";
    before.HsMinBox = "120";
    before.StringGrid2[0] = {"3.1", "2.9", "0.7"};
    before.LoadGrid[1] = {"999", "1", "2", "3", "4"};
    TBaseRec rec;
    rec.HsMax = 450;
    rec.Bx[0] = 3.1;
    rec.p = 171.5;
    const FormTexts after = ApplyProject(Loaded(Fixture("defaults.FDN")), rec, before);
    EXPECT_EQ(after.HsMaxBox, "450");
    EXPECT_EQ(after.HsMinBox, "120");
    EXPECT_EQ(after.StringGrid2, FormTexts{}.StringGrid2);
    EXPECT_EQ(after.LoadGrid[1], before.LoadGrid[1]);
    EXPECT_EQ(rec.HsMax, 450);
    EXPECT_EQ(rec.Bx[0], 3.1);
    EXPECT_EQ(rec.p, 171.5);
}

// Open shows the form's usual decimals, or more when the file's value needs
// them, so that Open followed by Save or Calculate keeps the engineer's numbers.
TEST(ProjectOpen, ShowsEveryDecimalTheValueNeeds) {
    struct Row {
        int line;
        const char* text;
        std::function<std::string(const FormTexts&)> field;
        const char* shown;
    };
    const std::vector<Row> rows = {
        {7, "2000.25 100.00 100.00 22.00 -34.00", [](auto& f) { return f.LoadGrid[0][0]; },
         "2000.25"},
        {7, "2000.20 100.00 100.00 22.00 -34.00", [](auto& f) { return f.LoadGrid[0][0]; },
         "2000.2"},
        {7, "2000.250 100.00 100.00 22.00 -34.00", [](auto& f) { return f.LoadGrid[0][0]; },
         "2000.25"},
        {7, "2000 100.00 100.00 22.00 -34.00", [](auto& f) { return f.LoadGrid[0][0]; }, "2000.0"},
        {5, "11 150.25 0.00 1.00 18.00 18.00 1.00", [](auto& f) { return f.fkEdit; }, "150.25"},
        {5, "11 1.5E2 0.00 1.00 18.00 18.00 1.00", [](auto& f) { return f.fkEdit; }, "150.0"},
        {5, "11 150.00 0.125 1.00 18.00 18.00 1.00", [](auto& f) { return f.netabEdit; }, "0.125"},
        {4, "1 0.0525", [](auto& f) { return f.aasstr; }, "52.5"},
        {4, "1 0.05", [](auto& f) { return f.aasstr; }, "50.0"},
        {8, "1.00 1 0.455 0.40", [](auto& f) { return f.BcEdit; }, "0.455"},
        {8, "1.35 1 0.40 0.40", [](auto& f) { return f.BxdivByEdit; }, "1.35"},
        // Whole millimetres, a half to the even neighbour (62.5 and 187.5 are exact).
        {10, "0.100 0.050 0.0625 1.00 1.20", [](auto& f) { return f.HminEdit; }, "62"},
        {10, "0.100 0.050 0.1875 1.00 1.20", [](auto& f) { return f.HminEdit; }, "188"},
        {10, "0.0005 0.050 0.30 1.00 1.20", [](auto& f) { return f.BaseSizeSnapBox; }, "0"},
        {11, "12 250 150 0.125 1.00 50", [](auto& f) { return f.rhominEdit; }, "0.125"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        TBaseRec rec;
        const FormTexts shown =
            ApplyProject(Loaded(DefaultsWith(row.line, row.text)), rec, FormTexts{});
        EXPECT_EQ(row.field(shown), row.shown);
    }
    // The two-decimal values come back unchanged through Open and Save.
    const QByteArray file = DefaultsWith(7, "2000.25 100.05 -99.95 22.01 -34.99");
    TBaseRec rec;
    const FormTexts shown = ApplyProject(Loaded(file), rec, FormTexts{});
    EXPECT_EQ(SaveBytes(shown, rec), file);
}

TEST(ProjectOpen, StrengthBoxesShowTheChosenGradeAndType) {
    struct Row {
        const char* line3;
        const char* line4;
        const char* fc;
        const char* ft;
        const char* fy;
    };
    const std::vector<Row> rows = {
        {"0", "0 0.05", "5.00", "0.65", "210.00"},
        {"5", "4 0.05", "17.50", "1.65", "340.00"},
        {"10 99.00 9.00", "5 0.05", "26.50", "2.20", "360.00"}, // stray values ignored
        {"11 14.30 1.43", "6 360.125 0.05", "14.30", "1.43", "360.125"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line3);
        QByteArray file = DefaultsWith(3, row.line3);
        file.replace("\r\n1 0.05\r\n", QByteArray("\r\n") + row.line4 + "\r\n");
        TBaseRec rec;
        rec.fc = rec.ft = rec.fy = 1; // stale values from an earlier choice
        const FormTexts shown = ApplyProject(Loaded(file), rec, FormTexts{});
        EXPECT_EQ(shown.fcstr, row.fc);
        EXPECT_EQ(shown.ftstr, row.ft);
        EXPECT_EQ(shown.fystr, row.fy);
        double v = 0;
        ASSERT_TRUE(ParseReal(row.fc, v));
        EXPECT_EQ(rec.fc, v);
        ASSERT_TRUE(ParseReal(row.ft, v));
        EXPECT_EQ(rec.ft, v);
        ASSERT_TRUE(ParseReal(row.fy, v));
        EXPECT_EQ(rec.fy, v);
    }
}

TEST(ProjectOpen, SizingModeIsOnlyExactlyTrue) {
    for (const char* line : {"FALSE", "true", "TRUE ", "", "1"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Loaded(DefaultsWith(9, line)).autoSize);
    }
    EXPECT_TRUE(Loaded(DefaultsWith(9, "TRUE")).autoSize);
}

TEST(ProjectOpen, OtherFirstLineIsNotAProjectFile) {
    const QByteArray body = DefaultsWith(3, "2").mid(kHeaderGb.size());
    const std::vector<QByteArray> firsts = {
        "",
        QByteArray("钢筋混凝土VarimoV1.00版数据文件"), // the header in UTF-8
        kHeaderGb + " ",
        "\xB8\xD6\xBD\xEE\xBB\xEC\xC4\xFD\xCD\xC1VarimoV2."
        "00\xB0\xE6\xCA\xFD\xBE\xDD\xCE\xC4\xBC\xFE",
        "[Desktop Entry]",
    };
    for (const QByteArray& first : firsts) {
        SCOPED_TRACE(first.toStdString());
        const ProjectReadResult r = DecodeProject(first + body);
        EXPECT_EQ(r.outcome, ProjectOutcome::NotProjectFile);
        EXPECT_EQ(r.message, "不是Varimo数据文件（第一行不是“钢筋混凝土VarimoV1.00版数据文件”），"
                             "未打开。");
    }
    EXPECT_EQ(DecodeProject(QByteArray()).outcome, ProjectOutcome::NotProjectFile);
}

TEST(ProjectName, Gb2312PunctuationRoundTrips) {
    // An input method types U+2014 and U+00B7; GB2312 holds them as A1AA, A1A4.
    ProjectData p = Loaded(Fixture("defaults.FDN"));
    p.BaseName = "仓库——J·7";
    const QByteArray bytes = EncodeProject(p);
    EXPECT_TRUE(bytes.contains("\xB2\xD6\xBF\xE2\xA1\xAA\xA1\xAAJ\xA1\xA4"
                               "7\r\n"));
    EXPECT_EQ(Loaded(bytes).BaseName, p.BaseName);
}

TEST(ProjectName, WhatGb2312CannotHoldStopsSaveNamingTheCharacter) {
    struct Row {
        const char* name;
        const char* named;
    };
    const std::vector<Row> rows = {
        {"J-1 😀", "U+1F600"},  {"丂J-9", "U+4E02"}, // GBK, not GB2312
        {"J-1\x01", "U+0001"}, {"J\n2", "U+000A"},
        {"€5", "U+20AC"},      {"\xEE\x80\x80", "U+E000"}, // private use
    };
    ProjectData p = Loaded(Fixture("defaults.FDN"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.named);
        p.BaseName = row.name;
        try {
            EncodeProject(p);
            ADD_FAILURE() << "encoded";
        } catch (const ProjectFileError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("基础编号"), std::string::npos) << m;
            EXPECT_NE(m.find(row.named), std::string::npos) << m;
            EXPECT_NE(m.find("GB2312"), std::string::npos) << m;
        }
    }
}

TEST(ProjectName, GbkOnlyCharacterIsReadButNotWritten) {
    const ProjectData p = Loaded(Fixture("gbk_name.FDN"));
    EXPECT_EQ(p.BaseName, "丂J-9");
    EXPECT_EQ(p.concretePosition, 4);
    EXPECT_THROW(EncodeProject(p), ProjectFileError);
}

TEST(ProjectWriter, RefusesWhatItCouldNotReadBack) {
    const ProjectData good = Loaded(Fixture("defaults.FDN"));
    const std::vector<std::pair<const char*, std::function<void(ProjectData&)>>> rows = {
        {"荷载组数", [](ProjectData& p) { p[&FormTexts::LoadNumEdit].value = 0; }},
        {"荷载组数", [](ProjectData& p) { p[&FormTexts::LoadNumEdit].value = 7; }},
        {"基础阶数", [](ProjectData& p) { p[&FormTexts::BaseStepEdit].value = 7; }},
        {"砼强度等级", [](ProjectData& p) { p.concretePosition = -1; }},
        {"钢筋种类", [](ProjectData& p) { p.steelPosition = 7; }},
        {"基底下土类", [](ProjectData& p) { p.soilPosition = 12; }},
        {"地基承载力标准值fk", [](ProjectData& p) { p[&FormTexts::fkEdit].value = 2e9; }},
        {"荷载Mxi", [](ProjectData& p) { p.loads[0].Mx.value = std::nan(""); }},
    };
    for (const auto& [named, damage] : rows) {
        SCOPED_TRACE(named);
        ProjectData p = good;
        damage(p);
        try {
            EncodeProject(p);
            ADD_FAILURE() << "encoded";
        } catch (const ProjectFileError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
        TBaseRec rec;
        rec.fk = 77;
        EXPECT_THROW(ApplyProject(p, rec, FormTexts{}), ProjectFileError);
        EXPECT_EQ(rec.fk, 77);
    }
}

} // namespace

// The page "地基土层": its lines after the others, only where it holds something;
// layer 1 written with page 1's γ, fak and ηd and shown from there on Open.
TEST(ProjectSaveOpen, SoilLayersRoundTrip) {
    const QByteArray head[] = {"0",
                               "1 0.05",
                               "11 150.00 0.00 1.00 18.00 18.00 1.00",
                               "1 1.00 20.00",
                               "2000.00 100.00 100.00 22.00 -34.00",
                               "1.00 1 0.40 0.40",
                               "TRUE",
                               "0.100 0.050 0.30 1.00 1.20",
                               "12 250 150 0.15 1.00 50",
                               "GB50007-2011 1.35"};
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 0;
    form.SteelStr = 1;
    form.Soil.WaterDepthEdit = "2.5";
    form.Soil.AllowableSettlementEdit = "50";
    form.Soil.QuasiPermanentEdit = "0.8";
    form.Soil.SoilLayerGrid[0] = {"粉土", "1.2", "", "7.5", "", ""};
    form.Soil.SoilLayerGrid[1] = {" clay 2 ", "3", "19", "2.5", "90", "1"};
    form.Soil.SoilLayerGrid[2] = {"", "10.125", "20.5", "15", "220", "1.6"};
    QByteArray file = kHeaderGb + "\r\n" + kDefaultNameGb + "\r\n";
    for (const QByteArray& l : head)
        file += l + "\r\n";
    file += "SOILWATER 2.500\r\nSOILLIMIT 50.00\r\nSOILRATIO 0.800\r\n"
            "SOILLAYER 1.200 18.00 7.50 150.00 1.00 \xB7\xDB\xCD\xC1\r\n"
            "SOILLAYER 3.000 19.00 2.50 90.00 1.00 clay 2\r\n"
            "SOILLAYER 10.125 20.50 15.00 220.00 1.60\r\n";
    TBaseRec rec;
    ExpectSaveOpenSave(form, rec, file, [](const FormTexts& f, const TBaseRec& r) {
        EXPECT_EQ(f.Soil.WaterDepthEdit, "2.50");
        EXPECT_EQ(f.Soil.AllowableSettlementEdit, "50.0");
        EXPECT_EQ(f.Soil.QuasiPermanentEdit, "0.80");
        using Row = std::array<std::string, 6>;
        EXPECT_EQ(f.Soil.SoilLayerGrid[0], (Row{"粉土", "1.20", "", "7.5", "", ""}));
        EXPECT_EQ(f.Soil.SoilLayerGrid[1], (Row{"clay 2", "3.00", "19.0", "2.5", "90.0", "1.00"}));
        EXPECT_EQ(f.Soil.SoilLayerGrid[2], (Row{"", "10.125", "20.5", "15.0", "220.0", "1.60"}));
        EXPECT_EQ(f.Soil.SoilLayerGrid[3], Row{});
        ASSERT_EQ(r.Soil.layers.size(), 3u);
        EXPECT_EQ(r.Soil.layers[0].fak, 150.0); // page 1's
        EXPECT_EQ(r.Soil.layers[2].thickness, 10.125);
        EXPECT_EQ(r.Soil.waterDepth, 2.5);
        EXPECT_EQ(r.Soil.allowableSettlement, 50.0);
        EXPECT_EQ(r.Soil.quasiPermanentRatio, 0.8);
    });

    // A file without the lines opens with an empty page, whatever was shown before.
    TBaseRec opened = rec;
    const FormTexts shown = ApplyProject(Loaded(Fixture("defaults.FDN")), opened, form);
    EXPECT_EQ(shown.Soil, SoilTexts{});
    EXPECT_TRUE(opened.Soil.layers.empty());
    EXPECT_FALSE(opened.Soil.waterDepth);
}

// Lines of the page that are no project data: the line is named.
TEST(ProjectOpen, SoilLinesThatAreDamage) {
    const QByteArray defaults = Fixture("defaults.FDN");
    const int last = static_cast<int>(defaults.count("\r\n"));
    const struct {
        QByteArray tail;
        int badLine; // after the last line of the defaults
    } cases[] = {
        {"SOILWATER 1\r\nSOILWATER 2\r\n", 2},
        {"SOILLIMIT\r\n", 1},
        {"SOILRATIO 0.8 0.9\r\n", 1},
        {"SOILLAYER 1 18 x 150 1\r\n", 1},
        {"SOILLAYER 1 18 5 150\r\n", 1},
        {"SOILLAYER 1 18 5 150 1 \x01name\r\n", 1},
        {QByteArray("SOILLAYER 1 18 5 150 1\r\n").repeated(11), 11},
    };
    for (const auto& c : cases) {
        const ProjectReadResult r = DecodeProject(defaults + c.tail);
        EXPECT_NE(r.outcome, ProjectOutcome::Loaded) << c.tail.constData();
        EXPECT_EQ(r.line, last + c.badLine) << r.message;
    }
}

// A GB 55003-2021 project: the edition line without a factor, a line for each
// combination factor that is not its default and one for each load case given;
// the load-set lines hold one set of zeros (the format has one to six).
TEST(ProjectSaveOpen, Gb55003ProjectKeepsCasesAndFactors) {
    struct Case {
        const char* what;
        std::function<void(FormTexts&)> input;
        QByteArray file;
        std::function<void(const FormTexts&, const TBaseRec&)> shown;
    };
    const std::vector<Case> cases = {
        {"D and L, default factors", [](FormTexts&) {},
         FileWithLines({"1", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
                        "0.00 0.00 0.00 0.00 0.00", "1.00 1 0.40 0.40", "TRUE",
                        "0.100 0.050 0.30 1.00 1.20", "12 250 150 0.15 1.00 50", "GB55003-2021",
                        "CASE-D 1200.00 60.00 -90.00 15.00 9.00",
                        "CASE-L 400.00 0.00 30.25 0.00 0.00"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.CodeBox, CodeEdition::Gb55003_2021);
             EXPECT_EQ(r.Code, CodeEdition::Gb55003_2021);
             EXPECT_EQ(f.CaseGrid[0],
                       (std::array<std::string, 5>{"1200.0", "60.0", "-90.0", "15.0", "9.0"}));
             EXPECT_EQ(f.CaseGrid[1][2], "30.25");
             EXPECT_EQ(f.CaseGrid[2], (std::array<std::string, 5>{}));
             ASSERT_TRUE(r.Cases[LoadCaseId::L]);
             EXPECT_EQ(r.Cases[LoadCaseId::L]->My, 30.25);
             EXPECT_FALSE(r.Cases[LoadCaseId::Wx]);
             EXPECT_EQ(f.CaseGammaGEdit, "1.3");
             EXPECT_EQ(f.ZetaAEdit, "1.0");
             EXPECT_EQ(f.fystr, "360.00"); // HRB400 at position 1
         }},
        {"wind and earthquake that lift, γL 1.1, ζa 1.3",
         [](FormTexts& f) {
             f.CaseGrid[2] = {"-35", "150", "", "25", ""};
             f.CaseGrid[5] = {"0", "0", "220.5", "0", "40"};
             f.CaseGammaLEdit = "1.10";
             f.ZetaAEdit = "1.3";
         },
         FileWithLines(
             {"1", "1 0.05", "11 150.00 0.00 1.00 18.00 18.00 1.00", "1 1.00 20.00",
              "0.00 0.00 0.00 0.00 0.00", "1.00 1 0.40 0.40", "TRUE", "0.100 0.050 0.30 1.00 1.20",
              "12 250 150 0.15 1.00 50", "GB55003-2021", "GAMMA-L 1.10", "ZETA-A 1.30",
              "CASE-D 1200.00 60.00 -90.00 15.00 9.00", "CASE-L 400.00 0.00 30.25 0.00 0.00",
              "CASE-WX -35.00 150.00 0.00 25.00 0.00", "CASE-EY 0.00 0.00 220.50 0.00 40.00"}),
         [](const FormTexts& f, const TBaseRec& r) {
             EXPECT_EQ(f.CaseGammaLEdit, "1.1");
             EXPECT_EQ(f.ZetaAEdit, "1.3");
             EXPECT_EQ(r.Cases.factors.gammaL, 1.1);
             EXPECT_EQ(r.Cases.factors.zetaA, 1.3);
             EXPECT_EQ(r.Cases.factors.gammaEh, 1.4);
             ASSERT_TRUE(r.Cases[LoadCaseId::Wx] && r.Cases[LoadCaseId::Ey]);
             EXPECT_EQ(r.Cases[LoadCaseId::Wx]->F, -35); // the sign stays
             EXPECT_EQ(f.CaseGrid[5][2], "220.5");
             EXPECT_FALSE(r.Cases[LoadCaseId::Wy]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormTexts form;
        form.CodeBox = CodeEdition::Gb55003_2021;
        form.CStr = 1;
        form.SteelStr = 1;
        form.CaseGrid[0] = {"1200", "60", "-90", "15", "9"};
        form.CaseGrid[1] = {"400", "", "30.25", "", ""};
        c.input(form);
        TBaseRec rec;
        ExpectSaveOpenSave(form, rec, c.file, c.shown);
    }
}

// Opening a file of another edition empties the case page and puts the factors
// back to their defaults; the other editions' files hold no case lines.
TEST(ProjectOpen, CasesBelongToTheEditionThatCombines) {
    FormTexts shown;
    shown.CaseGrid[0] = {"1", "2", "3", "4", "5"};
    shown.ZetaAEdit = "1.5";
    TBaseRec rec;
    rec.Cases.cases[0] = LoadSet{1};
    rec.Cases.factors.zetaA = 1.5;
    const FormTexts opened = ApplyProject(Loaded(Fixture("defaults.FDN")), rec, shown);
    EXPECT_EQ(opened.CaseGrid, FormTexts{}.CaseGrid);
    EXPECT_EQ(opened.ZetaAEdit, "1.0");
    EXPECT_FALSE(rec.Cases[LoadCaseId::D]);
    EXPECT_EQ(rec.Cases.factors.zetaA, 1.0);

    const std::vector<const char*> head = {"1",
                                           "1 0.05",
                                           "11 150.00 0.00 1.00 18.00 18.00 1.00",
                                           "1 1.00 20.00",
                                           "0.00 0.00 0.00 0.00 0.00",
                                           "1.00 1 0.40 0.40",
                                           "TRUE",
                                           "0.100 0.050 0.30 1.00 1.20",
                                           "12 250 150 0.15 1.00 50"};
    const auto file = [&](std::initializer_list<const char*> tail) {
        QByteArray out = kHeaderGb + "\r\n" + kDefaultNameGb + "\r\n";
        for (const char* l : head)
            out += QByteArray(l) + "\r\n";
        for (const char* l : tail)
            out += QByteArray(l) + "\r\n";
        return out;
    };
    // Damage, at the line named: a case in a GB 50007-2011 file, a case given
    // twice, a value missing or one too many.
    const struct {
        std::initializer_list<const char*> tail;
        int line;
    } damaged[] = {
        {{"GB50007-2011 1.35", "CASE-D 1 2 3 4 5"}, 13},
        {{"GB55003-2021", "CASE-L 1 2 3 4 5", "CASE-L 1 2 3 4 5"}, 14},
        {{"GB55003-2021", "CASE-EX 1 2 3 4"}, 13},
        {{"GB55003-2021", "CASE-EX 1 2 3 4 5 6"}, 13},
        {{"GB55003-2021", "ZETA-A 1.3 1"}, 13},
    };
    for (const auto& d : damaged) {
        const ProjectReadResult r = DecodeProject(file(d.tail));
        EXPECT_EQ(r.outcome, ProjectOutcome::Error) << *(d.tail.end() - 1);
        EXPECT_EQ(r.line, d.line) << r.message;
    }
    // A factor the form would refuse stops the Open.
    TBaseRec refused;
    EXPECT_THROW(ApplyProject(Loaded(file({"GB55003-2021", "ZETA-A 2.00"})), refused, FormTexts{}),
                 ProjectFileError);
}
