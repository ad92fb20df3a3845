// The JSON line of a design whose edition forms the combinations: the load cases
// given and every combination with its kind and formula; none for the others.
#include "calc/footing_design.h"
#include "cli/design_json.h"
#include "cli/project_design.h"
#include "model/form_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string jsonOf(TBaseRec rec) {
    ProjectDesign project;
    project.ok = true;
    project.design = DesignFooting(rec, true);
    return DesignJsonLine({"J.FDN", 0}, project, "J-1");
}

TBaseRec captured() {
    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 2;     // C30
    form.SteelStr = 2; // HRB400
    TBaseRec rec;
    CaptureForm(form, rec);
    return rec;
}

} // namespace

TEST(DesignJson, CasesAndCombinationsWhereTheEditionFormsThem) {
    TBaseRec rec = captured();
    rec.Code = CodeEdition::Gb55003_2021;
    rec.SteelType = 2;
    rec.Loads.clear();
    rec.Cases[LoadCaseId::D] = LoadSet{1000, 0, 40, 0, 0};
    rec.Cases[LoadCaseId::L] = LoadSet{300, 0, 10, 0, 0};
    rec.Cases[LoadCaseId::Ex] = LoadSet{0, 0, 100, 20, 0};
    const std::string line = jsonOf(rec);
    EXPECT_NE(line.find(R"("code":"GB55003-2021","LoadFactor":1,)"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("cases":[{"case":"D","F":1000,"Mx":0,"My":40,"Qx":0,"Qy":0},)"
                        R"({"case":"L","F":300,"Mx":0,"My":10,"Qx":0,"Qy":0},)"
                        R"({"case":"Ex","F":0,"Mx":0,"My":100,"Qx":20,"Qy":0}],)"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find(R"("combinations":[{"kind":"standard","formula":"D+L","F":1300,)"),
              std::string::npos)
        << line;
    for (const char* expected :
         {R"({"kind":"basic","formula":"1.3D+1.5L","F":1750,)",
          R"({"kind":"quasi-permanent","formula":"D+0.5L","F":1150,)",
          R"({"kind":"seismic-bearing","formula":"D+0.5L-Ex","F":1150,"Mx":0,"My":-55,)",
          R"({"kind":"seismic-strength","formula":"1.3(D+0.5L)+1.4Ex","F":1495,)"})
        EXPECT_NE(line.find(expected), std::string::npos) << expected << "\n" << line;
    // Each check names the combination that governs it: p the largest standard one,
    // the seismic edge pressure the earthquake adding to the dead load's moment.
    for (const auto& [id, combination] :
         {std::pair{"bearing-mean", R"("combination":"D+L")"},
          std::pair{"seismic-bearing-edge", R"("combination":"D+0.5L+Ex")"},
          std::pair{"punching-x-1", R"("combination":"1.3D+1.5L")"}}) {
        const std::size_t at = line.find(std::string(R"("id":")") + id + '"');
        ASSERT_NE(at, std::string::npos) << id;
        EXPECT_NE(line.substr(at, line.find('}', at) - at).find(combination), std::string::npos)
            << id << "\n"
            << line;
    }

    TBaseRec entered = captured();
    entered.Loads = {{1300, 0, 50, 0, 0}};
    const std::string old = jsonOf(entered);
    EXPECT_EQ(old.find("\"cases\""), std::string::npos);
    EXPECT_EQ(old.find("\"combinations\""), std::string::npos);
}

// Every line names the footing's shape; a sloped one adds its edge height and
// its top platform (the column widened by the ledge on both sides), m.
TEST(DesignJson, ShapeAndTheSlopedTop) {
    TBaseRec stepped = captured();
    stepped.Loads = {{1300, 0, 50, 0, 0}};
    const std::string a = jsonOf(stepped);
    EXPECT_NE(a.find(R"("shape":"stepped","BarsX")"), std::string::npos) << a;
    EXPECT_EQ(a.find("\"h1\""), std::string::npos) << a;
    EXPECT_EQ(a.find("\"platform\""), std::string::npos) << a;

    TBaseRec sloped = stepped;
    sloped.Shape = FootingShape::Sloped;
    sloped.Slope = {0.35, 0.05};
    sloped.Bc = 0.5;
    sloped.Hc = 0.4;
    const std::string b = jsonOf(sloped);
    EXPECT_NE(b.find(R"("BaseStep":1,)"), std::string::npos) << b;
    EXPECT_NE(b.find(R"("shape":"sloped","h1":0.35,"platform":[0.6,0.5],"BarsX")"),
              std::string::npos)
        << b;
}
