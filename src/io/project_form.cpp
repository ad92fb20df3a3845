#include "project_form.h"

#include "model/materials.h"
#include "model/number_text.h"
#include "model/whole_number.h"
#include "project_error.h"
#include "project_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// `w` with `decimals` decimals, or with more, up to `exact`, when fewer would
// show a different number (2000.25 stays "2000.25", not "2000.3").
std::string shown(double w, int decimals, int exact) {
    const int most = std::max(decimals, std::min(exact, 20));
    int d = decimals;
    for (; d < most; ++d) {
        double back = 0;
        if (ParseReal(FormatFixed(w, d), back) && back == w)
            break;
    }
    return FormatFixed(w, d);
}

std::string shown(const FileReal& v, int decimals) {
    return shown(v.value, decimals, v.decimals);
}

// A length held in metres, shown in millimetres.
std::string shownMm(const FileReal& v, int decimals) {
    return shown(v.value * 1000.0, decimals, v.decimals - 3);
}

// Values were checked against kProjectValueLimit before (validate).
std::string wholeMm(const FileReal& v) {
    const std::optional<long long> mm = RoundedShownWhole(v.value * 1000.0);
    if (!mm)
        throw ProjectFileError("项目数据无效：数值超出范围。未打开。");
    return FormatInt(*mm);
}

void check(bool ok, const char* what) {
    if (!ok)
        throw ProjectFileError(std::string("项目数据无效：") + what + "。未打开。");
}

void checkValue(const FileReal& v, const char* what) {
    check(std::isfinite(v.value) && std::fabs(v.value) <= kProjectValueLimit, what);
}

void validate(const ProjectData& p, const MaterialTables& tables) {
    check(p.concretePosition >= 0 && p.concretePosition <= tables.freeConcretePosition(),
          "砼强度等级的列表序号");
    check(p.steelPosition >= 0 && p.steelPosition <= tables.freeSteelPosition(),
          "钢筋种类的列表序号");
    check(p.soilPosition >= 0 && p.soilPosition <= tables.otherSoilPosition(),
          "基底下土类的列表序号");
    check(p.LoadNum >= 1 && p.LoadNum <= 6, "荷载组数");
    check(p.BaseStep >= 1 && p.BaseStep <= 6, "基础阶数");
    if (p.concretePosition == tables.freeConcretePosition()) {
        checkValue(p.fc, "fc超出范围");
        checkValue(p.ft, "ft超出范围");
    }
    if (p.steelPosition == tables.freeSteelPosition())
        checkValue(p.fy, "fy超出范围");
    if (p.code != CodeEdition::Gbj7_89)
        checkValue(p.LoadFactor, "荷载分项系数超出范围");
    for (const FileReal* v : {&p.aas, &p.fk, &p.netab, &p.netad, &p.gamma, &p.gamma0, &p.d, &p.Ht,
                              &p.gammaG, &p.BxdivBy, &p.Bc, &p.Hc, &p.BaseSizeSnap, &p.BaseHSnap,
                              &p.Hmin, &p.alfab, &p.alfah, &p.rhomin, &p.AlfaAs})
        checkValue(*v, "数值超出范围");
    for (int j = 0; j < p.LoadNum; ++j) {
        const FileLoadSet& s = p.loads[static_cast<std::size_t>(j)];
        for (const FileReal* v : {&s.F, &s.Mx, &s.My, &s.Qx, &s.Qy})
            checkValue(*v, "荷载数值超出范围");
    }
}

} // namespace

void CaptureForSave(const FormTexts& form, TBaseRec& target) {
    TBaseRec rec = target;
    CaptureForm(form, rec);
    const FreeStrengthTexts free = form.freeStrengths();
    const MaterialTables& tables = MaterialTablesOf(form.CodeBox);
    if (form.CStr == tables.freeConcretePosition()) {
        rec.fc = GetFc(rec, free);
        rec.ft = GetFt(rec, free);
    }
    if (form.SteelStr == tables.freeSteelPosition())
        rec.fy = GetFy(rec, free);
    target = rec;
}

