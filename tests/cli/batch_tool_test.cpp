// varimo-batch as a user runs it: the built executable on the project-file
// fixtures. Results against the calculation run in-process, errors among good
// files, usage errors, output order, and sheets that are the same bytes each run.
#include "calc/calculate.h"
#include "model/base_rec.h"
#include "model/form_texts.h"
#include "model/number_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString kExe = QStringLiteral(VARIMO_BATCH_EXE);
const QString kFixtures = QStringLiteral(VARIMO_IO_FIXTURES);
constexpr const char* kEpoch = "1700000000"; // 2023-11-14 22:13:20 UTC

QString fixture(const char* name) {
    return kFixtures + '/' + QString::fromUtf8(name) + QStringLiteral(".FDN");
}

// defaults.FDN with some lines (0-based) replaced, written as `name`.FDN in `dir`.
QString variant(const QTemporaryDir& dir, const QString& name,
                const std::vector<std::pair<int, QByteArray>>& lines) {
    QFile in(fixture("defaults"));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> text = in.readAll().split('\n');
    for (const auto& [i, line] : lines)
        text[i] = line + '\r';
    const QString path = dir.filePath(name + QStringLiteral(".FDN"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.join('\n')) < 0)
        return {};
    return path;
}

struct BatchRun {
    int status = -1;
    QByteArray out;
    QString err;
};

// `fileSizeLimit`: the largest file the run may write, as a full disk would have it.
BatchRun runBatch(const QStringList& args, const QString& epoch = QString::fromLatin1(kEpoch),
                  rlim_t fileSizeLimit = RLIM_INFINITY) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), epoch);
    p.setProcessEnvironment(env);
    if (fileSizeLimit != RLIM_INFINITY)
        p.setChildProcessModifier([fileSizeLimit] {
            // The tool itself must keep a write past the limit from killing it
            // (SIGXFSZ), so that the write fails with EFBIG and its message.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(kExe, args);
    BatchRun r;
    if (!p.waitForStarted() || !p.waitForFinished(300000)) {
        ADD_FAILURE() << "varimo-batch did not run: " << p.errorString().toStdString();
        return r;
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The batch tool run with arguments given as bytes (QProcess would pass them as
// UTF-8), through the shell's printf.
BatchRun runBatchBytes(const std::vector<QByteArray>& args) {
    QByteArray script = "exec \"$0\"";
    for (const QByteArray& a : args) {
        script += " \"$(printf -- '";
        for (const char c : a) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x80 || c == '\'' || c == '%' || c == '\\')
                script += '\\' + QByteArray::number(u, 8);
            else
                script += c;
        }
        script += "')\"";
    }
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(script), kExe});
    BatchRun r;
    if (!p.waitForStarted() || !p.waitForFinished(300000)) {
        ADD_FAILURE() << "varimo-batch did not run: " << p.errorString().toStdString();
        return r;
    }
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

mode_t modeOf(const QString& path, bool followLinks = true) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    const int r = followLinks ? stat(native.constData(), &st) : lstat(native.constData(), &st);
    return r == 0 ? st.st_mode : 0;
}

// One object per line; every line must be a JSON object.
std::vector<QJsonObject> jsonLines(const QByteArray& text) {
    std::vector<QJsonObject> lines;
    if (text.isEmpty())
        return lines;
    EXPECT_TRUE(text.endsWith('\n'));
    for (const QByteArray& line : text.chopped(1).split('\n')) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(doc.isObject()) << line.toStdString();
        lines.push_back(doc.object());
    }
    return lines;
}

// The keys as they stand in the line, in order (QJsonObject sorts them).
QStringList keysInOrder(const QByteArray& line) {
    QStringList keys;
    int depth = 0;
    for (int i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
        else if (c == '"') {
            const int end = line.indexOf('"', i + 1);
            if (depth == 1 && end + 1 < line.size() && line[end + 1] == ':')
                keys << QString::fromUtf8(line.mid(i + 1, end - i - 1));
            i = end;
        }
    }
    return keys;
}

std::vector<double> numbers(const QJsonValue& array) {
    std::vector<double> v;
    for (const QJsonValue& x : array.toArray())
        v.push_back(x.toDouble());
    return v;
}

// The form's defaults designed in this process, as Calculate designs them.
FootingDesign designForm(const FormTexts& form) {
    TBaseRec rec;
    return CalculateFooting(form, rec, true);
}

// defaults.FDN holds the form's defaults; the step heights come from the options.
struct HeightCase {
    const char* name;
    QStringList args;
    const char* hsMax;
    const char* hsMin;
};

class DefaultsFile : public testing::TestWithParam<HeightCase> {};

