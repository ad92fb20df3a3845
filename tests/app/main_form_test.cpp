// The main window: start state, input capture through the controls, the list
// handlers, the sizing modes, Enter and the error reports.
#include "default_font.h"
#include "form_fields.h"
#include "form_font.h"
#include "main_window.h"
#include "model/code_editions.h"
#include "model/design_error.h"
#include "model/materials.h"
#include "model/number_text.h"
#include "pitch_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <map>
#include <vector>

namespace {

// A load set of the record; a set beyond the count reads as zeros.
LoadSet loadAt(const TBaseRec& r, std::size_t i) {
    return i < r.Loads.size() ? r.Loads[i] : LoadSet{};
}

// Record fields that the tables below check, by name.
const std::map<QString, std::function<double(const TBaseRec&)>>& recordFields() {
    static const std::map<QString, std::function<double(const TBaseRec&)>> fields = {
        {"fk", [](const TBaseRec& r) { return r.fk; }},
        {"netab", [](const TBaseRec& r) { return r.netab; }},
        {"netad", [](const TBaseRec& r) { return r.netad; }},
        {"fc", [](const TBaseRec& r) { return r.fc; }},
        {"ft", [](const TBaseRec& r) { return r.ft; }},
        {"fy", [](const TBaseRec& r) { return r.fy; }},
        {"aas", [](const TBaseRec& r) { return r.aas; }},
        {"alfab", [](const TBaseRec& r) { return r.alfab; }},
        {"ConcreteGrade", [](const TBaseRec& r) { return r.ConcreteGrade; }},
        {"SteelType", [](const TBaseRec& r) { return r.SteelType; }},
        {"LoadFactor", [](const TBaseRec& r) { return r.LoadFactor; }},
        {"LoadNum", [](const TBaseRec& r) { return static_cast<int>(r.Loads.size()); }},
        {"LoadF[0]", [](const TBaseRec& r) { return loadAt(r, 0).F; }},
        {"LoadF[1]", [](const TBaseRec& r) { return loadAt(r, 1).F; }},
        {"LoadF[2]", [](const TBaseRec& r) { return loadAt(r, 2).F; }},
        {"LoadMx[0]", [](const TBaseRec& r) { return loadAt(r, 0).Mx; }},
        {"LoadMy[1]", [](const TBaseRec& r) { return loadAt(r, 1).My; }},
        {"LoadQx[0]", [](const TBaseRec& r) { return loadAt(r, 0).Qx; }},
        {"LoadQy[0]", [](const TBaseRec& r) { return loadAt(r, 0).Qy; }},
        {"BaseStep", [](const TBaseRec& r) { return r.BaseStep; }},
        {"Bx[0]", [](const TBaseRec& r) { return r.Bx[0]; }},
        {"By[0]", [](const TBaseRec& r) { return r.By[0]; }},
        {"H[0]", [](const TBaseRec& r) { return r.H[0]; }},
        {"Bx[1]", [](const TBaseRec& r) { return r.Bx[1]; }},
        {"By[1]", [](const TBaseRec& r) { return r.By[1]; }},
        {"H[1]", [](const TBaseRec& r) { return r.H[1]; }},
        {"Bx[2]", [](const TBaseRec& r) { return r.Bx[2]; }},
        {"BaseSizeSnap", [](const TBaseRec& r) { return r.BaseSizeSnap; }},
        {"Hmin", [](const TBaseRec& r) { return r.Hmin; }},
        {"dmin", [](const TBaseRec& r) { return r.dmin; }},
        {"sPrecision", [](const TBaseRec& r) { return r.sPrecision; }},
        {"HsMax", [](const TBaseRec& r) { return r.HsMax; }},
        {"HsMin", [](const TBaseRec& r) { return r.HsMin; }},
        {"Shape", [](const TBaseRec& r) { return static_cast<int>(r.Shape); }},
        {"h1", [](const TBaseRec& r) { return r.Slope.EdgeHeight; }},
        {"Ledge", [](const TBaseRec& r) { return r.Slope.Ledge; }},
    };
    return fields;
}

// A main window whose design step, sheet and message box are replaced by
// recorders, so that tests see what Calculate did without a modal box.
struct Form {
    TForm1 w;
    int designs = 0;
    int sheets = 0;
    QStringList errors;
    double ftSeenByDesign = -1;
    bool autoSizeSeenByDesign = false;
    std::function<void()> design = [] {};

    Form() {
        // Calculate's capture as the real pipeline makes it, then the recorder.
        w.setDesigner([this](const FormTexts& texts, TBaseRec& rec) {
            CaptureForm(texts, rec);
            ++designs;
            autoSizeSeenByDesign = texts.AutoSizeChk;
            ftSeenByDesign = GetFt(rec);
            design();
            return FootingDesign{};
        });
        w.setSheetHook([this](const FootingDesign&, const FormTexts&) { ++sheets; });
        w.setErrorReporter([this](const QString& m) { errors << m; });
    }

    template <class T> T* get(const QString& name) {
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }

    // "LoadGrid[1][3]" (row and column of the grid as the user counts them,
    // the header row and number column being 0) or a control name.
    QTableWidgetItem* cell(const QString& ref) {
        static const QRegularExpression re(R"((\w+)\[(\d)\]\[(\d+)\])");
        const auto m = re.match(ref);
        if (!m.hasMatch())
            return nullptr;
        return get<QTableWidget>(m.captured(1))
            ->item(m.captured(2).toInt() - 1, m.captured(3).toInt() - 1);
    }

    // Types a text as the user leaves it in a control; "name#n" chooses list
    // position n without the handler (as a position set by Open).
    void enter(const QString& assignment) {
        const qsizetype hash = assignment.indexOf('#');
        if (hash > 0) {
            get<QComboBox>(assignment.left(hash))
                ->setCurrentIndex(assignment.mid(hash + 1).toInt());
            return;
        }
        const qsizetype eq = assignment.indexOf('=');
        const QString name = assignment.left(eq);
        const QString text = assignment.mid(eq + 1);
        if (QTableWidgetItem* item = cell(name)) {
            item->setText(text);
        } else if (auto* check = w.findChild<QCheckBox*>(name)) {
            check->setChecked(text == "true" || text == "1");
        } else if (auto* spin = w.findChild<QSpinBox*>(name)) {
            spin->findChild<QLineEdit*>()->setText(text); // as typed, not yet interpreted
        } else if (auto* box = w.findChild<QComboBox*>(name)) {
            if (box->isEditable())
                box->setEditText(text);
            else
                box->setCurrentIndex(text.toInt()); // a fixed list: its position
        } else {
            get<QLineEdit>(name)->setText(text);
        }
    }

    // The user's choice of list position n: the list runs its handler.
    void choose(const QString& choice) {
        const qsizetype hash = choice.indexOf('#');
        auto* box = get<QComboBox>(choice.left(hash));
        const int index = choice.mid(hash + 1).toInt();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // "rec.X=v" a record field, "name.enabled=true|false", "name=text" the text shown.
    void check(const QString& expectation) {
        const qsizetype eq = expectation.indexOf('=');
        const QString lhs = expectation.left(eq);
        const QString want = expectation.mid(eq + 1);
        if (lhs.startsWith("rec.")) {
            const auto it = recordFields().find(lhs.mid(4));
            QVERIFY2(it != recordFields().end(), qPrintable(lhs));
            QCOMPARE(it->second(w.baseRec()), want.toDouble());
        } else if (lhs.endsWith(".enabled")) {
            QCOMPARE(get<QWidget>(lhs.chopped(8))->isEnabled(), want == "true");
        } else if (auto* edit = w.findChild<QLineEdit*>(lhs)) {
            QCOMPARE(edit->text(), want);
        } else {
            QFAIL(qPrintable("unknown check " + lhs));
        }
    }

    void calculate() { get<QPushButton>("Button1")->click(); }
};

// A click where the mouse is: on the topmost widget there (an open cell editor
// covers its cell).
void clickAt(QWidget& window, const QPoint& pos) {
    QWidget* target = window.childAt(pos);
    if (!target)
        target = &window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, pos));
}

// A valid text for a plain field that differs from its default: a whole number
// one more, a check box switched, the column's grade a table grade, any other
// number a tenth more (half where it starts at zero).
std::string otherValidText(const FormField& field) {
    if (field.control == FieldControl::CheckBox)
        return std::string(field.defaultText) == "1" ? "0" : "1";
    if (field.check == FieldCheck::ColumnGrade)
        return "C30";
    const double v = std::stod(field.defaultText);
    if (WholeField(field))
        return std::to_string(static_cast<long>(v) + 1);
    // A default at the top of its range: halfway down to its bottom.
    if (field.check == FieldCheck::Range && 1.1 * v > field.range.hi)
        return FormatFixed((field.range.lo + v) / 2, 3);
    return FormatFixed(v == 0 ? 0.5 : 1.1 * v, 3);
}