ProjectData ProjectFromRecord(const TBaseRec& rec, const FormTexts& form) {
    constexpr int k = kFileDecimals;
    ProjectData p;
    p.BaseName = rec.BaseName;
    p.concretePosition = form.CStr;
    p.fc = FileValue(rec.fc, k);
    p.ft = FileValue(rec.ft, k);
    p.steelPosition = form.SteelStr;
    p.fy = FileValue(rec.fy, k);
    p.aas = FileValue(rec.aas, k);
    p.soilPosition = form.SoilBox;
    p.fk = FileValue(rec.fk, k);
    p.netab = FileValue(rec.netab, k);
    p.netad = FileValue(rec.netad, k);
    p.gamma = FileValue(rec.gamma, k);
    p.gamma0 = FileValue(rec.gamma0, k);
    p.d = FileValue(rec.d, k);
    p.LoadNum = rec.LoadNum;
    p.Ht = FileValue(rec.Ht, k);
    p.gammaG = FileValue(rec.gammaG, k);
    const int sets = std::clamp(rec.LoadNum, 0, 6);
    for (int j = 0; j < sets; ++j) {
        const auto i = static_cast<std::size_t>(j);
        p.loads[i] = {FileValue(rec.LoadF[i], k), FileValue(rec.LoadMx[i], k),
                      FileValue(rec.LoadMy[i], k), FileValue(rec.LoadQx[i], k),
                      FileValue(rec.LoadQy[i], k)};
    }
    p.BxdivBy = FileValue(rec.BxdivBy, k);
    p.BaseStep = rec.BaseStep;
    p.Bc = FileValue(rec.Bc, k);
    p.Hc = FileValue(rec.Hc, k);
    p.autoSize = form.AutoSizeChk;
    p.BaseSizeSnap = FileValue(rec.BaseSizeSnap, kModulusDecimals);
    p.BaseHSnap = FileValue(rec.BaseHSnap, kModulusDecimals);
    p.Hmin = FileValue(rec.Hmin, k);
    p.alfab = FileValue(rec.alfab, k);
    p.alfah = FileValue(rec.alfah, k);
    p.dmin = rec.dmin;
    p.smax = rec.smax;
    p.smin = rec.smin;
    p.rhomin = FileValue(rec.rhomin, k);
    p.AlfaAs = FileValue(rec.AlfaAs, k);
    p.sPrecision = rec.sPrecision;
    p.code = form.CodeBox;
    p.LoadFactor = FileValue(rec.LoadFactor, k);
    return p;
}