TEST_P(DefaultsFile, JsonIsTheCalculationOfTheFormDefaults) {
    const HeightCase& c = GetParam();
    const BatchRun run = runBatch(c.args + QStringList{fixture("defaults")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const QJsonObject& o = lines[0];

    const QStringList keys{"file",     "ok",     "type",  "warnings", "code",      "LoadFactor",
                           "f",        "A",      "G",     "p",        "pmax",      "pmin",
                           "ft",       "fy",     "Mx",    "My",       "Asx",       "Asy",
                           "BaseStep", "Bx",     "By",    "H",        "shape",     "BarsX",
                           "BarsY",    "passes", "steps", "checks",   "governing", "quantities"};
    EXPECT_EQ(keysInOrder(run.out.trimmed()), keys);

    FormTexts form;
    form.HsMaxBox = c.hsMax;
    form.HsMinBox = c.hsMin;
    const FootingDesign e = designForm(form);
    const TBaseRec& r = e.rec;
    EXPECT_EQ(o["file"].toString(), "defaults");
    EXPECT_TRUE(o["ok"].toBool());
    EXPECT_EQ(o["type"].toString(), "J-1");
    EXPECT_EQ(o["warnings"].toArray(), QJsonArray());
    const std::pair<const char*, double> scalars[] = {
        {"f", r.f},   {"A", r.A},   {"G", r.G},   {"p", r.p},   {"pmax", r.pmax}, {"pmin", r.pmin},
        {"ft", r.ft}, {"fy", r.fy}, {"Mx", r.Mx}, {"My", r.My}, {"Asx", r.Asx},   {"Asy", r.Asy}};
    for (const auto& [key, value] : scalars)
        EXPECT_EQ(o[key].toDouble(), value) << key; // shortest round-trip: exact
    ASSERT_EQ(o["BaseStep"].toInt(), r.BaseStep);
    const std::size_t n = static_cast<std::size_t>(r.BaseStep);
    const std::vector<double> Bx = numbers(o["Bx"]), By = numbers(o["By"]), H = numbers(o["H"]);
    ASSERT_EQ(Bx.size(), n + 1);
    ASSERT_EQ(By.size(), n + 1);
    ASSERT_EQ(H.size(), n);
    for (std::size_t i = 0; i <= n; ++i) {
        EXPECT_EQ(Bx[i], r.Bx[i]) << i;
        EXPECT_EQ(By[i], r.By[i]) << i;
        if (i < n) {
            EXPECT_EQ(H[i], r.H[i]) << i;
        }
    }
    EXPECT_EQ(Bx[n], r.Bc); // the column on top
    EXPECT_EQ(By[n], r.Hc);
    EXPECT_EQ(o["BarsX"].toString().toStdString(), r.BarsX);
    EXPECT_EQ(o["BarsY"].toString().toStdString(), r.BarsY);
    EXPECT_EQ(o["passes"].toInt(), e.passes);

    const QJsonArray steps = o["steps"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(steps.size()), e.steps.size());
    ASSERT_EQ(e.steps.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        const QJsonObject s = steps[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(s.keys(), (QStringList{"Asx", "Asy", "Bx", "By", "H", "Mx", "My", "rx", "ry"}));
        const StepTableRow& row = e.steps[i];
        EXPECT_EQ(s["Bx"].toDouble(), std::round(row.Bx * 1000)) << i;
        EXPECT_EQ(s["By"].toDouble(), std::round(row.By * 1000)) << i;
        EXPECT_EQ(s["H"].toDouble(), std::round(row.H * 1000)) << i;
        EXPECT_EQ(s["Mx"].toDouble(), row.Mx) << i;
        EXPECT_EQ(s["My"].toDouble(), row.My) << i;
        EXPECT_EQ(s["Asx"].toDouble(), row.Asx) << i;
        EXPECT_EQ(s["Asy"].toDouble(), row.Asy) << i;
        EXPECT_EQ(s["rx"].toDouble(), row.rx) << i;
        EXPECT_EQ(s["ry"].toDouble(), row.ry) << i;
    }

    // The design's checks in their order, each with ok agreeing with its ratio.
    const QJsonArray checks = o["checks"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(checks.size()), e.checks.size());
    const qsizetype first = run.out.indexOf("\"checks\":[{") + 10;
    EXPECT_EQ(keysInOrder(run.out.mid(first, run.out.indexOf('}', first) - first + 1)),
              (QStringList{"id", "clause", "title", "demand", "capacity", "unit", "ratio", "ok",
                           "combination"}));
    ASSERT_EQ(e.checks.size(), 2 + 2 * n);
    for (std::size_t i = 0; i < e.checks.size(); ++i) {
        const QJsonObject j = checks[static_cast<qsizetype>(i)].toObject();
        const Check& c = e.checks[i];
        EXPECT_EQ(j["id"].toString().toStdString(), c.id);
        EXPECT_EQ(j["clause"].toString().toStdString(), c.clause);
        EXPECT_EQ(j["title"].toString().toStdString(), c.title);
        EXPECT_EQ(j["demand"].toDouble(), c.demand) << c.id;
        EXPECT_EQ(j["capacity"].toDouble(), c.capacity) << c.id;
        EXPECT_EQ(j["unit"].toString().toStdString(), c.unit);
        EXPECT_EQ(j["ratio"].toDouble(), c.ratio) << c.id;
        EXPECT_EQ(j["ok"].toBool(), j["ratio"].toDouble() <= 1) << c.id;
        ASSERT_TRUE(c.combination) << c.id;
        EXPECT_EQ(j["combination"].toString().toStdString(), c.combination->name) << c.id;
    }
    // The results and the entered set that governs each (one set: 第1组).
    const QJsonArray governing = o["governing"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(governing.size()), e.governing.size());
    for (const QJsonValue& g : governing) {
        EXPECT_EQ(g.toObject()["combination"].toString(), QStringLiteral("第1组"));
        EXPECT_EQ(g.toObject()["F"].toDouble(), r.Loads[0].F);
    }

    // The quantities of the design, each mark's length in whole mm.
    const qsizetype q = run.out.indexOf("\"quantities\":{") + 13;
    EXPECT_EQ(keysInOrder(run.out.mid(q, run.out.indexOf('[', q) - q) + "[]}"),
              (QStringList{"concrete_m3", "blinding_m3", "formwork_m2", "steel_kg", "bars"}));
    const QJsonObject quantities = o["quantities"].toObject();
    const FootingQuantities& eq = e.quantities;
    EXPECT_EQ(quantities["concrete_m3"].toDouble(), eq.concrete);
    EXPECT_EQ(quantities["blinding_m3"].toDouble(), eq.blinding);
    EXPECT_EQ(quantities["formwork_m2"].toDouble(), eq.formwork);
    EXPECT_EQ(quantities["steel_kg"].toDouble(), eq.steel);
    const QJsonArray bars = quantities["bars"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(bars.size()), eq.bars.size());
    ASSERT_FALSE(eq.bars.empty());
    for (std::size_t i = 0; i < eq.bars.size(); ++i) {
        const QJsonObject b = bars[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(b.keys(), (QStringList{"count", "d", "length", "mark", "mass_kg"}));
        EXPECT_EQ(b["mark"].toString().toStdString(), eq.bars[i].mark);
        EXPECT_EQ(b["d"].toInt(), eq.bars[i].d);
        EXPECT_EQ(b["count"].toInt(), eq.bars[i].count);
        EXPECT_EQ(b["length"].toDouble(), std::round(eq.bars[i].length * 1000));
        EXPECT_EQ(b["mass_kg"].toDouble(), eq.bars[i].mass);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heights, DefaultsFile,
    testing::Values(HeightCase{"FormBoxes", {}, "500", "300"},
                    HeightCase{"OneStep", {"--hs-max", "1000", "--hs-min", "900"}, "1000", "900"},
                    HeightCase{"ThreeSteps", {"--hs-max=300", "--hs-min=150"}, "300", "150"}),
    [](const auto& info) { return std::string(info.param.name); });

// The figures of the calculation tests for the form's defaults, as numbers.
TEST(DefaultsFigures, AsTheCalculationTestsHaveThem) {
    const BatchRun run = runBatch({fixture("defaults")});
    ASSERT_EQ(run.status, 0);
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const QJsonObject& o = lines[0];
    EXPECT_EQ(o["f"].toDouble(), 165);
    EXPECT_DOUBLE_EQ(o["A"].toDouble(), 14.44);
    EXPECT_NEAR(o["p"].toDouble(), 158.504, 5e-4);
    EXPECT_NEAR(o["pmax"].toDouble(), 185.884, 5e-4);
    EXPECT_NEAR(o["pmin"].toDouble(), 131.124, 5e-4);
    EXPECT_EQ(o["ft"].toDouble(), 1.1);
    EXPECT_EQ(o["fy"].toDouble(), 310);
    EXPECT_EQ(o["BaseStep"].toInt(), 2);
    const std::vector<double> Bx = numbers(o["Bx"]), H = numbers(o["H"]);
    ASSERT_EQ(Bx.size(), 3u);
    EXPECT_DOUBLE_EQ(Bx[0], 3.8);
    EXPECT_DOUBLE_EQ(Bx[1], 1.8);
    EXPECT_DOUBLE_EQ(Bx[2], 0.4);
    ASSERT_EQ(H.size(), 2u);
    EXPECT_DOUBLE_EQ(H[0], 0.9);
    EXPECT_DOUBLE_EQ(H[1], 0.45);
    EXPECT_EQ(o["BarsX"].toString(), "16@150");
    EXPECT_EQ(o["passes"].toInt(), 3);
    EXPECT_EQ(o["steps"].toArray()[0].toObject()["Bx"].toInt(), 3800);
}

// Each file in its own edition: a GB 50007-2011 file beside the GBJ 7-89 one
// gives the figures of the calculation tests for the defaults under that code.
TEST(BatchEditions, EachFileInItsOwnEdition) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile in(fixture("defaults"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QList<QByteArray> text = in.readAll().split('\n');
    text[2] = "0\r"; // C20 in the GB 50010-2010 list
    const QString gb = dir.filePath(QStringLiteral("gb.FDN"));
    QFile out(gb);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.join('\n') + "GB50007-2011 1.35\r\n");
    out.close();

    const BatchRun run = runBatch({fixture("defaults"), gb});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["code"].toString(), "GBJ7-89");
    EXPECT_EQ(lines[0]["LoadFactor"].toDouble(), 1);
    EXPECT_EQ(lines[0]["f"].toDouble(), 165);
    const QJsonObject& o = lines[1];
    EXPECT_EQ(o["code"].toString(), "GB50007-2011");
    EXPECT_EQ(o["LoadFactor"].toDouble(), 1.35);
    EXPECT_NEAR(o["f"].toDouble(), 159.0, 5e-2);
    EXPECT_DOUBLE_EQ(o["A"].toDouble(), 14.44);
    EXPECT_NEAR(o["pmax"].toDouble(), 186.19, 5e-3);
    EXPECT_NEAR(o["Mx"].toDouble(), 778.08, 5e-3);
    EXPECT_EQ(o["fy"].toDouble(), 300);
    const std::vector<double> H = numbers(o["H"]);
    ASSERT_EQ(H.size(), 3u);
    EXPECT_DOUBLE_EQ(H[0], 0.95);
    EXPECT_EQ(o["BarsX"].toString(), "18@150");
    EXPECT_EQ(o["BarsY"].toString(), "18@150");
    EXPECT_EQ(o["passes"].toInt(), 2);
}

// A GB 50007-2011 file with the page "地基土层": the JSON carries the layers as
// entered, the settlement and the soil's checks of the calculation, the schedule
// its settlement.
TEST(BatchSoil, LayersSettlementAndTheirChecks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile in(fixture("defaults"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QList<QByteArray> text = in.readAll().split('\n');
    text[2] = "0\r";
    const QString gb = dir.filePath(QStringLiteral("soil.FDN"));
    QFile out(gb);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.join('\n') + "GB50007-2011 1.35\r\nSOILWATER 2.000\r\nSOILLIMIT 40.00\r\n"
                                "SOILLAYER 1.500 18.00 9.00 150.00 1.00 silt\r\n"
                                "SOILLAYER 3.000 18.00 3.00 80.00 1.00\r\n");
    out.close();
    const QString csv = dir.filePath(QStringLiteral("schedule.csv"));
    const BatchRun run = runBatch(
        {QStringLiteral("--json"), QStringLiteral("-"), QStringLiteral("--schedule"), csv, gb});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const QJsonObject& o = lines[0];

    FormTexts form;
    form.CodeBox = CodeEdition::Gb50007_2011;
    form.CStr = 0;
    form.Soil.WaterDepthEdit = "2";
    form.Soil.AllowableSettlementEdit = "40";
    form.Soil.SoilLayerGrid[0] = {"silt", "1.5", "", "9", "", ""};
    form.Soil.SoilLayerGrid[1] = {"", "3", "18", "3", "80", "1"};
    TBaseRec rec;
    const FootingDesign e = CalculateFooting(form, rec, true);
    ASSERT_TRUE(e.soil.settlement);

    EXPECT_EQ(o["water_depth"].toDouble(), 2.0);
    const QJsonArray layers = o["layers"].toArray();
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(layers[0].toObject()["name"].toString(), "silt");
    EXPECT_EQ(layers[0].toObject()["fak"].toDouble(), 150);
    EXPECT_EQ(layers[1].toObject()["Es"].toDouble(), 3);
    EXPECT_EQ(layers[1].toObject()["etad"].toDouble(), 1);
    EXPECT_EQ(layers[1].toObject()["thickness"].toDouble(), 3);
    EXPECT_EQ(layers[1].toObject()["gamma"].toDouble(), 18);
    const QJsonObject s = o["settlement"].toObject();
    const SettlementResult& r = *e.soil.settlement;
    EXPECT_EQ(s["s"].toDouble(), r.s);
    EXPECT_EQ(s["s_prime"].toDouble(), r.sPrime);
    EXPECT_EQ(s["zn"].toDouble(), r.zn);
    EXPECT_EQ(s["psi_s"].toDouble(), r.psiS);
    EXPECT_EQ(s["Es_mean"].toDouble(), r.EsMean);
    EXPECT_EQ(s["p0"].toDouble(), r.p0);
    QStringList ids;
    for (const QJsonValue& c : o["checks"].toArray())
        ids << c.toObject()["id"].toString();
    ASSERT_GE(ids.size(), 2);
    EXPECT_EQ(ids.mid(ids.size() - 2), (QStringList{"weak-layer-2", "settlement"}));
    EXPECT_EQ(o["checks"].toArray().last().toObject()["demand"].toDouble(), r.s);

    QFile schedule(csv);
    ASSERT_TRUE(schedule.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(schedule.readAll());
    EXPECT_TRUE(table.contains(QStringLiteral("沉降s(mm)")));
    EXPECT_TRUE(table.contains(QString::fromStdString("," + FormatFixed(r.s, 1) + ",")))
        << table.toStdString();

    // Without layers the keys are not written at all.
    const BatchRun plain =
        runBatch({QStringLiteral("--json"), QStringLiteral("-"), fixture("defaults")});
    ASSERT_EQ(plain.status, 0);
    const QJsonObject p = jsonLines(plain.out).at(0);
    for (const char* key : {"water_depth", "layers", "settlement"})
        EXPECT_FALSE(p.contains(QLatin1String(key))) << key;
}

// A file with hand-entered sizes is checked as it stands, with its own step
// heights; one that says "FALSE" without sizes (older files) is designed.
TEST(BatchHandSizes, CheckedAsTheyStand) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile in(fixture("defaults"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QList<QByteArray> text = in.readAll().split('\n');
    text[7] = "1.00 2 0.40 0.40\r";
    text[8] = "FALSE\r";
    const auto write = [&](const char* name, const QByteArray& extra) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.join('\n') + extra);
        return path;
    };
    const QString hand =
        write("hand.FDN", "STEPS 4.000 3.600 0.800 2.000 1.800 0.400\r\nHSRANGE 450.0 200.0\r\n");
    const QString older = write("older.FDN", "");
    const BatchRun run = runBatch({hand, older});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(numbers(lines[0]["Bx"]), (std::vector<double>{4.0, 2.0, 0.4}));
    EXPECT_EQ(numbers(lines[0]["By"]), (std::vector<double>{3.6, 1.8, 0.4}));
    EXPECT_EQ(numbers(lines[0]["H"]), (std::vector<double>{0.8, 0.4}));
    EXPECT_DOUBLE_EQ(lines[0]["A"].toDouble(), 14.4);
    EXPECT_EQ(numbers(lines[1]["Bx"]), (std::vector<double>{3.8000000000000003, 1.8, 0.4}));
}

// Files that cannot be opened among good ones: their line says why (as the main
// window would), the others are designed, the status is 1.
TEST(BatchErrors, BadFilesAmongGoodOnesKeepTheirPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.FDN"));
    const QString foreign = kFixtures + QStringLiteral("/make_fixtures.sh");
    const BatchRun run = runBatch({fixture("defaults"), fixture("damaged_load"), missing,
                                   fixture("six_loads"), foreign, fixture("gbk_name")});
    EXPECT_EQ(run.status, 1);
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 6u);
    const char* files[] = {"defaults",  "damaged_load",  "missing",
                           "six_loads", "make_fixtures", "gbk_name"};
    const bool ok[] = {true, false, false, true, false, true};
    for (std::size_t i = 0; i < 6; ++i) {
        const QJsonObject& o = lines[i];
        EXPECT_EQ(o["file"].toString(), files[i]) << i;
        EXPECT_EQ(o["ok"].toBool(), ok[i]) << i;
        EXPECT_EQ(o.contains("error"), !ok[i]) << i;
        EXPECT_EQ(o.contains("f"), ok[i]) << i;
    }
    // Open's message for the damaged line, with the file in front.
    EXPECT_EQ(lines[1]["error"].toString(),
              QStringLiteral("文件“%1”：项目文件第7行的“1OO.00”不是数字（应为第1组荷载Mxi）。"
                             "文件未打开。")
                  .arg(fixture("damaged_load")));
    EXPECT_TRUE(lines[2]["error"].toString().contains(missing));
    EXPECT_TRUE(lines[4]["error"].toString().contains(QStringLiteral("不是Varimo数据文件")));
    // One message per bad file on standard error, each naming its file.
    const QStringList messages = run.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(messages.size(), 3) << run.err.toStdString();
    EXPECT_TRUE(messages[0].contains(fixture("damaged_load")));
    EXPECT_TRUE(messages[1].contains(missing));
    EXPECT_TRUE(messages[2].contains(foreign));
}

// A shear and a height factor far beyond any footing make step heights of some
// 10^13 mm: such a design is refused with or without a sheet, with the same message
// and never a made-up number. (With the smallest reinforcement ratio above zero, as
// the input checks require, the bar choice is what refuses it; the check of lengths
// too large for whole millimetres behind it is the calculation's own test.)
TEST(ShownNumbers, RefusedWhateverTheOutputs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = variant(dir, QStringLiteral("huge"),
                                 {{6, "2000.00 100.00 100.00 22.00 500000000.00"},
                                  {9, "0.100 0.050 0.30 1.00 1000000000.00"},
                                  {10, "12 250 150 0.01 1.00 50"}});
    ASSERT_FALSE(file.isEmpty());
    const QString sheets = dir.filePath(QStringLiteral("sheets"));
    QString first;
    for (const QStringList& outputs :
         {QStringList{}, QStringList{"--sheet", sheets, "--json", "-"}}) {
        const BatchRun run = runBatch(outputs + QStringList{file});
        EXPECT_EQ(run.status, 1) << run.out.toStdString();
        const std::vector<QJsonObject> lines = jsonLines(run.out);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FALSE(lines[0]["ok"].toBool()) << run.out.toStdString();
        const QString error = lines[0]["error"].toString();
        EXPECT_TRUE(error.contains(QStringLiteral("无法选配x向钢筋"))) << error.toStdString();
        EXPECT_FALSE(run.out.contains("-9223372036854775808")) << run.out.toStdString();
        if (first.isEmpty())
            first = error;
        else
            EXPECT_EQ(error, first);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sheets/huge.pdf"))));
}

// Designs that fail their own checks (the edge pressure a hair above 1.2f, within
// the sizing's tolerance; a step too shallow for punching under a large moment)
// are designed, and say so: in the JSON, on standard error, and under --strict in
// the exit status.
TEST(Warnings, InTheJsonOnStandardErrorAndFailedUnderStrict) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString edge = variant(dir, QStringLiteral("edge"),
                                 {{4, "11 200.00 2.00 1.60 18.00 18.00 1.00"},
                                  {6, "5000.00 50.00 300.00 1000.00 0.00"},
                                  {7, "2.00 1 0.30 0.40"},
                                  {9, "0.200 0.050 1.50 1.00 1.10"}});
    // Which checks give which sentences is the calculation's (its own tests); here, that
    // they reach the JSON, standard error and the exit status.
    const QStringList files{fixture("defaults"), edge};
    const std::vector<QStringList> expected{{},
                                            {"最大基底压力pmax=280.417kPa，大于1.2f=280.415kPa。"}};
    for (const bool strict : {false, true}) {
        const BatchRun run = runBatch((strict ? QStringList{"--strict"} : QStringList{}) + files);
        EXPECT_EQ(run.status, strict ? 1 : 0) << strict;
        const std::vector<QJsonObject> lines = jsonLines(run.out);
        ASSERT_EQ(lines.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(lines[i]["ok"].toBool()) << i;
            EXPECT_EQ(lines[i]["warnings"].toVariant().toStringList(), expected[i]) << i;
        }
        const QStringList messages = run.err.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(messages.size(), 1) << run.err.toStdString();
        EXPECT_TRUE(messages[0].contains(edge) && messages[0].contains(expected[1][0]))
            << messages[0].toStdString();
    }
}

// A file holding a value the input capture refuses is refused with the message
// the main window's Calculate gives, the others are designed.
TEST(BatchErrors, ImpossibleValueGetsTheMessageOfCalculate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile in(fixture("defaults"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    ASSERT_TRUE(bytes.contains("\r\n1.00 1 0.40 0.40\r\n"));
    bytes.replace("\r\n1.00 1 0.40 0.40\r\n", "\r\n1.00 1 -0.40 0.40\r\n");
    const QString path = dir.filePath(QStringLiteral("negative.FDN"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    const BatchRun run = runBatch({path, fixture("defaults")});
    EXPECT_EQ(run.status, 1);
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0]["ok"].toBool());
    const std::string expected = [] {
        FormTexts form;
        form.BcEdit = "-0.40";
        TBaseRec rec;
        try {
            CaptureForm(form, rec);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    }();
    EXPECT_EQ(expected, "“上柱宽bc”应大于0，现为“-0.40”。请改正后再计算。");
    EXPECT_EQ(lines[0]["error"].toString().toStdString(), expected);
    EXPECT_TRUE(run.err.contains(path)) << run.err.toStdString();
    EXPECT_TRUE(lines[1]["ok"].toBool());
}

// Command lines that design nothing: status 2, the usage on standard error, no JSON.
struct UsageCase {
    const char* name;
    QStringList args;
    const char* says; // part of the first line of the message
};

class UsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, ShortUsageAndStatusTwo) {
    const BatchRun run = runBatch(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("用法: varimo-batch"))) << run.err.toStdString();
    EXPECT_LE(run.err.count('\n'), 5);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageError,
    testing::Values(UsageCase{"NoFiles", {}, "没有给出项目文件"},
                    UsageCase{"UnknownOption", {"--pages", "x.FDN"}, "pages"},
                    UsageCase{"JobsZero", {"--jobs", "0", "x.FDN"}, "--jobs"},
                    UsageCase{
                        "ScaleNotWhole", {"--sheet", "d", "--scale", "1.5", "x.FDN"}, "--scale"},
                    UsageCase{"UnknownFormat", {"--sheet", "d", "--format", "gif", "x.FDN"}, "gif"},
                    UsageCase{"FormatWithoutSheet", {"--format", "svg", "x.FDN"}, "--sheet"},
                    UsageCase{"HeightNotANumber", {"--hs-max", "5oo", "x.FDN"}, "5oo"},
                    UsageCase{"MissingValue", {"x.FDN", "--json"}, "json"},
                    UsageCase{"SameSheetTwice", {"--sheet", "d", "a/J-1.FDN", "b/J-1.fdn"}, "J-1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchHelp, HelpOnStandardOutput) {
    const BatchRun run = runBatch({QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0);
    const QString help = QString::fromUtf8(run.out);
    for (const char* option : {"--json", "--sheet", "--format", "--scale", "--hs-max", "--hs-min",
                               "--jobs", "--strict", "--quiet", "warnings", "SOURCE_DATE_EPOCH"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

// Many files on several threads: the lines come in input order; no progress line
// when standard error is not a terminal.
TEST(BatchOrder, ParallelRunKeepsInputOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const char* sources[] = {"six_loads", "defaults", "damaged_load", "gbk_name"};
    QStringList files;
    for (int i = 0; i < 40; ++i) {
        const QString path = dir.filePath(QStringLiteral("f%1.FDN").arg(i));
        ASSERT_TRUE(QFile::copy(fixture(sources[i % 4]), path));
        files << path;
    }
    const BatchRun serial = runBatch(QStringList{"--jobs", "1"} + files);
    const BatchRun parallel = runBatch(QStringList{"--jobs", "4"} + files);
    EXPECT_EQ(serial.status, 1);
    EXPECT_EQ(parallel.status, 1);
    const std::vector<QJsonObject> lines = jsonLines(parallel.out);
    ASSERT_EQ(lines.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)]["file"].toString(),
                  QStringLiteral("f%1").arg(i));
        EXPECT_EQ(lines[static_cast<std::size_t>(i)]["ok"].toBool(), i % 4 != 2) << i;
    }
    // The damaged file's messages only, in the same order.
    EXPECT_EQ(parallel.out, serial.out);
    EXPECT_EQ(parallel.err, serial.err);
    EXPECT_EQ(parallel.err.count('\n'), 10);
}

// Where the JSON goes with and without sheets.
struct OutputCase {
    const char* name;
    QStringList args; // "DIR" stands for the temporary directory
    bool jsonOnStdout;
    bool jsonFile;
    bool sheet;
};

class Outputs : public testing::TestWithParam<OutputCase> {};

TEST_P(Outputs, JsonAndSheetsWhereAsked) {
    const OutputCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList args;
    for (const QString& a : c.args)
        args << QString(a).replace(QStringLiteral("DIR"), dir.path());
    // A name with a blank and Chinese, as engineers name their footings.
    const QString input = dir.filePath(QStringLiteral("综合楼 J-3.FDN"));
    ASSERT_TRUE(QFile::copy(fixture("six_loads"), input));
    const BatchRun run = runBatch(args << input);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString jsonPath = dir.filePath(QStringLiteral("out.jsonl"));
    EXPECT_EQ(QFileInfo::exists(jsonPath), c.jsonFile);
    EXPECT_EQ(!run.out.isEmpty(), c.jsonOnStdout);
    QByteArray json = run.out;
    if (c.jsonFile) {
        QFile f(jsonPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        json = f.readAll();
    }
    if (c.jsonFile || c.jsonOnStdout) {
        const std::vector<QJsonObject> lines = jsonLines(json);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["file"].toString(), QStringLiteral("综合楼 J-3"));
        EXPECT_TRUE(lines[0]["ok"].toBool());
    }
    const QString sheet = dir.filePath(QStringLiteral("sheets/综合楼 J-3.pdf"));
    EXPECT_EQ(QFileInfo(sheet).size() > 1000, c.sheet);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Outputs,
    testing::Values(
        OutputCase{"Default", {}, true, false, false},
        OutputCase{"JsonFile", {"--json", "DIR/out.jsonl"}, false, true, false},
        OutputCase{"SheetOnly", {"--sheet", "DIR/sheets"}, false, false, true},
        OutputCase{"SheetAndStdout", {"--sheet", "DIR/sheets", "--json", "-"}, true, false, true},
        OutputCase{"SheetAndFile",
                   {"--json", "DIR/out.jsonl", "--sheet", "DIR/sheets"},
                   false,
                   true,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Inputs that are no regular files (a named pipe would block the run for ever):
// each is that file's error, and the others are designed.
TEST(InputPlaces, NotRegularFilesAreTheirOwnErrors) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.FDN"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.FDN"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString device = dir.filePath(QStringLiteral("device.FDN"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const BatchRun run = runBatch({pipe, fixture("defaults"), folder, device});
    EXPECT_EQ(run.status, 1);
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[1]["ok"].toBool());
    for (const std::size_t i : {0u, 2u, 3u}) {
        EXPECT_FALSE(lines[i]["ok"].toBool()) << i;
        EXPECT_TRUE(lines[i]["error"].toString().contains(QStringLiteral("不是普通文件")))
            << lines[i]["error"].toString().toStdString();
    }
}

// Names that are not UTF-8, as archives made on Chinese Windows leave them: opened
// by their bytes, shown decoded as GBK (U+FFFD where even that fails), and the
// JSON and messages stay valid UTF-8.
TEST(InputPlaces, GbkNamesAreOpenedByTheirBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile in(fixture("defaults"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray project = in.readAll();
    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    const QByteArray building = base + "J-1\xb6\xb0.FDN"; // "J-1栋" in GBK
    const QByteArray broken = base + "K\xff.FDN";         // no GBK either
    const QByteArray missing = base + "M\xb6\xb0.FDN";
    for (const QByteArray& name : {building, broken}) {
        std::ofstream f(name.toStdString(), std::ios::binary);
        f.write(project.constData(), project.size());
        ASSERT_TRUE(f.good());
    }
    const BatchRun run =
        runBatchBytes({"--sheet", base + "sheets", "--json", "-", building, broken, missing});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(isValidUtf8(run.out));
    const std::vector<QJsonObject> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["file"].toString(), QStringLiteral("J-1栋"));
    EXPECT_TRUE(lines[0]["ok"].toBool()) << lines[0]["error"].toString().toStdString();
    EXPECT_EQ(lines[1]["file"].toString(), QStringLiteral("K\uFFFD"));
    EXPECT_TRUE(lines[1]["ok"].toBool()) << lines[1]["error"].toString().toStdString();
    EXPECT_EQ(lines[2]["file"].toString(), QStringLiteral("M栋"));
    EXPECT_TRUE(lines[2]["error"].toString().contains(QStringLiteral("M栋.FDN")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("M栋.FDN"))) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("sheets/J-1栋.pdf"))));
    // QTemporaryDir removes by names Qt can spell.
    for (const QByteArray& name : {building, broken})
        unlink(name.constData());
}

// The JSON goes into a named pipe, a device or standard output as they are, and
// never replaces them; a link stays a link. A directory is no place for it.
TEST(JsonPlaces, WrittenIntoStreamsNeverReplacingThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = fixture("defaults");
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fifoLink = dir.filePath(QStringLiteral("fifo-link"));
    ASSERT_TRUE(QFile::link(fifo, fifoLink));
    for (const QString& path : {fifo, fifoLink}) {
        QProcess reader;
        reader.start(QStringLiteral("cat"), {fifo});
        ASSERT_TRUE(reader.waitForStarted());
        const BatchRun run = runBatch({"--json", path, input});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        ASSERT_TRUE(reader.waitForFinished(60000));
        const std::vector<QJsonObject> lines = jsonLines(reader.readAllStandardOutput());
        ASSERT_EQ(lines.size(), 1u) << path.toStdString();
        EXPECT_TRUE(lines[0]["ok"].toBool());
        EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    }
    EXPECT_TRUE(S_ISLNK(modeOf(fifoLink, false)));

    // Standard output by its name.
    const BatchRun toStdout = runBatch({"--json", "/dev/stdout", input});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(jsonLines(toStdout.out).size(), 1u);

    // A null device of our own, where we may make one.
    const QString device = dir.filePath(QStringLiteral("null"));
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        EXPECT_EQ(runBatch({"--json", device, input}).status, 0);
        EXPECT_TRUE(S_ISCHR(modeOf(device)));
    }

    // A link to a regular file: the file gets the JSON, the link stays.
    const QString target = dir.filePath(QStringLiteral("results.jsonl"));
    const QString link = dir.filePath(QStringLiteral("latest.jsonl"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\n");
    old.close();
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(runBatch({"--json", link, input}).status, 0);
    EXPECT_TRUE(S_ISLNK(modeOf(link, false)));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(jsonLines(written.readAll()).size(), 1u);

    const BatchRun folder = runBatch({"--json", dir.path(), input});
    EXPECT_EQ(folder.status, 2);
    EXPECT_TRUE(folder.err.contains(QStringLiteral("是目录"))) << folder.err.toStdString();
}

// The JSON never replaces an input or a sheet of the same run, and a sheet never
// replaces an input, however the path is spelt: a usage error, nothing designed.
TEST(JsonPlaces, NeverOverAnInputOrASheet) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("J-1.FDN"));
    ASSERT_TRUE(QFile::copy(fixture("defaults"), input));
    ASSERT_TRUE(QFile::link(input, dir.filePath(QStringLiteral("link.FDN"))));
    const QString pdfInput = dir.filePath(QStringLiteral("J-2.pdf"));
    ASSERT_TRUE(QFile::copy(fixture("defaults"), pdfInput));
    const QStringList cases[] = {
        {"--json", dir.filePath(QStringLiteral("J-1.FDN")), input},
        {"--json", dir.path() + QStringLiteral("/./sub/../J-1.FDN"), input},
        {"--json", dir.filePath(QStringLiteral("link.FDN")), input},
        {"--sheet", dir.filePath("s"), "--json", dir.filePath("s/J-1.pdf"), input},
        {"--sheet", dir.path(), pdfInput},
    };
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    for (const QStringList& args : cases) {
        const BatchRun run = runBatch(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QStringLiteral("用法"))) << run.err.toStdString();
    }
    for (const QString& file : {input, pdfInput}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QFile original(fixture("defaults"));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), original.readAll()) << file.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("s"))));
}

// An output that cannot be written whole is an error, and the file of that name
// from before the run is left as it was, with no temporary file beside it.
TEST(OutputWrites, ShortWriteKeepsTheEarlierFile) {
    const struct {
        QStringList args; // "DIR" stands for the temporary directory
        const char* written;
    } cases[] = {
        {{"--json", "DIR/out.jsonl"}, "out.jsonl"},
        {{"--schedule", "DIR/schedule.csv"}, "schedule.csv"},
        {{"--book", "DIR/book.pdf"}, "book.pdf"},
        {{"--sheet", "DIR"}, "defaults.pdf"},
        {{"--sheet", "DIR", "--format", "svg"}, "defaults.svg"},
        {{"--sheet", "DIR", "--format", "dxf"}, "defaults.dxf"},
    };
    const QByteArray earlier = "earlier\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath(QString::fromUtf8(c.written));
        QFile before(target);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write(earlier);
        before.close();
        QStringList args;
        for (const QString& a : c.args)
            args << QString(a).replace(QStringLiteral("DIR"), dir.path());
        // Smaller than any of the outputs.
        const BatchRun run = runBatch(args << fixture("defaults"), QString::fromLatin1(kEpoch), 64);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        // The system's reason, not Qt's "Unknown error".
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(std::strerror(EFBIG))))
            << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("Unknown error"))) << run.err.toStdString();
        QFile after(target);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromUtf8(c.written)});
    }
}