QStringList items(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT
  private slots:

    void recordStartsEmpty() {
        Form f;
        const TBaseRec& r = f.w.baseRec();
        QVERIFY(r.BaseName.empty() && r.BarsX.empty() && r.BarsY.empty());
        QVERIFY(f.w.projectFileName().isEmpty());
        QVERIFY(r.Loads.empty());
        for (int i = 0; i < 7; ++i) {
            const auto k = static_cast<std::size_t>(i);
            for (double v : {r.Bx[k], r.By[k], r.H[k]})
                QCOMPARE(v, 0.0);
        }
        const double numbers[] = {r.netab, r.netad,     r.ft,           r.fc,     r.fy,
                                  r.aas,   r.p,         r.pmax,         r.pmin,   r.f,
                                  r.fk,    r.gamma,     r.gamma0,       r.gammaG, r.d,
                                  r.G,     r.A,         r.Mx,           r.My,     r.Asx,
                                  r.Asy,   r.BaseHSnap, r.BaseSizeSnap, r.Ht,     r.BxdivBy,
                                  r.Bc,    r.Hc,        r.HsMax,        r.HsMin,  r.alfab,
                                  r.alfah, r.Hmin,      r.rhomin,       r.AlfaAs};
        for (double v : numbers)
            QCOMPARE(v, 0.0);
        for (int v : {static_cast<int>(r.Loads.size()), r.BaseStep, r.ConcreteGrade, r.SteelType,
                      r.dmin, r.smax, r.smin, r.sPrecision})
            QCOMPARE(v, 0);
    }

    void formStartsWithTheDefaults() {
        Form f;
        const Fields shown = flatten(f.w.formTexts());
        const Fields defaults = flatten(FormTexts{});
        QCOMPARE(shown.size(), defaults.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            QVERIFY2(shown[i] == defaults[i],
                     qPrintable(shown[i].first + ": shows \"" + shown[i].second + "\", default \"" +
                                defaults[i].second + "\""));
    }

    void listsHoldTheirEntries() {
        Form f;
        QStringList concrete, steel, soil;
        for (const char* e : kConcreteListEntries)
            concrete << QString::fromUtf8(e);
        for (const SteelRow& r : kSteelTable)
            steel << QString::fromUtf8(r.name);
        for (const SoilRow& r : kSoilTable)
            soil << QString::fromUtf8(r.name);
        QCOMPARE(items(f.get<QComboBox>("CStr")), concrete);
        QCOMPARE(items(f.get<QComboBox>("SteelStr")), steel);
        QCOMPARE(items(f.get<QComboBox>("SoilBox")), soil);
        const QStringList moduli = {"1", "10", "50", "100", "200"};
        const QStringList spacingMax = {"100", "125", "150", "200", "250",
                                        "300", "350", "400", "450", "500"};
        const QStringList spacingMin = {"50",  "60",  "70",  "80",  "90",
                                        "100", "110", "120", "130", "150"};
        QCOMPARE(items(f.get<QComboBox>("BaseSizeSnapBox")), moduli);
        QCOMPARE(items(f.get<QComboBox>("BaseHSnapBox")), moduli);
        QCOMPARE(items(f.get<QComboBox>("dminBox")),
                 QStringList({"6", "8", "10", "12", "14", "16", "18", "20", "22", "25", "28", "32",
                              "36", "40"}));
        QCOMPARE(items(f.get<QComboBox>("smaxBox")), spacingMax);
        QCOMPARE(items(f.get<QComboBox>("sminBox")), spacingMin);
        QCOMPARE(items(f.get<QComboBox>("sPrecisionBox")),
                 QStringList({"1", "5", "10", "25", "50"}));
        QCOMPARE(items(f.get<QComboBox>("HsMaxBox")), spacingMax);
        QCOMPARE(items(f.get<QComboBox>("HsMinBox")), spacingMin);
        QVERIFY(!spacingMin.contains(f.get<QComboBox>("HsMinBox")->currentText())); // "300"
        // The column's grade: the footing's, or a grade of the edition's table.
        QStringList grades{QStringLiteral("同基础")};
        for (const ConcreteRow& r : kConcreteTable)
            grades << QString::fromUtf8(r.name);
        QCOMPARE(items(f.get<QComboBox>("ColumnGradeBox")), grades);
        QCOMPARE(f.get<QComboBox>("ColumnGradeBox")->currentText(), QStringLiteral("同基础"));
        // The material and soil lists take only their entries; the others read their text.
        for (QComboBox* box : f.w.findChildren<QComboBox*>()) {
            const bool positional =
                box->objectName() == "CStr" || box->objectName() == "SteelStr" ||
                box->objectName() == "SoilBox" || box->objectName() == "CodeBox" ||
                box->objectName() == "ShapeBox";
            QVERIFY2(box->isEditable() != positional, qPrintable(box->objectName()));
        }
    }

    void frameCommandsAndStartStates() {
        Form f;
        QCOMPARE(f.w.windowTitle(), QStringLiteral("钢筋混凝土Varimo"));
        auto* tabs = f.get<QTabWidget>("PageControl1");
        QCOMPARE(tabs->geometry(), QRect(10, 9, 439, 350));
        QCOMPARE(tabs->currentIndex(), 0);
        const QStringList captions = {"基本参数", "荷  载", "基础尺寸", "选  项", "地基土层"};
        // Then the load-case page, shown only under an edition that combines cases.
        QCOMPARE(tabs->count(), captions.size() + 1);
        for (int i = 0; i < captions.size(); ++i) {
            QCOMPARE(tabs->tabText(i), captions[i]);
            QCOMPARE(tabs->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
            QVERIFY(tabs->isTabVisible(i));
        }
        QCOMPARE(tabs->tabText(5), QStringLiteral("工况"));
        QCOMPARE(tabs->widget(5)->objectName(), QStringLiteral("CaseSheet"));
        QVERIFY(!tabs->isTabVisible(5));
        const struct {
            const char* name;
            const char* caption;
            int y;
        } buttons[] = {{"Button1", "计  算", 20},  {"Button5", "保  存", 54},
                       {"Button6", "打  开", 88},  {"Button4", "打  印", 121},
                       {"Button2", "关  于", 155}, {"Button3", "退  出", 189}};
        for (const auto& b : buttons) {
            auto* button = f.get<QPushButton>(b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(button->geometry(), QRect(464, b.y, 63, 25));
            QCOMPARE(button->isEnabled(), QString(b.name) != "Button4");
        }
        QVERIFY(f.get<QPushButton>("Button1")->isDefault());
        QCOMPARE(f.get<QWidget>("Image1")->size(), QSize(297, 116));
        for (const char* name : {"LoadNumEdit", "BaseStepEdit"}) {
            auto* spin = f.get<QSpinBox>(name);
            QCOMPARE(spin->minimum(), 1);
            QCOMPARE(spin->maximum(), 6);
        }
        for (const char* name : {"fcstr", "ftstr", "fystr", "fcLabel", "fcUnitLabel", "ftLabel",
                                 "ftUnitLabel", "fyLabel", "fyUnitLabel", "BaseStepEdit",
                                 "BaseStepLabel", "StringGrid2", "StringGrid2Label"})
            QVERIFY2(!f.get<QWidget>(name)->isEnabled(), name);
        QVERIFY(f.get<QCheckBox>("AutoSizeChk")->isChecked());
        QVERIFY(f.get<QCheckBox>("AutoSizeChk")->isEnabled()); // the user's switch
        QVERIFY(f.get<QWidget>("BxdivByEdit")->isEnabled());
        QCOMPARE(f.get<QWidget>("StringGrid2")->palette().color(QPalette::Text),
                 QColor(128, 128, 128));
        QCOMPARE(f.get<QWidget>("fkEdit")->palette().color(QPalette::Active, QPalette::Text),
                 QColor(Qt::blue));
    }

    // The labels' blank runs and the grid headers are measured for 宋体, whose
    // Latin characters are half as wide as its Chinese ones; so is what stands in.
    void formFontHasHalfWidthLatin() {
        Form f;
        const QFontMetricsF m(f.w.font());
        const double chinese = m.horizontalAdvance(QStringLiteral("基"));
        QCOMPARE(chinese, 14.0);
        for (const QChar ch : QStringLiteral(" ()0123456789.-FMQxyiknN"))
            QVERIFY2(m.horizontalAdvance(ch) == chinese / 2,
                     qPrintable(QString(ch) + " in " + QFontInfo(f.w.font()).family()));
    }

    // The form's font is the default only while the window is built: the
    // controls keep it, a dialog made afterwards has the desktop's font, and a
    // desktop theme change brings the desktop's font back as the default.
    void formFontIsTheDefaultOnlyWhileTheWindowIsBuilt() {
        const QFont desktop = QGuiApplication::font();
        const QFont lent = LendFormFontAsDefault();
        QCOMPARE(lent, desktop);
        QCOMPARE(QGuiApplication::font(), FormFont(kFormFontPixels));
        TForm1 w;
        GiveBackDesktopFont(lent);
        QCOMPARE(QGuiApplication::font(), desktop);
        for (QLineEdit* edit : w.findChildren<QLineEdit*>())
            QVERIFY2(edit->font().families() == FormFont(kFormFontPixels).families() &&
                         edit->font().pixelSize() == kFormFontPixels,
                     qPrintable(edit->objectName()));
        QMessageBox box;
        QCOMPARE(box.font(), QApplication::font(&box));
        QVERIFY(box.font().families() != FormFont(kFormFontPixels).families());

        QGuiApplication::setFont(FormFont(kFormFontPixels)); // as if the desktop had changed
        QEvent themeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(&w, &themeChange);
        QCOMPARE(QGuiApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }

    void labelsReadAsComposed() {
        Form f;
        const std::pair<const char*, const char*> labels[] = {
            {"fkLabel", "地基承载力标准值fk:      (kPa)"},
            {"netabLabel", "基础宽度修正系数ηb:"},
            {"netadLabel", "基础埋深修正系数ηd:"},
            {"gammaLabel", "基底以下土的重度γ:       (kN/m³)"},
            {"gamma0Label", "基底以上土的重度γ0:      (kN/m³)"},
            {"dLabel", "基础埋置深度d:           (m)"},
            {"fcUnitLabel", "N/mm²"},
            {"gammaGLabel", "承台及其上部土容重      (kN/m³)"},
            {"HminLabel", "基础最小高度           mm"},
            {"StringGrid2Label", "基础各阶尺寸、弯矩、配筋、抗剪及抗冲切验算表"},
            {"rhominLabel", "钢筋最小配筋率      %"},
            {"HsMinLabel", "放阶最小高度        mm"},
        };
        for (const auto& [name, text] : labels)
            QCOMPARE(f.get<QLabel>(name)->text(), QString::fromUtf8(text));
    }

    void gridsHaveTheirHeadersAndSizes_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QString>("firstRowNumber");
        QTest::addColumn<bool>("movable");
        QTest::newRow("LoadGrid") << "LoadGrid"
                                  << QStringList{" Fi(kN)", "Mxi(kN.m)", "Myi(kN.m)", " Qxi(kN)",
                                                 " Qyi(kN)"}
                                  << QList<int>{60, 55, 68, 68, 59, 60} << "   1" << false;
        QTest::newRow("StringGrid2")
            << "StringGrid2"
            << QStringList{"Bxi(m)",    "Byi(m)",  "Hi(m)",   "Mxi(kN.m)", "Myi(kN.m)", "Asxi(mm2)",
                           "Asyi(mm2)", "x向抗剪", "y向抗剪", "x向抗冲切", "y向抗冲切"}
            << QList<int>{40, 44, 44, 39, 64, 64, 64, 64, 53, 53, 67, 67} << "  1" << true;
    }

    void gridsHaveTheirHeadersAndSizes() {
        QFETCH(QString, grid);
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, widths);
        QFETCH(QString, firstRowNumber);
        QFETCH(bool, movable);
        Form f;
        auto* g = f.get<QTableWidget>(grid);
        QCOMPARE(g->rowCount(), 6);
        QCOMPARE(g->columnCount(), headers.size());
        QCOMPARE(g->verticalHeader()->width(), widths[0]);
        QCOMPARE(g->horizontalHeader()->height(), 20);
        for (int c = 0; c < g->columnCount(); ++c) {
            QCOMPARE(g->horizontalHeaderItem(c)->text(), headers[c]);
            QCOMPARE(g->columnWidth(c), widths[c + 1]);
        }
        for (int r = 0; r < 6; ++r)
            QCOMPARE(g->rowHeight(r), 20);
        QCOMPARE(g->verticalHeaderItem(0)->text(), firstRowNumber);
        QCOMPARE(g->verticalHeaderItem(5)->text(), firstRowNumber.chopped(1) + "6");
        QCOMPARE(g->horizontalHeader()->sectionsMovable(), movable);
        QVERIFY(g->editTriggers() & QAbstractItemView::CurrentChanged); // editor always shown
        QVERIFY(g->tabKeyNavigation());
    }

    // Nothing on a page covers a label's text or another control, and nothing
    // sticks out of its page, with the fonts installed on this machine.
    void nothingOverlaps() {
        Form f;
        f.w.show();
        auto* tabs = f.get<QTabWidget>("PageControl1");
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QWidget* page = tabs->widget(i);
            std::vector<std::pair<QString, QRect>> boxes;
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(page))
                    continue;
                const QRect inPage(w->mapTo(page, QPoint(0, 0)), w->size());
                if (auto* label = qobject_cast<PitchLabel*>(w)) {
                    for (const QRect& ink : label->inkRects())
                        boxes.emplace_back(w->objectName(), ink.translated(inPage.topLeft()));
                } else if (qobject_cast<QAbstractSpinBox*>(w->parent()) ||
                           qobject_cast<QComboBox*>(w->parent())) {
                    continue; // the edit inside a spin box or list
                } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTableWidget*>(w) ||
                           w->objectName() == "Image1") {
                    boxes.emplace_back(w->objectName(), inPage);
                } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
                    boxes.emplace_back(w->objectName(), QRect(inPage.topLeft(), check->sizeHint()));
                } else {
                    continue;
                }
                QVERIFY2(page->rect().contains(boxes.back().second),
                         qPrintable(w->objectName() + " leaves page " + QString::number(i + 1)));
            }
            for (std::size_t a = 0; a < boxes.size(); ++a)
                for (std::size_t b = a + 1; b < boxes.size(); ++b)
                    QVERIFY2(!boxes[a].second.intersects(boxes[b].second),
                             qPrintable(boxes[a].first + " overlaps " + boxes[b].first));
        }
    }

    // Every plain field of the form, typed into its control, reaches the form texts
    // and the record as the capture of the same text does. The capture's rules
    // themselves are the model's tests; this is the path through the widgets.
    void everyFieldReachesTheRecord() {
        for (const FormField& field : kFormFields) {
            Form f;
            // The first edition that reads the field.
            CodeEdition edition = CodeEdition::Gbj7_89;
            for (const CodeEditionEntry& e : kCodeEditions)
                if (FieldApplies(field, e.edition)) {
                    edition = e.edition;
                    break;
                }
            if (edition != CodeEdition::Gbj7_89)
                f.choose(QStringLiteral("CodeBox#%1").arg(EditionPosition(edition)));
            f.errors.clear(); // grades replaced on the switch (editionSwitchSwapsTheLists)
            if (EditionEntry(edition).loads == EnteredLoads::LoadCases)
                f.enter("CaseGrid[1][1]=1200"); // the dead load the edition needs
            const MaterialTables& tables = MaterialTablesOf(edition);
            if (field.freeEntry == FreeEntry::Concrete)
                f.choose(QStringLiteral("CStr#%1").arg(tables.freeConcretePosition()));
            if (field.freeEntry == FreeEntry::Steel)
                f.choose(QStringLiteral("SteelStr#%1").arg(tables.freeSteelPosition()));
            FormTexts typed = f.w.formTexts();
            const std::string text = otherValidText(field);
            typed.*field.text = text;
            f.enter(QString::fromUtf8(field.name) + "=" + QString::fromStdString(text));
            QCOMPARE(QString::fromStdString(f.w.formTexts().*field.text),
                     QString::fromStdString(text));
            f.calculate();
            QVERIFY2(f.errors.isEmpty(), qPrintable(field.name + (": " + f.errors.join(' '))));
            TBaseRec expected;
            CaptureForm(typed, expected);
            const TBaseRec& rec = f.w.baseRec();
            if (WholeField(field))
                QVERIFY2(WholeOf(field, rec) == WholeOf(field, expected), field.name);
            else
                QVERIFY2(RealOf(field, rec) == RealOf(field, expected), field.name);
        }
    }

    // The grids' cells, every one typed, reach the record as their capture does.
    void everyGridCellReachesTheRecord() {
        Form f;
        f.enter("AutoSizeChk=false");
        f.enter("LoadNumEdit=6");
        f.enter("BaseStepEdit=6");
        FormTexts typed = f.w.formTexts();
        for (std::size_t r = 0; r < 6; ++r) {
            for (std::size_t c = 0; c < 5; ++c) {
                const std::string text = std::to_string(100 * (r + 1) + c);
                typed.LoadGrid[r][c] = text;
                f.enter(QStringLiteral("LoadGrid[%1][%2]=").arg(r + 1).arg(c + 1) +
                        QString::fromStdString(text));
            }
            for (std::size_t c = 0; c < 3; ++c) {
                const std::string text = std::to_string(6 - r) + "." + std::to_string(c + 1);
                typed.StringGrid2[r][c] = text;
                f.enter(QStringLiteral("StringGrid2[%1][%2]=").arg(r + 1).arg(c + 1) +
                        QString::fromStdString(text));
            }
        }
        QVERIFY(flatten(f.w.formTexts()) == flatten(typed));
        f.calculate();
        QCOMPARE(f.errors, QStringList());
        TBaseRec expected;
        CaptureForm(typed, expected);
        const TBaseRec& rec = f.w.baseRec();
        QCOMPARE(rec.Loads.size(), std::size_t{6});
        QCOMPARE(expected.Loads.size(), std::size_t{6});
        for (std::size_t k = 0; k < 6; ++k) {
            for (const auto member :
                 {&LoadSet::F, &LoadSet::Mx, &LoadSet::My, &LoadSet::Qx, &LoadSet::Qy})
                QCOMPARE(rec.Loads[k].*member, expected.Loads[k].*member);
            for (const auto member : {&TBaseRec::Bx, &TBaseRec::By, &TBaseRec::H})
                QCOMPARE((rec.*member)[k], (expected.*member)[k]);
        }
    }

    void listHandlers_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("C35") << QStringList{"CStr#5"}
                             << QStringList{"fcstr=17.5",
                                            "ftstr=1.65",
                                            "fcstr.enabled=false",
                                            "ftstr.enabled=false",
                                            "fcLabel.enabled=false",
                                            "ftUnitLabel.enabled=false",
                                            "rec.ConcreteGrade=35",
                                            "rec.fc=17.5",
                                            "rec.ft=1.65"};
        QTest::newRow("free concrete after C25")
            << QStringList{"CStr#3", "CStr#11"}
            << QStringList{"fcstr=12.5",           "ftstr=1.30",
                           "fcstr.enabled=true",   "ftstr.enabled=true",
                           "fcLabel.enabled=true", "fcUnitLabel.enabled=true",
                           "ftLabel.enabled=true", "rec.ConcreteGrade=25"};
        QTest::newRow("table grade after free concrete")
            << QStringList{"CStr#11", "CStr#0"}
            << QStringList{"fcstr=5.0", "ftstr=0.65", "ftstr.enabled=false", "rec.ft=0.65"};
        QTest::newRow("LL550 coils")
            << QStringList{"SteelStr#4"}
            << QStringList{"fystr=340.0", "rec.fy=340", "rec.SteelType=5", "fystr.enabled=false"};
        QTest::newRow("cold-twisted") << QStringList{"SteelStr#5"} << QStringList{"fystr=360.0"};
        QTest::newRow("free reinforcement")
            << QStringList{"SteelStr#6"}
            << QStringList{"fystr=310.0", "fystr.enabled=true", "fyLabel.enabled=true",
                           "fyUnitLabel.enabled=true", "rec.SteelType=0"};
        QTest::newRow("other soil as the first choice")
            << QStringList{"SoilBox#11"} << QStringList{"netabEdit=0.00", "netadEdit=0.00"};
        QTest::newRow("other soil after red clay")
            << QStringList{"SoilBox#6", "SoilBox#11"}
            << QStringList{"netabEdit=0.15", "netadEdit=1.40", "rec.netab=0.15", "rec.netad=1.4",
                           "netabEdit.enabled=true"};
        QTest::newRow("silt below 50 kPa")
            << QStringList{"SoilBox#0"} << QStringList{"netabEdit=0.00", "netadEdit=1.00"};
        QTest::newRow("clay e, IL below 0.85")
            << QStringList{"SoilBox#7"} << QStringList{"netabEdit=0.30", "netadEdit=1.60"};
    }

    void listHandlers() {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, expected);
        Form f;
        for (const QString& c : choices)
            f.choose(c);
        for (const QString& e : expected)
            f.check(e);
    }

    // The user switches the edition: the lists are those of the new edition with
    // what carries over chosen, the strengths of its tables shown.
    void editionSwitchSwapsTheLists_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("lists"); // CStr, SteelStr, SoilBox as shown
        QTest::addColumn<QStringList>("expected");
        // What the engineer is told where a grade is replaced (GB 55003-2021 only).
        QTest::addColumn<QString>("notice");
        const QString gbFk = QStringLiteral("地基承载力特征值fak:     (kPa)");
        QTest::newRow("defaults to GB 50007-2011")
            << QStringList{"CodeBox#1"} << QStringList{"C20", "HRB335", "其他"}
            << QStringList{"fcstr=9.6",
                           "ftstr=1.10",
                           "fystr=300.0",
                           "LoadFactorEdit=1.35",
                           "LoadFactorEdit.enabled=true",
                           "LoadFactorLabel.enabled=true",
                           "fkLabel=" + gbFk}
            << QString();
        QTest::newRow("C10, cold-twisted and clay")
            << QStringList{"CStr#0", "SteelStr#5", "SoilBox#7", "CodeBox#1"}
            << QStringList{"C20", "HRB400", "其他"}
            << QStringList{"fcstr=9.6", "fystr=360.0", "netabEdit=0.30", "netadEdit=1.60"}
            << QString();
        QTest::newRow("C35 kept, free reinforcement becomes HRB400")
            << QStringList{"CStr#5", "SteelStr#6", "CodeBox#1"}
            << QStringList{"C35", "HRB400", "其他"}
            << QStringList{"fcstr=16.7", "ftstr=1.57", "fystr.enabled=false"} << QString();
        QTest::newRow("free concrete stays free")
            << QStringList{"CStr#11", "CodeBox#1"} << QStringList{"其它", "HRB335", "其他"}
            << QStringList{"fcstr.enabled=true", "ftstr.enabled=true"} << QString();
        QTest::newRow("back to GBJ 7-89")
            << QStringList{"CodeBox#1", "CStr#8", "SteelStr#3", "SoilBox#9", "CodeBox#0"}
            << QStringList{"C60", "Ⅱ级", "其他"}
            << QStringList{"fcstr=26.5",
                           "ftstr=2.20",
                           "fystr=310.0",
                           "netabEdit=2.00",
                           "LoadFactorEdit.enabled=false",
                           "LoadFactorLabel.enabled=false",
                           "fkLabel=地基承载力标准值fk:      (kPa)"}
            << QString();
        QTest::newRow("GBJ 7-89 to GB 55003-2021: C20 to C25, Ⅱ级 to HRB400")
            << QStringList{"CodeBox#2"} << QStringList{"C25", "HRB400", "其他"}
            << QStringList{"fcstr=11.9",
                           "fystr=360.0",
                           "LoadFactorEdit.enabled=false",
                           "LoadNumEdit.enabled=false",
                           "LoadGrid.enabled=false",
                           "fkLabel=" + gbFk}
            << QString::fromUtf8(
                   "“设计规范”改为GB 55003-2021：混凝土C20低于GB 55008-2021 "
                   "2.0.2的最低等级，改为C25；钢筋Ⅱ级已停止生产、不再列入，改为HRB400。");
        QTest::newRow("HRB335 to HRB400, C20 to C25")
            << QStringList{"CodeBox#1", "CStr#0", "SteelStr#1", "CodeBox#2"}
            << QStringList{"C25", "HRB400", "其他"} << QStringList{"fystr=360.0"}
            << QString::fromUtf8(
                   "“设计规范”改为GB 55003-2021：混凝土C20低于GB 55008-2021 "
                   "2.0.2的最低等级，改为C25；钢筋HRB335已停止生产、不再列入，改为HRB400。");
        QTest::newRow("HRB500 stays in GB 55003-2021")
            << QStringList{"CodeBox#1", "CStr#3", "SteelStr#3", "CodeBox#2"}
            << QStringList{"C35", "HRB500", "其他"} << QStringList{"fystr=435.0"} << QString();
        QTest::newRow("HRB335 back to Ⅱ级")
            << QStringList{"CodeBox#1", "CodeBox#0"} << QStringList{"C20", "Ⅱ级", "其他"}
            << QStringList{"fystr=310.0"} << QString();
    }

    void editionSwitchSwapsTheLists() {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, lists);
        QFETCH(QStringList, expected);
        QFETCH(QString, notice);
        Form f;
        for (const QString& c : choices)
            f.choose(c);
        QCOMPARE(f.get<QComboBox>("CStr")->currentText(), lists[0]);
        QCOMPARE(f.get<QComboBox>("SteelStr")->currentText(), lists[1]);
        QCOMPARE(f.get<QComboBox>("SoilBox")->currentText(), lists[2]);
        const MaterialTables& t = MaterialTablesOf(f.w.formTexts().CodeBox);
        QCOMPARE(f.get<QComboBox>("CStr")->count(), static_cast<int>(t.concreteList.size()));
        QCOMPARE(f.get<QComboBox>("SteelStr")->count(), static_cast<int>(t.steel.size()));
        QCOMPARE(f.errors.join('\n'), notice);
        for (const QString& e : expected) {
            if (e.startsWith("fkLabel="))
                QCOMPARE(f.get<QLabel>("fkLabel")->text(), e.mid(8));
            else
                f.check(e);
        }
    }

    // Open of a GB 50007-2011 project shows its lists and factor; the capture
    // reads the positions in them.
    void formTextsCarryTheEdition() {
        Form f;
        FormTexts t;
        t.CodeBox = CodeEdition::Gb50007_2011;
        t.CStr = 2;
        t.SteelStr = 2;
        t.SoilBox = 8;
        t.LoadFactorEdit = "1.40";
        f.w.setFormTexts(t);
        QVERIFY(flatten(f.w.formTexts()) == flatten(t));
        QCOMPARE(f.get<QComboBox>("CStr")->currentText(), QStringLiteral("C30"));
        QCOMPARE(f.get<QComboBox>("SteelStr")->currentText(), QStringLiteral("HRB400"));
        f.check("LoadFactorEdit.enabled=true");
        f.calculate();
        f.check("rec.ConcreteGrade=30");
        f.check("rec.SteelType=3");
        f.check("rec.LoadFactor=1.4");
        f.enter("LoadFactorEdit=2.5");
        f.calculate();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors[0].contains(QStringLiteral("荷载分项系数")));
    }

    // GB 55003-2021 is in the list; choosing it shows the load-case page and
    // closes the load count and grid; what is typed there reaches the record and
    // counts as a change; the other editions hide the page again.
    void loadCasePageFollowsTheEdition() {
        Form f;
        f.w.show();
        auto* pages = f.get<QTabWidget>("PageControl1");
        const int casePage = pages->indexOf(f.get<QWidget>("CaseSheet"));
        QVERIFY(casePage >= 0);
        QVERIFY(!pages->isTabVisible(casePage));
        QCOMPARE(items(f.get<QComboBox>("CodeBox")),
                 (QStringList{"GBJ 7-89", "GB 50007-2011", "GB 55003-2021"}));
        f.choose("CodeBox#2");
        QCOMPARE(f.errors.size(), 1); // C20 and Ⅱ级 replaced: editionSwitchSwapsTheLists
        f.errors.clear();
        QVERIFY(pages->isTabVisible(casePage));
        f.check("LoadNumEdit.enabled=false");
        f.check("LoadGrid.enabled=false");
        f.check("LoadFactorEdit.enabled=false");
        f.check("CaseGammaGEdit=1.3");
        f.check("ZetaAEdit=1.0");
        // The change tracker watches the page's cells and boxes.
        {
            Form g;
            g.enter("CaseGrid[1][1]=5");
            QVERIFY(g.w.hasUnsavedChanges());
            g.enter("CaseGrid[1][1]=");
            QVERIFY(!g.w.hasUnsavedChanges());
            g.enter("ZetaAEdit=1.2");
            QVERIFY(g.w.hasUnsavedChanges());
        }
        f.enter("CaseGrid[1][1]=1200");
        f.enter("CaseGrid[1][2]=60");
        f.enter("CaseGrid[2][1]=400");
        f.enter("CaseGrid[5][2]=-220");
        f.enter("ZetaAEdit=1.3");
        f.enter("LoadGrid[1][1]=abc"); // disabled: not read
        f.calculate();
        QCOMPARE(f.errors, QStringList());
        const TBaseRec& rec = f.w.baseRec();
        QCOMPARE(rec.Code, CodeEdition::Gb55003_2021);
        QVERIFY(rec.Cases[LoadCaseId::D] && rec.Cases[LoadCaseId::L] && rec.Cases[LoadCaseId::Ex]);
        QCOMPARE(rec.Cases[LoadCaseId::D]->Mx, 60.0);
        QCOMPARE(rec.Cases[LoadCaseId::Ex]->F, 0.0);
        QCOMPARE(rec.Cases[LoadCaseId::Ex]->Mx, -220.0);
        QVERIFY(!rec.Cases[LoadCaseId::Wx]);
        QCOMPARE(rec.Cases.factors.zetaA, 1.3);
        // A cell that is no number is named with its case and quantity.
        f.enter("CaseGrid[3][4]=2O");
        f.calculate();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("荷载工况表“风载 Wx”的Qx(kN)")),
                 qPrintable(f.errors[0]));
        // The texts survive setFormTexts/formTexts, as Open and the tracker see them.
        const FormTexts shown = f.w.formTexts();
        QCOMPARE(shown.CaseGrid[0][0], std::string("1200"));
        Form other;
        other.w.setFormTexts(shown);
        QVERIFY(flatten(other.w.formTexts()) == flatten(shown));
        f.choose("CodeBox#1");
        QVERIFY(!pages->isTabVisible(casePage));
        f.check("LoadNumEdit.enabled=true");
        f.check("LoadGrid.enabled=true");
    }

    void freeConcreteIsReadFromItsBoxAtCalculate() {
        Form f;
        f.choose("CStr#3");
        f.choose("CStr#11");
        f.enter("ftstr=1.45");
        f.calculate();
        QCOMPARE(f.designs, 1);
        QCOMPARE(f.ftSeenByDesign, 1.45);
        f.check("rec.ConcreteGrade=65");
    }

    // Selections made by the program (at start, by Open) run no handler.
    void writingTheFormRunsNoListHandler() {
        Form f;
        FormTexts t;
        t.CStr = 5;
        t.SteelStr = 4;
        t.SoilBox = 7;
        t.fcstr = "9.9";
        t.HsMinBox = "275";
        t.LoadGrid[3] = {"1", "2", "3", "4", "5"};
        t.StringGrid2[5] = {"1.5", "1.2", "0.3"};
        t.BaseStepEdit = "3";
        f.w.setFormTexts(t);
        QVERIFY(flatten(f.w.formTexts()) == flatten(t));
        f.check("fcstr=9.9");
        f.check("fcstr.enabled=false");
        f.check("rec.ConcreteGrade=0");
        f.check("rec.fy=0");
        f.check("rec.netab=0");
    }

    void sizingModeSwitchesTheControls() {
        Form f;
        FormTexts hand;
        hand.AutoSizeChk = false;
        f.w.setFormTexts(hand);
        for (const char* name :
             {"BaseStepEdit", "BaseStepLabel", "StringGrid2", "StringGrid2Label"})
            QVERIFY2(f.get<QWidget>(name)->isEnabled(), name);
        for (const char* name : {"BxdivByEdit", "BxdivByLabel"})
            QVERIFY2(!f.get<QWidget>(name)->isEnabled(), name);
        QVERIFY(f.get<QWidget>("AutoSizeChk")->isEnabled());
        QCOMPARE(f.get<QWidget>("StringGrid2")->palette().color(QPalette::Text), QColor(Qt::blue));
        f.w.setFormTexts(FormTexts{});
        QVERIFY(!f.get<QWidget>("StringGrid2")->isEnabled());
        QVERIFY(f.get<QWidget>("BxdivByEdit")->isEnabled());
        QCOMPARE(f.get<QWidget>("StringGrid2")->palette().color(QPalette::Text),
                 QColor(128, 128, 128));
    }

    // "基础形式" 锥形 disables the step settings (基础阶数, 放阶最大/最小高度),
    // which are then not read; the sloped footing's edge height and ledge and the
    // first row of the step table reach the record; 阶梯形 enables them again.
    void shapeSwitchesTheStepSettings() {
        Form f;
        QCOMPARE(items(f.get<QComboBox>("ShapeBox")),
                 (QStringList{QStringLiteral("阶梯形"), QStringLiteral("锥形")}));
        QCOMPARE(f.get<QComboBox>("ShapeBox")->currentIndex(), 0);
        f.check("SlopeEdgeEdit=300");
        f.check("LedgeEdit=50");
        f.enter("AutoSizeChk=false");
        const char* const stepSettings[] = {"BaseStepEdit", "BaseStepLabel", "HsMaxBox",
                                            "HsMaxLabel",   "HsMinBox",      "HsMinLabel"};
        for (const char* name : stepSettings)
            QVERIFY2(f.get<QWidget>(name)->isEnabled(), name);
        f.choose("ShapeBox#1");
        for (const char* name : stepSettings)
            QVERIFY2(!f.get<QWidget>(name)->isEnabled(), name);
        for (const char* name : {"SlopeEdgeEdit", "LedgeEdit", "StringGrid2"})
            QVERIFY2(f.get<QWidget>(name)->isEnabled(), name);
        // A step setting left unreadable does not stop a sloped footing.
        for (const char* in :
             {"SlopeEdgeEdit=440", "LedgeEdit=0", "BaseStepEdit=3", "HsMaxBox=5OO",
              "StringGrid2[1][1]=3.7", "StringGrid2[1][2]=2.2", "StringGrid2[1][3]=0.95"})
            f.enter(in);
        f.calculate();
        QCOMPARE(f.errors, QStringList());
        f.check("rec.Shape=1");
        f.check("rec.h1=0.44");
        f.check("rec.Ledge=0");
        f.check("rec.BaseStep=1");
        f.check("rec.H[0]=0.95");
        f.check("rec.HsMax=500");
        f.choose("ShapeBox#0");
        for (const char* name : stepSettings)
            QVERIFY2(f.get<QWidget>(name)->isEnabled(), name);
        f.calculate();
        QCOMPARE(f.errors.size(), 1); // the stepped footing reads 放阶最大高度 again
        QVERIFY(f.errors.front().contains(QStringLiteral("放阶最大高度")));
    }

    // The user unchecks the box to enter the steps by hand and have them checked,
    // and checks it again for the automatic design.
    void userSwitchesTheSizingMode() {
        Form f;
        f.get<QTabWidget>("PageControl1")->setCurrentIndex(2);
        f.w.show();
        auto* box = f.get<QCheckBox>("AutoSizeChk");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(!box->isChecked());
        for (const char* name : {"BaseStepEdit", "StringGrid2", "StringGrid2Label"})
            QVERIFY2(f.get<QWidget>(name)->isEnabled(), name);
        QVERIFY(!f.get<QWidget>("BxdivByEdit")->isEnabled());
        for (const char* in : {"BaseStepEdit=2", "StringGrid2[1][1]=3.0", "StringGrid2[1][2]=2.8",
                               "StringGrid2[1][3]=0.9", "StringGrid2[2][1]=1.8",
                               "StringGrid2[2][2]=1.6", "StringGrid2[2][3]=0.5"})
            f.enter(in);
        f.calculate();
        QCOMPARE(f.errors, QStringList());
        QVERIFY(!f.autoSizeSeenByDesign);
        f.check("rec.Bx[0]=3");
        f.check("rec.H[1]=0.5");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        QVERIFY(!f.get<QWidget>("StringGrid2")->isEnabled());
        f.calculate();
        QCOMPARE(f.designs, 2);
        QVERIFY(f.autoSizeSeenByDesign);
    }

    void notANumberStopsCalculate_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("edit") << QStringList{"fkEdit=1.5.0"} << "地基承载力标准值fk"
                              << "1.5.0";
        QTest::newRow("list text") << QStringList{"dminBox=abc"} << "钢筋最小直径"
                                   << "abc";
        QTest::newRow("typed step height") << QStringList{"HsMinBox=3OO"} << "放阶最小高度"
                                           << "3OO";
        QTest::newRow("load grid cell")
            << QStringList{"LoadGrid[1][3]=1,5"} << "荷载表第1行Myi(kN.m)"
            << "1,5";
        QTest::newRow("step grid cell")
            << QStringList{"AutoSizeChk=false", "StringGrid2[1][2]=z"} << "验算表第1行Byi(m)"
            << "z";
        QTest::newRow("spin") << QStringList{"LoadNumEdit=abc"} << "荷载组数"
                              << "abc";
        QTest::newRow("empty spin") << QStringList{"BaseStepEdit="} << "基础阶数"
                                    << "";
    }

    void notANumberStopsCalculate() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, field);
        QFETCH(QString, quoted);
        Form f;
        f.w.baseRec().fk = 123; // left by an earlier Calculate
        for (const QString& in : inputs)
            f.enter(in);
        f.calculate();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(field), qPrintable(f.errors[0]));
        QVERIFY2(f.errors[0].contains("“" + quoted + "”"), qPrintable(f.errors[0]));
        QCOMPARE(f.designs, 0);
        QCOMPARE(f.sheets, 0);
        f.check("rec.fk=123");
        f.check("rec.LoadNum=0");
    }

    void calculationErrorShowsItsMessageAndNoSheet() {
        Form f;
        f.design = [] { throw CalcError("基底压力无法计算：荷载组1的轴力为零。"); };
        f.calculate();
        QCOMPARE(f.errors, QStringList{"基底压力无法计算：荷载组1的轴力为零。"});
        QCOMPARE(f.designs, 1);
        QCOMPARE(f.sheets, 0);
        f.check("rec.fk=150"); // the capture stays in the record
    }

    void calculationFromTheDefaults() {
        TForm1 w; // the real calculation
        QStringList errors;
        int sheets = 0;
        w.setErrorReporter([&](const QString& m) { errors << m; });
        w.setSheetHook([&](const FootingDesign& design, const FormTexts&) {
            ++sheets;
            const TBaseRec& rec = design.rec;
            QVERIFY(rec.H[0] > 0);
            QCOMPARE(rec.Bx[rec.BaseStep], 0.4); // the column above the top step
        });
        w.findChild<QPushButton*>("Button1")->click();
        QCOMPARE(errors, QStringList());
        QCOMPARE(sheets, 1);
    }

    void enterRunsCalculate_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("page");
        QTest::newRow("edit") << "fkEdit" << 0;
        QTest::newRow("list") << "CStr" << 0;
        QTest::newRow("list with text") << "dminBox" << 3;
        QTest::newRow("spin") << "LoadNumEdit" << 1;
        QTest::newRow("check box page") << "alfahEdit" << 2;
    }

    void enterRunsCalculate() {
        QFETCH(QString, control);
        QFETCH(int, page);
        Form f;
        f.get<QTabWidget>("PageControl1")->setCurrentIndex(page);
        f.w.show();
        QWidget* target = f.get<QWidget>(control);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(f.designs, 1);
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.designs, 2);
        QCOMPARE(f.errors, QStringList());
    }

    // In a grid Enter commits the cell and goes down, never Calculate; Escape
    // gives the cell back what it held when its editor opened.
    void enterAndEscapeInAGridCell() {
        Form f;
        f.enter("LoadNumEdit=2");
        f.get<QSpinBox>("LoadNumEdit")->interpretText();
        f.get<QTabWidget>("PageControl1")->setCurrentIndex(1);
        f.w.show();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        auto* grid = f.get<QTableWidget>("LoadGrid");
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        grid->setCurrentCell(0, 0); // the editor opens as the cell becomes current
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "-1500");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.designs, 0);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("-1500"));
        QCOMPARE(grid->currentRow(), 1);
        QTest::keyClicks(QApplication::focusWidget(), "800");
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("800"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(grid->item(1, 0)->text(), QString());
        // The last row in use: Enter stays in it, commits and still runs nothing.
        grid->setCurrentCell(0, 2);
        grid->setCurrentCell(1, 2);
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), "25");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("25"));
        QCOMPARE(f.designs, 0);
        // Outside the grid Enter still runs Calculate.
        f.get<QWidget>("HtEdit")->setFocus();
        QTest::keyClick(f.get<QWidget>("HtEdit"), Qt::Key_Return);
        QCOMPARE(f.designs, 1);
        f.check("rec.LoadF[0]=1500");
        f.check("rec.LoadMy[1]=25");
    }

    // Keys typed at normal speed go into the cell that has the focus, whatever was
    // clicked before, also right after a click on the cell that is already current.
    // Steps: "click R C" a cell (1-based as the user counts), "click NAME" a control,
    // "type TEXT" keys into whatever has the focus, "calculate" the F5 key.
    void typingGoesIntoTheClickedCell_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected"); // "R C text"
        const QStringList loads{"click 2 1",    "type 1800", "click 1 1", "type 900",
                                "click HtEdit", "click 1 1", "type 1200"};
        QTest::newRow("load grid, back to the cell after another field")
            << "LoadGrid" << loads << QStringList{"1 1 1200", "2 1 1800"};
        QTest::newRow("load grid, back to the cell after F5 and a message")
            << "LoadGrid" << QStringList{"click 2 1", "type 1800", "click 1 1", "type 9x0",
                                         "calculate", "click 1 1", "type 1200"}
            << QStringList{"1 1 1200", "2 1 1800"};
        QTest::newRow("load grid, no cell starts with the first digit")
            << "LoadGrid"
            << QStringList{"click 1 2", "type 50", "click HtEdit", "click 1 2", "type 75"}
            << QStringList{"1 2 75"};
        QTest::newRow("load grid, typing after a message without a click")
            << "LoadGrid" << QStringList{"click 2 1", "type 1800", "click 1 1",
                                         "type 9x0",  "calculate", "type 1200"}
            << QStringList{"1 1 1200", "2 1 1800"};
        QTest::newRow("step grid, back to the cell after another field")
            << "StringGrid2" << QStringList{"click 2 1",       "type 1.8",  "click 1 1", "type 3.0",
                                            "click alfahEdit", "click 1 1", "type 1.2"}
            << QStringList{"1 1 1.2", "2 1 1.8"};
    }

    void typingGoesIntoTheClickedCell() {
        QFETCH(QString, grid);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        Form f;
        f.w.setErrorReporter([&f](const QString& m) {
            f.errors << m;
            QMessageBox::critical(&f.w, f.w.windowTitle(), m);
        });
        f.enter("LoadNumEdit=3");
        f.enter("AutoSizeChk=false");
        f.get<QTabWidget>("PageControl1")->setCurrentIndex(grid == "LoadGrid" ? 1 : 2);
        f.w.show();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        auto* g = f.get<QTableWidget>(grid);
        for (const QString& step : steps) {
            QCoreApplication::processEvents(); // what the event loop does between two actions
            const QStringList part = step.split(' ');
            if (part[0] == "click" && part.size() == 3) {
                const QRect cell =
                    g->visualRect(g->model()->index(part[1].toInt() - 1, part[2].toInt() - 1));
                clickAt(f.w, g->viewport()->mapTo(&f.w, cell.center()));
            } else if (part[0] == "click") {
                QWidget* w = f.get<QWidget>(part[1]);
                clickAt(f.w, w->mapTo(&f.w, w->rect().center()));
            } else if (part[0] == "calculate") {
                // The message box takes the focus; OK gives it back.
                QTimer::singleShot(0, [] {
                    if (QWidget* box = QApplication::activeModalWidget())
                        QTest::keyClick(box, Qt::Key_Return);
                });
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                f.w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&f.w));
            } else {
                // One key at a time to whatever has the focus, as a keyboard does.
                for (const QChar ch : part[1]) {
                    QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
                    QCoreApplication::processEvents();
                }
            }
        }
        for (const QString& e : expected) {
            const QStringList part = e.split(' ');
            QCOMPARE(g->item(part[0].toInt() - 1, part[1].toInt() - 1)->text(), part[2]);
        }
    }

    // An editable list keeps what is typed as typed (no completion from its
    // entries), opens its popup of every entry from the keyboard, and an entry
    // chosen there replaces the typed text.
    void editableListsTakeTypedTextAndOpenTheirPopup() {
        Form f;
        f.w.show();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        auto* tabs = f.get<QTabWidget>("PageControl1");
        int tried = 0;
        for (QComboBox* box : f.w.findChildren<QComboBox*>()) {
            if (!box->isEditable())
                continue;
            const QString name = box->objectName();
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(box))
                    tabs->setCurrentIndex(i);
            if (!box->isVisible() || !box->isEnabled())
                continue; // the other sizing mode's list
            ++tried;
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            const QString entry = box->itemText(box->count() - 1);
            const QString typed = entry.left(1);
            QTest::keyClicks(box, typed);
            QCOMPARE(box->currentText(), typed);
            QVERIFY2(box->lineEdit()->selectedText().isEmpty(), qPrintable(name));

            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY2(box->view()->isVisible(), qPrintable(name));
            QCOMPARE(box->view()->model()->rowCount(), box->count());
            QTest::keyClick(box->view(), Qt::Key_End);
            QTest::keyClick(box->view(), Qt::Key_Return);
            QTRY_VERIFY2(!box->view()->isVisible(), qPrintable(name));
            QCOMPARE(box->currentText(), entry);
        }
        QVERIFY(tried > 0);
    }

    void enterInASpinBringsTheCountIntoRange() {
        Form f;
        f.get<QTabWidget>("PageControl1")->setCurrentIndex(1);
        f.w.show();
        auto* spin = f.get<QSpinBox>("LoadNumEdit");
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, "0"); // the spin lets it stand while typing
        QCOMPARE(spin->cleanText(), QStringLiteral("0"));
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(f.designs, 1);
        f.check("rec.LoadNum=1");
        QTest::keyClicks(spin, "9"); // above 6 cannot be typed
        QCOMPARE(spin->value(), 1);
    }

    // Print is there once a design is: after Calculate, for the design it made.
    void printIsEnabledOnceADesignExists() {
        Form f;
        int prints = 0;
        f.w.setPrintCommand([&prints] { ++prints; });
        f.w.show();
        auto* print = f.get<QPushButton>("Button4");
        QVERIFY(!print->isEnabled());
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(prints, 0);
        f.enter("fkEdit=abc");
        f.calculate(); // refused: still no design
        QVERIFY(!print->isEnabled());
        f.enter("fkEdit=150");
        f.calculate();
        QCOMPARE(f.designs, 1);
        QVERIFY(print->isEnabled());
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(prints, 1);
    }

    // The window cannot be made so small that the commands or the pages are cut off.
    void windowKeepsCalculateAndThePagesInView() {
        Form f;
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        const QSize designed = f.w.size();
        f.w.resize(200, 150);
        QCoreApplication::processEvents();
        QCOMPARE(f.w.size(), designed);
        for (const char* name : {"Button1", "Button3", "PageControl1"}) {
            QWidget* c = f.get<QWidget>(name);
            QVERIFY2(f.w.rect().contains(QRect(c->mapTo(&f.w, QPoint(0, 0)), c->size())), name);
        }
        // Larger: the pages take the room, the commands stay beside them.
        const QRect fk = f.get<QWidget>("fkEdit")->geometry();
        f.w.resize(designed + QSize(300, 200));
        QCoreApplication::processEvents();
        QCOMPARE(f.get<QWidget>("PageControl1")->geometry(), QRect(10, 9, 739, 550));
        QCOMPARE(f.get<QWidget>("Button1")->geometry(), QRect(764, 20, 63, 25));
        QCOMPARE(f.get<QWidget>("fkEdit")->geometry(), fk); // the page keeps its layout
        QCOMPARE(f.get<QWidget>("StringGrid2")->size(), QSize(425 + 300, 66 + 200));
    }

    void keyboardOrder() {
        Form f;
        f.w.show();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.get<QWidget>("Button1")->setFocus();
        QStringList seen;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            seen << (qobject_cast<QTabBar*>(w) ? w->parentWidget()->objectName() : w->objectName());
        }
        // Print is disabled and skipped.
        QCOMPARE(seen, QStringList({"Button2", "Button3", "Button5", "Button6", "PageControl1",
                                    "BaseNameEdit"}));
    }

    void exitWithoutChangesClosesAtOnce() {
        Form f;
        f.w.show();
        f.get<QPushButton>("Button3")->click();
        QVERIFY(!f.w.isVisible());
        QCOMPARE(f.errors, QStringList());
    }

    // The title names the project and marks changes since the start (or the last
    // Open or Save); a value typed back to what it was is no change.
    void titleMarksChanges() {
        Form f;
        f.w.show();
        QCOMPARE(f.w.windowTitle(), QStringLiteral("钢筋混凝土Varimo"));
        QVERIFY(!f.w.hasUnsavedChanges());
        auto* fk = f.get<QLineEdit>("fkEdit");
        fk->setFocus();
        fk->selectAll();
        QTest::keyClicks(fk, "200");
        QCOMPARE(f.w.windowTitle(), QStringLiteral("钢筋混凝土Varimo *"));
        fk->selectAll();
        QTest::keyClicks(fk, "150.0");
        QCOMPARE(f.w.windowTitle(), QStringLiteral("钢筋混凝土Varimo"));
        // Every kind of control counts: a list, a grid cell, the check box, a spin.
        auto* steel = f.get<QComboBox>("SteelStr");
        steel->setFocus();
        QTest::keyClick(steel, Qt::Key_Down);
        QVERIFY(f.w.hasUnsavedChanges());
        QTest::keyClick(steel, Qt::Key_Up);
        QVERIFY(!f.w.hasUnsavedChanges());
        f.enter("LoadGrid[1][2]=90");
        QVERIFY(f.w.hasUnsavedChanges());
        f.enter("LoadGrid[1][2]=100.0");
        QVERIFY(!f.w.hasUnsavedChanges());
        f.get<QCheckBox>("AutoSizeChk")->click();
        QVERIFY(f.w.hasUnsavedChanges());
        f.get<QCheckBox>("AutoSizeChk")->click();
        auto* count = f.get<QSpinBox>("LoadNumEdit");
        count->setFocus();
        QTest::keyClick(count, Qt::Key_Up);
        QVERIFY(f.w.hasUnsavedChanges());
    }

    // The page "地基土层": row 1 shows page 1's γ, fak and ηd and takes no input
    // there; the page's texts go to and from the form and count as changes; the
    // ratio is open under GB 50007-2011 only.
    void soilPage() {
        Form f;
        f.w.show();
        auto* grid = f.get<QTableWidget>("SoilLayerGrid");
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(grid->columnCount(), 6);
        f.enter("gammaEdit=19.5");
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("19.5"));
        QCOMPARE(grid->item(0, 4)->text(), f.get<QLineEdit>("fkEdit")->text().trimmed());
        QCOMPARE(grid->item(0, 5)->text(), f.get<QLineEdit>("netadEdit")->text().trimmed());
        for (int c : {2, 4, 5})
            QVERIFY(!(grid->item(0, c)->flags() & Qt::ItemIsEditable));
        for (int c : {0, 1, 3})
            QVERIFY(grid->item(0, c)->flags() & Qt::ItemIsEditable);
        f.enter("gammaEdit=18.0");
        QVERIFY(!f.w.hasUnsavedChanges());

        f.enter("SoilLayerGrid[2][4]=3.5");
        QVERIFY(f.w.hasUnsavedChanges());
        f.enter("SoilLayerGrid[2][4]=");
        QVERIFY(!f.w.hasUnsavedChanges());
        f.enter("WaterDepthEdit=1.5");
        QVERIFY(f.w.hasUnsavedChanges());
        f.enter("WaterDepthEdit=");
        QVERIFY(!f.w.hasUnsavedChanges());

        FormTexts texts;
        texts.Soil.WaterDepthEdit = "2.00";
        texts.Soil.AllowableSettlementEdit = "50.0";
        texts.Soil.QuasiPermanentEdit = "0.80";
        texts.Soil.SoilLayerGrid[0] = {"粉土", "1.20", "", "7.5", "", ""};
        texts.Soil.SoilLayerGrid[9] = {"岩", "3.00", "22.0", "50.0", "500.0", "0.00"};
        f.w.setFormTexts(texts);
        QCOMPARE(f.w.formTexts() == texts, true);
        QCOMPARE(grid->item(9, 0)->text(), QStringLiteral("岩"));

        f.check("QuasiPermanentEdit.enabled=false");
        f.choose("CodeBox#1");
        f.check("QuasiPermanentEdit.enabled=true");
        f.choose("CodeBox#0");
        f.check("QuasiPermanentEdit.enabled=false");
    }

    // Each strength box shows the table's value of the entry its list shows: at
    // start, after a change of grade or type and after a switch of the edition.
    void strengthBoxesShowTheTablesValues() {
        Form f;
        f.w.show();
        const auto shows = [&f](const char* fc, const char* ft, const char* fy) {
            QCOMPARE(f.get<QLineEdit>("fcstr")->text(), QString::fromUtf8(fc));
            QCOMPARE(f.get<QLineEdit>("ftstr")->text(), QString::fromUtf8(ft));
            QCOMPARE(f.get<QLineEdit>("fystr")->text(), QString::fromUtf8(fy));
        };
        // GBJ 10-89: C20 fc 10, ft 1.1; Ⅱ级 fy 310.
        shows("10.0", "1.10", "310.0");
        auto* grade = f.get<QComboBox>("CStr");
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(grade->currentText(), QStringLiteral("C25"));
        shows("12.5", "1.30", "310.0");
        QTest::keyClick(grade, Qt::Key_Up);
        shows("10.0", "1.10", "310.0");
        auto* edition = f.get<QComboBox>("CodeBox");
        edition->setFocus();
        QTest::keyClick(edition, Qt::Key_Down);
        QCOMPARE(edition->currentText(), QStringLiteral("GB 50007-2011"));
        // GB 50010-2010: C20 fc 9.6, ft 1.10; HRB335 fy 300.
        QCOMPARE(grade->currentText(), QStringLiteral("C20"));
        shows("9.6", "1.10", "300.0");
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Down);
        shows("11.9", "1.27", "300.0");
        QTest::keyClick(grade, Qt::Key_Up);
        shows("9.6", "1.10", "300.0");
        edition->setFocus();
        QTest::keyClick(edition, Qt::Key_Up);
        shows("10.0", "1.10", "310.0");
        f.calculate();
        QCOMPARE(f.ftSeenByDesign, 1.1);
    }

    // Rows beyond the load count are grey and take no typing; raising the count
    // gives them back with what they held.
    void loadRowsBeyondTheCountTakeNoInput() {
        Form f;
        FormTexts t;
        t.LoadGrid[1] = {"1500", "10", "20", "3", "4"};
        f.w.setFormTexts(t);
        f.get<QTabWidget>("PageControl1")->setCurrentIndex(1);
        f.w.show();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        auto* grid = f.get<QTableWidget>("LoadGrid");
        const auto clickCell = [&](int row, int column) {
            const QRect cell = grid->visualRect(grid->model()->index(row - 1, column - 1));
            clickAt(f.w, grid->viewport()->mapTo(&f.w, cell.center()));
            QCoreApplication::processEvents();
        };
        QVERIFY(!(grid->item(3, 0)->flags() & Qt::ItemIsEnabled));
        QVERIFY(!(grid->item(1, 0)->flags() & Qt::ItemIsEnabled));
        QVERIFY(grid->item(0, 0)->flags() & Qt::ItemIsEnabled);
        clickCell(4, 1);
        QTest::keyClicks(QApplication::focusWidget(), "999");
        QCoreApplication::processEvents();
        QCOMPARE(grid->item(3, 0)->text(), QString());
        clickCell(1, 1);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QCoreApplication::processEvents();
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("7"));

        auto* count = f.get<QSpinBox>("LoadNumEdit");
        count->setFocus();
        QTest::keyClick(count, Qt::Key_Up);
        QVERIFY(grid->item(1, 0)->flags() & Qt::ItemIsEnabled);
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("1500"));
        QVERIFY(!(grid->item(2, 0)->flags() & Qt::ItemIsEnabled));
        f.calculate();
        f.check("rec.LoadNum=2");
        f.check("rec.LoadF[1]=1500");
        QTest::keyClick(count, Qt::Key_Down);
        QVERIFY(!(grid->item(1, 0)->flags() & Qt::ItemIsEnabled));
    }

    // F5 计算, Ctrl+S 保存 and Ctrl+O 打开, from any control of the form.
    void commandKeys() {
        Form f;
        int saveDialogs = 0;
        int openDialogs = 0;
        f.w.setSaveNameAsker([&](const QString&, const QString&) {
            ++saveDialogs;
            return QString();
        });
        f.w.setOpenNameAsker([&](const QString&, const QString&) {
            ++openDialogs;
            return QString();
        });
        f.w.show();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        auto* fk = f.get<QLineEdit>("fkEdit");
        fk->setFocus();
        QTest::keyClick(fk, Qt::Key_F5);
        QCOMPARE(f.designs, 1);
        QTest::keyClick(fk, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(saveDialogs, 1);
        QTest::keyClick(fk, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(openDialogs, 1);
        QCOMPARE(f.designs, 1);
        QCOMPARE(f.errors, QStringList());
    }

    // 保存 reports a bad field before its dialog opens.
    void saveChecksTheInputBeforeItsDialog() {
        Form f;
        int dialogs = 0;
        f.w.setSaveNameAsker([&](const QString&, const QString&) {
            ++dialogs;
            return QString();
        });
        f.w.show();
        f.enter("gammaEdit=1 8");
        QTest::mouseClick(f.get<QPushButton>("Button5"), Qt::LeftButton);
        QCOMPARE(dialogs, 0);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("基底以下土的重度")), qPrintable(f.errors[0]));
        f.enter("gammaEdit=18");
        QTest::mouseClick(f.get<QPushButton>("Button5"), Qt::LeftButton);
        QCOMPARE(dialogs, 1);
        QCOMPARE(f.errors.size(), 1);
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
