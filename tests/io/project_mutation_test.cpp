// Thousands of damaged variants of the fixtures: the reader never crashes or
// hangs, and every outcome is either a load the form can use or a clear error.
#include "io/project_error.h"
#include "io/project_form.h"
#include "io/project_reader.h"
#include "io/project_writer.h"
#include "io_test_support.h"
#include "model/design_error.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    QByteArray mutate(QByteArray file) {
        const int n = 1 + pick(4);
        for (int i = 0; i < n; ++i)
            once(file);
        return file;
    }

  private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

    QList<QByteArray> lines(const QByteArray& file) { return file.split('\n'); }

    void once(QByteArray& f) {
        static const char kBytes[] = {'\r', '\n', ' ', '\t', '-', '+',  '.',    'e',    'E',   '0',
                                      '1',  '6',  '7', '9',  'x', '\0', '\x80', '\xFF', '\xB9'};
        static const char* kTokens[] = {
            "7",   "-1",          "0",    "11",    "12",
            "1e9", "1e10",        "nan",  "inf",   "1e-400",
            "",    "99999999999", "TRUE", "FALSE", "0.0000000000000000000001"};
        const int size = static_cast<int>(f.size());
        switch (pick(8)) {
        case 0: // change a byte
            if (size > 0)
                f[pick(size)] = static_cast<char>(rng_() & 0xFF);
            break;
        case 1: // insert a byte that matters to the reader
            f.insert(size > 0 ? pick(size + 1) : 0, 1, kBytes[pick(sizeof kBytes)]);
            break;
        case 2: // delete a run of bytes
            if (size > 0) {
                const int at = pick(size);
                f.remove(at, 1 + pick(std::min(8, size - at)));
            }
            break;
        case 3: // cut the file short
            f.truncate(pick(size + 1));
            break;
        case 4: // replace a token with a troublesome one
        {
            const int at = size > 0 ? pick(size) : 0;
            int end = at;
            while (end < size && f[end] != ' ' && f[end] != '\r' && f[end] != '\n')
                ++end;
            f.replace(at, end - at, kTokens[pick(std::size(kTokens))]);
            break;
        }
        default: { // delete, duplicate or swap lines
            QList<QByteArray> l = lines(f);
            if (l.size() < 2)
                break;
            const int a = pick(static_cast<int>(l.size()));
            const int b = pick(static_cast<int>(l.size()));
            const int how = pick(3);
            if (how == 0)
                l.removeAt(a);
            else if (how == 1)
                l.insert(a, l[b]);
            else
                l.swapItemsAt(a, b);
            f = l.join('\n');
        }
        }
    }

    std::mt19937 rng_;
};

bool ValidUtf8(const std::string& s) {
    return QString::fromUtf8(s).toUtf8().toStdString() == s;
}

void CheckOutcome(const QByteArray& file) {
    const ProjectReadResult r = DecodeProject(file);
    switch (r.outcome) {
    case ProjectOutcome::NotProjectFile: {
        qsizetype end = 0;
        while (end < file.size() && file[end] != '\r' && file[end] != '\n')
            ++end;
        EXPECT_NE(file.left(end), kHeaderGb);
        break;
    }
    case ProjectOutcome::Error: {
        EXPECT_TRUE(ValidUtf8(r.message));
        EXPECT_NE(r.message.find("文件未打开"), std::string::npos) << r.message;
        EXPECT_GE(r.line, 2);
        EXPECT_LE(r.line, file.count('\n') + file.count('\r') + 2);
        EXPECT_NE(r.message.find("第" + std::to_string(r.line) + "行"), std::string::npos)
            << r.message;
        break;
    }
    case ProjectOutcome::Loaded: {
        // A load gives a form that the capture takes, or refuses with its message
        // for a value whose meaning forbids it (the file opens so it can be mended).
        TBaseRec rec;
        const FormTexts form = ApplyProject(r.data, rec, FormTexts{});
        TBaseRec captured;
        try {
            CaptureForm(form, captured);
        } catch (const InputError& e) {
            EXPECT_TRUE(ValidUtf8(e.what()));
            EXPECT_NE(std::string(e.what()).find("请改正后再计算"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(ValidUtf8(rec.BaseName));
        for (double v : {rec.aas, rec.fk, rec.d, rec.Ht, rec.Hmin, rec.Loads[0].F, rec.fy})
            EXPECT_TRUE(std::isfinite(v));
        // Writing it and reading it back is stable after one normalisation.
        try {
            const QByteArray once = EncodeProject(r.data);
            const ProjectReadResult again = DecodeProject(once);
            ASSERT_EQ(again.outcome, ProjectOutcome::Loaded) << again.message;
            EXPECT_EQ(EncodeProject(again.data), once);
        } catch (const ProjectFileError& e) {
            // Only a name that GB2312 cannot hold may stop the writer here.
            EXPECT_NE(std::string(e.what()).find("基础编号"), std::string::npos) << e.what();
        }
        break;
    }
    }
}

TEST(ProjectMutation, DamagedVariantsLoadOrFailCleanly) {
    const std::vector<QByteArray> fixtures = {Fixture("defaults.FDN"), Fixture("six_loads.FDN"),
                                              Fixture("gbk_name.FDN"), Fixture("damaged_load.FDN")};
    Mutator mutator(20240611);
    int outcomes[3] = {};
    for (int i = 0; i < 4000; ++i) {
        const QByteArray file = mutator.mutate(fixtures[static_cast<std::size_t>(i) % 4]);
        SCOPED_TRACE(i);
        CheckOutcome(file);
        ++outcomes[static_cast<int>(DecodeProject(file).outcome)];
        if (HasFatalFailure() || HasFailure())
            break;
    }
    // The variants reach all three outcomes, so the checks above ran on each.
    EXPECT_GT(outcomes[0], 100);
    EXPECT_GT(outcomes[1], 10);
    EXPECT_GT(outcomes[2], 100);
}

} // namespace