FormTexts ApplyProject(const ProjectData& p, TBaseRec& target, const FormTexts& form) {
    const MaterialTables& tables = MaterialTablesOf(p.code);
    validate(p, tables);
    TBaseRec rec = target;
    FormTexts f = form;

    rec.Code = p.code;
    f.CodeBox = p.code;
    // A GBJ 7-89 file has no factor: the form's start value, as in a fresh run.
    rec.LoadFactor = p.code == CodeEdition::Gbj7_89 ? TBaseRec{}.LoadFactor : p.LoadFactor.value;
    f.LoadFactorEdit =
        p.code == CodeEdition::Gbj7_89 ? FormTexts{}.LoadFactorEdit : shown(p.LoadFactor, 2);

    rec.BaseName = p.BaseName;
    f.BaseNameEdit = p.BaseName;

    // The strength boxes show what the record holds: the table row of the chosen
    // grade and type, or the file's free-entry values.
    f.CStr = p.concretePosition;
    if (p.concretePosition == tables.freeConcretePosition()) {
        rec.fc = p.fc.value;
        rec.ft = p.ft.value;
        f.fcstr = shown(p.fc, 2);
        f.ftstr = shown(p.ft, 2);
    } else {
        const ConcreteRow& row = tables.concrete[static_cast<std::size_t>(p.concretePosition)];
        rec.fc = row.fc;
        rec.ft = row.ft;
        f.fcstr = FormatFixed(row.fc, 2);
        f.ftstr = FormatFixed(row.ft, 2);
    }
    f.SteelStr = p.steelPosition;
    if (p.steelPosition == tables.freeSteelPosition()) {
        rec.fy = p.fy.value;
        f.fystr = shown(p.fy, 2);
    } else {
        rec.fy = tables.steel[static_cast<std::size_t>(p.steelPosition)].fy;
        f.fystr = FormatFixed(rec.fy, 2);
    }
    rec.aas = p.aas.value;
    f.aasstr = shownMm(p.aas, 1);

    f.SoilBox = p.soilPosition;
    rec.fk = p.fk.value;
    rec.netab = p.netab.value;
    rec.netad = p.netad.value;
    rec.gamma = p.gamma.value;
    rec.gamma0 = p.gamma0.value;
    rec.d = p.d.value;
    f.fkEdit = shown(p.fk, 1);
    f.netabEdit = shown(p.netab, 2);
    f.netadEdit = shown(p.netad, 2);
    f.gammaEdit = shown(p.gamma, 1);
    f.gamma0Edit = shown(p.gamma0, 1);
    f.dEdit = shown(p.d, 1);

    rec.LoadNum = p.LoadNum;
    rec.Ht = p.Ht.value;
    rec.gammaG = p.gammaG.value;
    f.LoadNumEdit = FormatInt(p.LoadNum);
    f.HtEdit = shown(p.Ht, 1);
    f.gammaGEdit = shown(p.gammaG, 1);
    for (int j = 0; j < p.LoadNum; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const FileLoadSet& s = p.loads[i];
        // The axial force is held as its absolute value.
        const FileReal F{std::fabs(s.F.value), s.F.decimals};
        rec.LoadF[i] = F.value;
        rec.LoadMx[i] = s.Mx.value;
        rec.LoadMy[i] = s.My.value;
        rec.LoadQx[i] = s.Qx.value;
        rec.LoadQy[i] = s.Qy.value;
        f.LoadGrid[i] = {shown(F, 1), shown(s.Mx, 1), shown(s.My, 1), shown(s.Qx, 1),
                         shown(s.Qy, 1)};
    }

    rec.BxdivBy = p.BxdivBy.value;
    rec.BaseStep = p.BaseStep;
    rec.Bc = p.Bc.value;
    rec.Hc = p.Hc.value;
    f.BxdivByEdit = shown(p.BxdivBy, 1);
    f.BaseStepEdit = FormatInt(p.BaseStep);
    f.BcEdit = shown(p.Bc, 2);
    f.HcEdit = shown(p.Hc, 2);
    f.AutoSizeChk = p.autoSize;

    rec.BaseSizeSnap = p.BaseSizeSnap.value;
    rec.BaseHSnap = p.BaseHSnap.value;
    rec.Hmin = p.Hmin.value;
    rec.alfab = p.alfab.value;
    rec.alfah = p.alfah.value;
    f.BaseSizeSnapBox = wholeMm(p.BaseSizeSnap);
    f.BaseHSnapBox = wholeMm(p.BaseHSnap);
    f.HminEdit = wholeMm(p.Hmin);
    f.alfabEdit = shown(p.alfab, 2);
    f.alfahEdit = shown(p.alfah, 2);

    rec.dmin = p.dmin;
    rec.smax = p.smax;
    rec.smin = p.smin;
    rec.rhomin = p.rhomin.value;
    rec.AlfaAs = p.AlfaAs.value;
    rec.sPrecision = p.sPrecision;
    f.dminBox = FormatInt(p.dmin);
    f.smaxBox = FormatInt(p.smax);
    f.sminBox = FormatInt(p.smin);
    f.sPrecisionBox = FormatInt(p.sPrecision);
    f.rhominEdit = shown(p.rhomin, 2);
    f.AlfaAsEdit = shown(p.AlfaAs, 2);

    target = rec;
    return f;
}