TEST(OutputPlace, UnusableSheetPlaceDesignsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("plain"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const BatchRun run =
        runBatch({"--sheet", file + QStringLiteral("/sheets"), "--json", "-", fixture("defaults")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(file)) << run.err.toStdString();
}

// The same input and SOURCE_DATE_EPOCH give the same bytes, in every format.
class SheetBytes : public testing::TestWithParam<const char*> {};

TEST_P(SheetBytes, TwoRunsSameBytes) {
    const QString format = QString::fromLatin1(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray first;
    for (const char* sub : {"a", "b"}) {
        const QString out = dir.filePath(QString::fromLatin1(sub));
        // Different thread counts too: nothing may depend on which thread drew a sheet.
        const BatchRun run =
            runBatch({"--sheet", out, "--format", format, "--jobs", sub[0] == 'a' ? "1" : "2",
                      fixture("defaults"), fixture("six_loads")});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        QFile f(out + QStringLiteral("/six_loads.") + format);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_GT(bytes.size(), 1000);
        if (first.isEmpty())
            first = bytes;
        else
            EXPECT_TRUE(bytes == first) << "the sheets differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetBytes, testing::Values("pdf", "svg", "png", "dxf"));

TEST(SheetPdf, OnePageTitledWithTheFootingDatedByTheEpoch) {
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const BatchRun run = runBatch({"--sheet", dir.path(), "--scale", "50", fixture("six_loads")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QProcess info;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    info.setProcessEnvironment(env);
    info.start(pdfinfo, {"-isodates", dir.filePath(QStringLiteral("six_loads.pdf"))});
    ASSERT_TRUE(info.waitForFinished(60000));
    ASSERT_EQ(info.exitCode(), 0);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Varimo-综合楼 J-3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2023-11-14T22:13:20"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A4"))) << text.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
