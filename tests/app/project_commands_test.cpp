// Save and Open through the main window (dialogs answered by the test), the
// project file named on the command line, and Calculate with hand-entered
// sizes reached through Open.
#include "form_fields.h"
#include "io/project_reader.h"
#include "main_window.h"
#include "project_dialogs.h"
#include "remembered_settings.h"
#include "sheet_ui/preview_window.h"
#include "start_arguments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Every field of the record as text, with all the digits of a double. `inputs`
// leaves out what a project file does not hold (results, steps, the grade and
// type codes set at Calculate, the step-height limits).
Fields recordFields(const TBaseRec& r, bool inputs) {
    // The pairs are appended in one fixed order and each value travels with its name, so QCOMPARE
    // of two Fields lists passes only when every named value matches, and a failure shows which
    // field differs.
    Fields out;
    auto add = [&out](const QString& name, double v) {
        // Seventeen significant digits are enough to tell any two doubles apart, so equal text
        // here means equal doubles; 0.1, for example, prints as 0.10000000000000001 rather than
        // 0.1.
        out.emplace_back(name, QString::number(v, 'g', 17));
    };
    out.emplace_back("BaseName", QString::fromStdString(r.BaseName));
    // LoadNum is taken from the size of Loads rather than from a stored count, converted to int
    // and then to double like the other scalars.
    const std::pair<const char*, double> scalars[] = {{"netab", r.netab},
                                                      {"netad", r.netad},
                                                      {"ft", r.ft},
                                                      {"fc", r.fc},
                                                      {"fy", r.fy},
                                                      {"fk", r.fk},
                                                      {"gamma", r.gamma},
                                                      {"gamma0", r.gamma0},
                                                      {"gammaG", r.gammaG},
                                                      {"d", r.d},
                                                      {"LoadNum", static_cast<int>(r.Loads.size())},
                                                      {"Ht", r.Ht},
                                                      {"BxdivBy", r.BxdivBy},
                                                      {"Bc", r.Bc},
                                                      {"Hc", r.Hc},
                                                      {"BaseStep", r.BaseStep},
                                                      {"alfab", r.alfab},
                                                      {"alfah", r.alfah},
                                                      {"dmin", r.dmin},
                                                      {"smax", r.smax},
                                                      {"smin", r.smin},
                                                      {"sPrecision", r.sPrecision},
                                                      {"rhomin", r.rhomin},
                                                      {"AlfaAs", r.AlfaAs}};
    for (const auto& [name, v] : scalars)
        add(name, v);
    // Six load sets are always emitted. Slots at or past Loads.size() come out as a default
    // LoadSet, so a record with three loads still yields the same field count as one with six. Any
    // sets beyond the sixth are not compared.
    for (std::size_t i = 0; i < 6; ++i) {
        const LoadSet s = i < r.Loads.size() ? r.Loads[i] : LoadSet{};
        add(QStringLiteral("LoadF[%1]").arg(i), s.F);
        add(QStringLiteral("LoadMx[%1]").arg(i), s.Mx);
        add(QStringLiteral("LoadMy[%1]").arg(i), s.My);
        add(QStringLiteral("LoadQx[%1]").arg(i), s.Qx);
        add(QStringLiteral("LoadQy[%1]").arg(i), s.Qy);
    }
    // With inputs set, the list stops after the load sets, before any value that only Calculate
    // produces.
    if (inputs)
        return out;
    // Held in metres in the file, captured as millimetres × 0.001.
    const std::pair<const char*, double> more[] = {{"aas", r.aas},
                                                   {"BaseSizeSnap", r.BaseSizeSnap},
                                                   {"BaseHSnap", r.BaseHSnap},
                                                   {"Hmin", r.Hmin},
                                                   {"HsMax", r.HsMax},
                                                   {"HsMin", r.HsMin},
                                                   {"ConcreteGrade", r.ConcreteGrade},
                                                   {"SteelType", r.SteelType},
                                                   {"p", r.p},
                                                   {"pmax", r.pmax},
                                                   {"pmin", r.pmin},
                                                   {"f", r.f},
                                                   {"G", r.G},
                                                   {"A", r.A},
                                                   {"Mx", r.Mx},
                                                   {"My", r.My},
                                                   {"Asx", r.Asx},
                                                   {"Asy", r.Asy}};
    for (const auto& [name, v] : more)
        add(name, v);
    // Seven entries of each step array are compared whatever BaseStep is, so unused entries must
    // match too.
    for (std::size_t i = 0; i < 7; ++i) {
        add(QStringLiteral("Bx[%1]").arg(i), r.Bx[i]);
        add(QStringLiteral("By[%1]").arg(i), r.By[i]);
        add(QStringLiteral("H[%1]").arg(i), r.H[i]);
    }
    out.emplace_back("BarsX", QString::fromStdString(r.BarsX));
    out.emplace_back("BarsY", QString::fromStdString(r.BarsY));
    return out;
}

// A project file: the header in GB2312, then the given lines (ASCII), CR LF.
QByteArray projectBytes(const QStringList& lines) {
    // Each line goes through toLatin1, which turns any character outside Latin-1 into '?'. Files
    // with a Chinese footing name therefore come from the fixtures rather than from this helper.
    QByteArray out = ProjectHeaderBytes() + "\r\n";
    for (const QString& line : lines)
        out += line.toLatin1() + "\r\n";
    return out;
}

// The form defaults as a file: C20, Ⅱ级, soil "其他" (ηb = 0), one load set.
QStringList defaultLines() {
    return {"J-1",
            "2",
            "1 0.05",
            "11 150.00 0.00 1.00 18.00 18.00 1.00",
            "1 1.00 20.00",
            "2000.00 100.00 100.00 22.00 -34.00",
            "1.00 1 0.40 0.40",
            "TRUE",
            "0.100 0.050 0.30 1.00 1.20",
            "12 250 150 0.15 1.00 50"};
}

QString fixture(const char* name) {
    // VARIMO_IO_FIXTURES is a string literal macro, so it joins "/" by literal concatenation
    // before the name is appended.
    return QStringLiteral(VARIMO_IO_FIXTURES "/") + QString::fromUtf8(name);
}

// A main window whose dialogs answer with a set name, whose message box and
// sheet are recorders; the design calculation is the real one.
struct Window {
    // The form under test. The hooks installed in the constructor replace its dialogs, message box
    // and sheet.
    TForm1 w;
    QStringList errors;
    // Counts calls of the sheet hook, that is, Calculate runs that got as far as drawing.
    int sheets = 0;
    TBaseRec drawn; // the record as the sheet received it
    // Returned by both the Save and the Open name asker. An empty answer acts as a cancelled
    // dialog.
    QString dialogAnswer;
    int dialogs = 0;
    QString dialogFolder; // where the last dialog started
    QString dialogFile;   // the name it suggested

    Window() {
        w.setErrorReporter([this](const QString& m) { errors << m; });
        // The sheet hook copies design.rec, so drawn holds the record exactly as Calculate left
        // it, results included.
        w.setSheetHook([this](const FootingDesign& design, const FormTexts&) {
            ++sheets;
            drawn = design.rec;
        });
        // One lambda serves both askers, so dialogs counts Save and Open together, and
        // dialogFolder and dialogFile hold whichever asked last.
        const auto answer = [this](const QString& folder, const QString& file) {
            ++dialogs;
            dialogFolder = folder;
            dialogFile = file;
            return dialogAnswer;
        };
        w.setSaveNameAsker(answer);
        w.setOpenNameAsker(answer);
        // The question about unsaved changes is answered from changesAnswer without a message box,
        // and each name asked about is recorded.
        w.setChangesQuestion([this](const QString& name) {
            questions << name;
            return changesAnswer;
        });
    }

    // Asked about unsaved changes: the names asked about, and the answer given.
    QStringList questions;
    // Discard by default, so Open in an edited window goes on without writing anything.
    UnsavedChangesAnswer changesAnswer = UnsavedChangesAnswer::Discard;

    template <class T> T* get(const char* name) {
        // qFatal ends the whole test run, not just the current test, when an objectName does not
        // exist.
        T* c = w.findChild<T*>(QString::fromUtf8(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    void save(const QString& path) {
        // The answer must be set before the click, because the click calls the asker before it
        // returns.
        dialogAnswer = path;
        get<QPushButton>("Button5")->click();
    }
    void open(const QString& path) {
        dialogAnswer = path;
        get<QPushButton>("Button6")->click();
    }
    void calculate() { get<QPushButton>("Button1")->click(); }

    // The user's choice in a list: its handler runs.
    void choose(const char* list, int position) {
        auto* box = get<QComboBox>(list);
        box->setCurrentIndex(position);
        emit box->activated(position);
    }

    // Row and column as the user counts them in the step table (1-based).
    void setStep(int row, int column, const QString& text) {
        // Subtracts one from row and column to reach the widget's 0-based cells, so setStep(2, 3,
        // …) writes the H of the second step.
        get<QTableWidget>("StringGrid2")->item(row - 1, column - 1)->setText(text);
    }
};

struct TempFiles {
    // QTemporaryDir deletes the directory and everything in it when the TempFiles object is
    // destroyed.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Opening for WriteOnly truncates an existing file. A failed open or a short write ends the
    // run. The returned name is the full path, ready for the dialog answer.
    QString write(const char* name, const QByteArray& bytes) const {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return f.fileName();
    }
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as an empty array, so it compares like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Answers the next message box with the button of that objectName, once the
// event loop runs it; `asked` receives the box's text.
void answerNextBox(const QString& button, QString& asked) {
    // The lambda is queued and only runs once an event loop processes events, normally the one
    // inside the message box's exec. It must be queued before the command that shows the box,
    // because that call does not return until the box is answered. `asked` is captured by
    // reference and must outlive the callback.
    QTimer::singleShot(0, [button, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            qFatal("no message box");
        asked = box->text();
        // The button is found by objectName, such as "CancelButton", and clicked with the mouse so
        // the box closes the way a user closes it.
        QTest::mouseClick(box->findChild<QPushButton*>(button), Qt::LeftButton);
    });
}

// Types into a line edit (or the edit of a spin or list) as the user does.
void typeInto(QWidget* control, const QString& text) {
    QWidget* target = control;
    // Spin boxes and editable combo boxes keep their text in a child QLineEdit; the keys go there.
    if (auto* edit = control->findChild<QLineEdit*>())
        target = edit;
    target->setFocus();
    // Ctrl+A selects the existing text so the typed keys replace it. Unlike setText, key events
    // make the edit emit its user-editing signals.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(target, text);
}

class ProjectCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // In test mode QStandardPaths points at separate test locations, so nothing written here
        // lands in the user's real settings.
        QStandardPaths::setTestModeEnabled(true); // never the user's own settings
    }

    // 退出, the window's close box and 打开 ask before changes are lost: 取消
    // keeps everything, 不保存 goes on, 保存 writes the file first.
    void changesAreNotLostWithoutAQuestion_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        // Three commands times three buttons gives nine rows. Only 保存 sets saved, and only 取消
        // stops the command.
        for (const char* command : {"退出", "close box", "打开"}) {
            QTest::addRow("%s, 取消", command) << command << "CancelButton" << false << false;
            QTest::addRow("%s, 不保存", command)
                << command << "DiscardChangesButton" << true << false;
            QTest::addRow("%s, 保存", command) << command << "SaveChangesButton" << true << true;
        }
    }

    void changesAreNotLostWithoutAQuestion() {
        QFETCH(QString, command);
        QFETCH(QString, button);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        TempFiles files;
        QStringList other = defaultLines();
        // The file Open loads when the question lets it go on; its name J-9 shows whether it was
        // loaded.
        other[0] = "J-9";
        const QString otherPath = files.write("other.FDN", projectBytes(other));
        const QString mine = files.path("mine.FDN");
        // A bare TForm1 rather than a Window: no changes question is installed, so the real
        // message box appears and answerNextBox answers it.
        TForm1 w; // the real question
        QStringList errors;
        w.setErrorReporter([&](const QString& m) { errors << m; });
        w.setSaveNameAsker([&](const QString&, const QString&) { return mine; });
        w.setOpenNameAsker([&](const QString&, const QString&) { return otherPath; });
        w.show();
        w.activateWindow();
        // Waits until the window is active before typing, so typeInto's focus and key presses
        // reach the field.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeInto(w.findChild<QLineEdit*>("fkEdit"), "200");
        // Typing into a field marks the form as changed, which shows as " *" after the title.
        QCOMPARE(w.windowTitle(), QStringLiteral("钢筋混凝土Varimo *"));

        QString asked;
        // Queued before the command, because the question's box blocks until it is answered.
        answerNextBox(button, asked);
        if (command == "退出")
            QTest::mouseClick(w.findChild<QPushButton*>("Button3"), Qt::LeftButton);
        else if (command == "打开")
            QTest::mouseClick(w.findChild<QPushButton*>("Button6"), Qt::LeftButton);
        else
            w.close(); // what the window's close box sends
        // Lets any work still queued by the command finish before the results are checked.
        QCoreApplication::processEvents();
        // The question names the footing from the form's name field, here the default "XX工程 J-1".
        QCOMPARE(asked, QStringLiteral("是否保存对“XX工程 J-1”的修改？"));
        QCOMPARE(errors, QStringList());
        QCOMPARE(QFile::exists(mine), saved);
        if (saved)
            QVERIFY(readAll(mine).contains("\r\n11 200.00 "));
        // Open never hides the window. Going on loads J-9 and shows the file name with no " *";
        // cancelling keeps the edited form and its marker.
        if (command == "打开") {
            QVERIFY(w.isVisible());
            QCOMPARE(w.findChild<QLineEdit*>("BaseNameEdit")->text(),
                     goesOn ? QStringLiteral("J-9") : QStringLiteral("XX工程 J-1"));
            QCOMPARE(w.windowTitle(), goesOn ? QStringLiteral("钢筋混凝土Varimo - other.FDN")
                                             : QStringLiteral("钢筋混凝土Varimo *"));
        } else {
            // Quit and the close box hide the window only when the answer lets them go on.
            QCOMPARE(w.isVisible(), !goesOn);
            if (saved)
                QCOMPARE(w.windowTitle(), QStringLiteral("钢筋混凝土Varimo - mine.FDN"));
        }
    }

    // Unchecked "计算确定基础尺寸" with steps entered by hand and another step-height
    // range: the file keeps both, and Open shows every value in place, in a fresh
    // window and in one that showed another footing; a file without them empties
    // the step table and takes the default range.
    void handSizesAndStepHeightsAreSavedAndOpened() {
        TempFiles files;
        const QString path = files.path("hand.FDN");
        Window a;
        // Shows the page that holds the check box before clicking it with the mouse.
        a.get<QTabWidget>("PageControl1")->setCurrentIndex(2);
        a.w.show();
        auto* box = a.get<QCheckBox>("AutoSizeChk");
        // Clicks near the left edge at half height, rather than at the centre of the whole check
        // box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(!box->isChecked());
        typeInto(a.get<QSpinBox>("BaseStepEdit"), "2");
        const QStringList typed = {"3.0", "2.8", "0.9", "1.8", "1.6", "0.45"};
        // Six values fill two rows of three, Bx By H per row. i / 3 picks the row and i % 3 the
        // column, so i = 4 puts "1.6" at row 2, column 2.
        for (int i = 0; i < typed.size(); ++i)
            a.setStep(i / 3 + 1, i % 3 + 1, typed[i]);
        a.get<QTabWidget>("PageControl1")->setCurrentIndex(3);
        typeInto(a.get<QComboBox>("HsMaxBox"), "450");
        typeInto(a.get<QComboBox>("HsMinBox"), "200");
        a.save(path);
        QCOMPARE(a.errors, QStringList());
        const QByteArray bytes = readAll(path);
        // The file ends with the FALSE flag, the two unchanged lines, then a STEPS line with three
        // decimals per value and an HSRANGE line with one decimal. QVERIFY2 prints the bytes if
        // they differ.
        QVERIFY2(bytes.endsWith("\r\nFALSE\r\n0.100 0.050 0.30 1.00 1.20\r\n12 250 150 0.15 1.00 "
                                "50\r\nSTEPS 3.000 2.800 0.900 1.800 1.600 0.450\r\nHSRANGE 450.0 "
                                "200.0\r\n"),
                 bytes.constData());

        // Opened steps are shown with two decimals: 3.0 as "3.00", 0.45 as "0.45".
        const QStringList shownSteps = {"3.00", "2.80", "0.90", "1.80", "1.60", "0.45"};
        const auto showsTheFile = [&](Window& b) {
            QCOMPARE(b.errors, QStringList());
            QVERIFY(!b.get<QCheckBox>("AutoSizeChk")->isChecked());
            auto* grid = b.get<QTableWidget>("StringGrid2");
            for (int i = 0; i < shownSteps.size(); ++i)
                QCOMPARE(grid->item(i / 3, i % 3)->text(), shownSteps[i]);
            // The third row must be empty because the file holds two steps. The running window had
            // "1.0" there, so this shows that Open clears rows the file does not fill.
            for (int c = 0; c < 3; ++c)
                QCOMPARE(grid->item(2, c)->text(), QString());
            QCOMPARE(b.get<QComboBox>("HsMaxBox")->currentText(), QStringLiteral("450"));
            QCOMPARE(b.get<QComboBox>("HsMinBox")->currentText(), QStringLiteral("200"));
            // Calculate must use the hand sizes: Bx[0] is the first row's Bx, H[1] the second
            // row's H, and HsMax is the opened upper limit.
            b.calculate();
            QCOMPARE(b.errors, QStringList());
            QCOMPARE(b.sheets, 1);
            QCOMPARE(b.drawn.Bx[0], 3.0);
            QCOMPARE(b.drawn.H[1], 0.45);
            QCOMPARE(b.drawn.HsMax, 450.0);
        };
        Window fresh;
        fresh.open(path);
        showsTheFile(fresh);

        Window running; // showed another footing's sizes and range before
        // The click turns automatic sizing off, so this window starts with hand sizes and an upper
        // limit of 350 that the file must replace.
        running.get<QCheckBox>("AutoSizeChk")->click();
        running.setStep(1, 1, "5.0");
        running.setStep(3, 1, "1.0");
        running.get<QComboBox>("HsMaxBox")->setEditText("350");
        running.open(path);
        showsTheFile(running);

        // Saved again unchanged: the same bytes.
        running.save(files.path("again.FDN"));
        // Opening and saving again without edits gives the identical bytes, so nothing read is
        // rounded or dropped.
        QCOMPARE(readAll(files.path("again.FDN")), bytes);

        // An older file: no sizes, the default range.
        running.open(files.write("old.FDN", projectBytes(defaultLines())));
        QCOMPARE(running.get<QTableWidget>("StringGrid2")->item(0, 0)->text(), QString());
        QCOMPARE(running.get<QComboBox>("HsMaxBox")->currentText(), QStringLiteral("500"));
        QCOMPARE(running.get<QComboBox>("HsMinBox")->currentText(), QStringLiteral("300"));
    }

    // The last eight projects, the last folder and the preview's size, zoom and
    // scale are there in the next run; an entry of the list opens its file.
    void recentFilesAndPlacesAreRememberedBetweenRuns() {
        QTemporaryDir settingsDir;
        // The settings live in an ini file in a temporary folder, so both runs read and write only
        // that file.
        const QString ini = settingsDir.filePath("varimo.ini");
        TempFiles files;
        QStringList paths;
        // Ten projects, p0.FDN to p9.FDN, named P-0 to P-9, two more than the list keeps.
        for (int i = 0; i < 10; ++i) {
            QStringList lines = defaultLines();
            lines[0] = QStringLiteral("P-%1").arg(i);
            paths << files.write(qPrintable(QStringLiteral("p%1.FDN").arg(i)), projectBytes(lines));
        }
        {
            QSettings settings(ini, QSettings::IniFormat);
            Window a;
            TForm7 preview(&a.w);
            RememberBetweenRuns(a.w, preview, settings);
            // The recent button stays disabled while the list is empty.
            QVERIFY(!a.get<QPushButton>("RecentButton")->isEnabled());
            for (const QString& p : paths)
                a.open(p);
            // Opening p4 again moves it to the top without a second entry. After the save, the
            // eight kept are saved, p4, p9, p8, p7, p6, p5 and p3; p0 to p2 fall off the end.
            a.open(paths[4]); // opened again: to the top, once
            a.save(files.path("saved.FDN"));
            QCOMPARE(a.errors, QStringList());
            preview.findChild<QSpinBox*>("SpinEdit4")->setValue(12);
            preview.findChild<QComboBox*>("ComboBox1")->setEditText("50");
            preview.resize(900, 640);
            // The preview's size, spin value and scale text are stored only by this explicit call.
            StorePreviewSettings(preview, settings);
        }
        QSettings settings(ini, QSettings::IniFormat);
        Window b;
        b.w.show();
        TForm7 preview(&b.w);
        RememberBetweenRuns(b.w, preview, settings);
        QCOMPARE(preview.size(), QSize(900, 640));
        QCOMPARE(preview.findChild<QSpinBox*>("SpinEdit4")->value(), 12);
        QCOMPARE(preview.findChild<QComboBox*>("ComboBox1")->currentText(), QStringLiteral("50"));
        // The scale text "50" comes back as the sheet's ScaleDenom.
        QCOMPARE(preview.sheetState().ScaleDenom, 50);
        // An empty answer cancels; the call only shows that the dialog starts in the folder of the
        // last saved file.
        b.save(QString());
        QCOMPARE(b.dialogFolder, files.dir.path());

        auto* button = b.get<QPushButton>("RecentButton");
        QVERIFY(button->isEnabled());
        auto* menu = b.w.findChild<QMenu*>("RecentMenu");
        QStringList listed;
        // Each action's data holds the full path; only the file name is compared.
        for (QAction* a : menu->actions())
            listed << QFileInfo(a->data().toString()).fileName();
        QCOMPARE(listed, QStringList({"saved.FDN", "p4.FDN", "p9.FDN", "p8.FDN", "p7.FDN", "p6.FDN",
                                      "p5.FDN", "p3.FDN"}));
        // The third entry, chosen from the keyboard in the open list.
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_3);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(b.w.baseRec().BaseName, "P-9");
        QCOMPARE(QFileInfo(b.w.projectFileName()).fileName(), QStringLiteral("p9.FDN"));
        QCOMPARE(QFileInfo(menu->actions().value(0)->data().toString()).fileName(),
                 QStringLiteral("p9.FDN"));
        // A file that is gone is said so and leaves the list.
        QVERIFY(QFile::remove(paths[8]));
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_4); // p8
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The one message names the missing file. The entry leaves both the menu and the ini file
        // at once, 8 − 1 = 7.
        QCOMPARE(b.errors.size(), 1);
        QVERIFY2(b.errors[0].contains("p8.FDN"), qPrintable(b.errors[0]));
        QCOMPARE(menu->actions().size(), 7);
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("recentFiles").toStringList().size(),
                 7);
    }

    // A killed run's temporary file beside a recent project is gone at the next
    // start; a user's file that merely looks like one stays.
    void staleTemporariesBesideRecentProjectsGoAtTheStart() {
        QTemporaryDir settingsDir;
        const QString ini = settingsDir.filePath("varimo.ini");
        TempFiles files;
        const QString project = files.write("J-1.FDN", projectBytes(defaultLines()));
        // The two written names differ in form: only the first begins with a dot and ends in .tmp.
        const QString stale = files.write(".J-1.FDN.varimo-k1ll3d.tmp", "half a project");
        const QString users = files.write("J-1.FDN.k1ll3d", "mine");
        // The recent list is written to the ini file before the start code reads it; the temporary
        // QSettings writes it when destroyed at the end of the statement.
        QSettings(ini, QSettings::IniFormat).setValue("recentFiles", QStringList{project});
        QSettings settings(ini, QSettings::IniFormat);
        Window w;
        TForm7 preview(&w.w);
        // The cleanup happens inside RememberBetweenRuns, with no dialog or Open involved.
        RememberBetweenRuns(w.w, preview, settings);
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(users));
        QVERIFY(QFileInfo::exists(project));
    }

    void saveThenOpenGivesTheFormAndRecordBack_data() {
        QTest::addColumn<int>("concrete");
        QTest::addColumn<int>("steel");
        QTest::addColumn<bool>("autoSize");
        // Strengths the form shows after Open, with two decimals.
        QTest::addColumn<QStringList>("strengthsAfterOpen"); // fcstr, ftstr, fystr
        QTest::newRow("free-entry strengths, hand-entered sizes")
            << 11 << 6 << false << QStringList{"16.50", "1.55", "300.00"};
        QTest::newRow("C30 and Ⅱ级 from the tables, automatic sizing")
            << 4 << 1 << true << QStringList{"15.00", "1.50", "310.00"};
    }

    void saveThenOpenGivesTheFormAndRecordBack() {
        QFETCH(int, concrete);
        QFETCH(int, steel);
        QFETCH(bool, autoSize);
        QFETCH(QStringList, strengthsAfterOpen);
        TempFiles files;
        const QString path = files.path("j2.FDN");

        Window a;
        FormTexts t;
        t.BaseNameEdit = "综合楼 J-2";
        t.fcstr = "16.50";
        t.ftstr = "1.55";
        t.fystr = "300.00";
        t.aasstr = "40.0";
        t.SoilBox = 3;
        t.fkEdit = "180.5";
        t.netabEdit = "0.30";
        t.netadEdit = "1.60";
        t.gammaEdit = "19.0";
        t.gamma0Edit = "18.5";
        t.dEdit = "1.5";
        t.LoadNumEdit = "3";
        t.HtEdit = "1.8";
        t.gammaGEdit = "20.0";
        t.LoadGrid[0] = {"2500.5", "-120.0", "80.0", "-15.0", "30.0"};
        t.LoadGrid[1] = {"1800.0", "0.0", "-250.3", "40.0", "0.0"};
        t.LoadGrid[2] = {"3100.0", "300.0", "300.0", "-22.0", "-34.0"};
        t.BxdivByEdit = "1.3";
        t.BaseStepEdit = "2";
        t.BcEdit = "0.50";
        t.HcEdit = "0.35";
        t.AutoSizeChk = autoSize;
        t.BaseSizeSnapBox = "50";
        t.BaseHSnapBox = "100";
        t.HminEdit = "350";
        t.alfabEdit = "1.10";
        t.alfahEdit = "1.15";
        t.dminBox = "10";
        t.smaxBox = "200";
        t.sminBox = "100";
        t.rhominEdit = "0.20";
        t.AlfaAsEdit = "1.05";
        t.sPrecisionBox = "10";
        // setFormTexts fills every field at once. The grade choices that follow can then overwrite
        // the three strength boxes.
        a.w.setFormTexts(t);
        a.choose("CStr", concrete); // a table grade fills the strength boxes
        a.choose("SteelStr", steel);
        a.save(path);
        QCOMPARE(a.errors, QStringList());
        QCOMPARE(a.dialogs, 1);
        QVERIFY(QFile::exists(path));
        QCOMPARE(a.w.projectFileName(), path); // the form is that file now (its title)

        Window b;
        b.open(path);
        QCOMPARE(b.errors, QStringList());
        QCOMPARE(b.w.projectFileName(), path);
        FormTexts expected = a.w.formTexts();
        // The opened form must equal the saved form except that the strengths appear with two
        // decimals.
        expected.fcstr = strengthsAfterOpen[0].toStdString(); // shown with 2 decimals
        expected.ftstr = strengthsAfterOpen[1].toStdString();
        expected.fystr = strengthsAfterOpen[2].toStdString();
        QCOMPARE(flatten(b.w.formTexts()), flatten(expected));
        // Only inputs are compared here, because Open does not produce results or the values set
        // at Calculate.
        QCOMPARE(recordFields(b.w.baseRec(), true), recordFields(a.w.baseRec(), true));
        // What Calculate designs after Open is exactly what was saved.
        QVERIFY(b.w.captureInput());
        QVERIFY(a.w.captureInput());
        QCOMPARE(recordFields(b.w.baseRec(), false), recordFields(a.w.baseRec(), false));
    }

    // The dialogs start in the folder of the last project opened or saved in
    // this run, the documents folder before that; Save suggests the footing's name.
    void dialogsStartInTheLastProjectFolder() {
        // Two separate folders, so a change of start folder shows.
        TempFiles a, b;
        const QString elsewhere = b.write("j3.FDN", projectBytes(defaultLines()));
        Window f;
        f.save(QString()); // cancelled
        // Before any project is opened or saved in this run, both dialogs start in
        // DefaultProjectFolder(). Save suggests the default footing name with .FDN; Open suggests
        // no name.
        QCOMPARE(f.dialogFolder, DefaultProjectFolder());
        QCOMPARE(f.dialogFile, QStringLiteral("XX工程 J-1.FDN"));
        f.open(QString());
        QCOMPARE(f.dialogFolder, DefaultProjectFolder());
        QCOMPARE(f.dialogFile, QString());

        f.save(a.path("j1.FDN"));
        f.open(QString());
        QCOMPARE(f.dialogFolder, a.dir.path());
        f.open(elsewhere);
        // The file in the second folder holds J-1, so the next Save suggests "J-1.FDN" there.
        QCOMPARE(f.w.baseRec().BaseName, "J-1");
        f.save(QString());
        QCOMPARE(f.dialogFolder, b.dir.path());
        QCOMPARE(f.dialogFile, QStringLiteral("J-1.FDN"));

        // A refused Save and a failed Open leave the folder where it was.
        f.get<QLineEdit>("BcEdit")->setText("-1");
        f.save(a.path("bad.FDN"));
        f.open(a.path("missing.FDN"));
        // One message for the refused Save and one for the missing file.
        QCOMPARE(f.errors.size(), 2);
        f.open(QString());
        QCOMPARE(f.dialogFolder, b.dir.path());
    }

    void projectDialogSetUp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("plain") << "XX工程 J-1"
                               << "XX工程 J-1.FDN";
        QTest::newRow("characters no file name holds") << " A/B:C*?\"<>|\\ "
                                                       << "A_B_C_______.FDN";
        // A blank name suggests no file name at all, so the selection check below is skipped.
        QTest::newRow("empty") << "  " << QString();
    }

    void projectDialogSetUp() {
        QFETCH(QString, name);
        QFETCH(QString, suggested);
        QCOMPARE(ProjectFileNameFor(name.toStdString()), suggested);
        TempFiles files;
        QFileDialog dialog;
        // Qt's own dialog, so directory, filters and selection can be read back without a platform
        // dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        SetUpProjectDialog(dialog, QFileDialog::AcceptSave, files.dir.path(), suggested);
        // Both sides go through absolutePath, so paths that differ only in form still compare
        // equal.
        QCOMPARE(QDir(dialog.directory()).absolutePath(), QDir(files.dir.path()).absolutePath());
        QCOMPARE(dialog.nameFilters(), QStringList{"独立基础数据文件(*.FDN)"});
        QCOMPARE(dialog.defaultSuffix(), QStringLiteral("FDN"));
        if (!suggested.isEmpty())
            QCOMPARE(dialog.selectedFiles(), QStringList{files.dir.filePath(suggested)});
    }

    // Cancelling both dialogs must leave the form, the record, the project name and the folder
    // exactly as they were.
    void cancelledDialogsChangeNothing() {
        TempFiles files;
        Window f;
        const FormTexts before = f.w.formTexts();
        f.save(QString());
        f.open(QString());
        // Both askers were still called, which shows the cancel came from the dialog and not from
        // an early return.
        QCOMPARE(f.dialogs, 2);
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(f.w.projectFileName(), QString());
        QCOMPARE(flatten(f.w.formTexts()), flatten(before));
        // The record still equals a default TBaseRec, so a cancelled Save never captured the form.
        QCOMPARE(recordFields(f.w.baseRec(), false), recordFields(TBaseRec{}, false));
        QVERIFY(QDir(files.dir.path()).isEmpty());
    }

    void saveOfARefusedValueWritesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        // The message must quote the refused text in “” and name the field by its label.
        QTest::newRow("not a number") << "fkEdit"
                                      << "1.5.0"
                                      << "地基承载力标准值";
        QTest::newRow("negative column") << "BcEdit"
                                         << "-0.40"
                                         << "上柱宽bc";
        QTest::newRow("cover not below the minimum height") << "aasstr"
                                                            << "400"
                                                            << "基础最小高度";
    }

    void saveOfARefusedValueWritesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, named);
        TempFiles files;
        const QString path = files.path("bad.FDN");
        Window f;
        // setText is enough here because Save reads the text when it captures.
        f.get<QLineEdit>(qPrintable(field))->setText(text);
        f.save(path);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains("“" + text + "”") && f.errors[0].contains(named),
                 qPrintable(f.errors[0]));
        // A refused value stops Save before the file is created and leaves the record at its
        // default.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(recordFields(f.w.baseRec(), false), recordFields(TBaseRec{}, false));
    }

    void saveOfANameOutsideGb2312LeavesTheEarlierFile() {
        TempFiles files;
        const QString path = files.path("j1.FDN");
        Window f;
        f.save(path);
        QCOMPARE(f.errors, QStringList());
        const QByteArray earlier = readAll(path);
        QVERIFY(earlier.startsWith(ProjectHeaderBytes()));

        // U+1F3D7 lies outside GB2312, the header's encoding, so the name cannot be written. fk
        // also changes so that any write would show in the bytes.
        f.get<QLineEdit>("BaseNameEdit")->setText(QStringLiteral("J-1 \U0001F3D7"));
        f.get<QLineEdit>("fkEdit")->setText("200.0");
        f.save(path);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("\U0001F3D7")), qPrintable(f.errors[0]));
        // The earlier file keeps every byte and is the only file listed in the folder.
        QCOMPARE(readAll(path), earlier);
        QCOMPARE(QDir(files.dir.path()).entryList(QDir::Files), QStringList{"j1.FDN"});
    }

    void saveReplacesAnExistingFileWithoutAQuestion() {
        TempFiles files;
        // An existing non-project file is replaced on Save with no question asked; Window installs
        // no handler that could answer one.
        const QString path = files.write("old.FDN", "something else\r\n");
        Window f;
        f.save(path);
        QCOMPARE(f.errors, QStringList());
        QVERIFY(readAll(path).startsWith(ProjectHeaderBytes()));
    }

    void openOfAForeignFileIsReportedAndChangesNothing() {
        TempFiles files;
        const QString earlier = files.write("j1.FDN", projectBytes(defaultLines()));
        // The first line is not the project header, so the file is not a project.
        const QString path = files.write("notes.FDN", "钢筋混凝土 notes\r\n1 2 3\r\n");
        Window f;
        f.open(earlier);
        f.get<QLineEdit>("fkEdit")->setText("175.0");
        // Captured after the edit, so the record compared later includes fk = 175.
        QVERIFY(f.w.captureInput());
        const FormTexts form = f.w.formTexts();
        const Fields record = recordFields(f.w.baseRec(), false);
        f.open(path);
        // The message the batch tool gives for such a file.
        QCOMPARE(f.errors,
                 QStringList{QStringLiteral("文件“%1”：不是Varimo数据文件（第一行不是“"
                                            "钢筋混凝土VarimoV1.00版数据文件”），未打开。")
                                 .arg(QDir::toNativeSeparators(path))});
        QCOMPARE(f.w.projectFileName(), earlier);
        QCOMPARE(flatten(f.w.formTexts()), flatten(form));
        QCOMPARE(recordFields(f.w.baseRec(), false), record);
    }

    // A file may hold a value the capture refuses: it opens, so that it can be
    // mended, and Calculate says what is wrong.
    void fileWithAnImpossibleValueOpensAndCalculateRefuses() {
        TempFiles files;
        QStringList lines = defaultLines();
        // Sets Bc, the third value of the column line, to −0.40. Open keeps it as text; only
        // Calculate checks it.
        lines[6] = "1.00 1 -0.40 0.40";
        const QString path = files.write("negative.FDN", projectBytes(lines));
        Window f;
        f.open(path);
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(f.get<QLineEdit>("BcEdit")->text(), QStringLiteral("-0.40"));
        f.calculate();
        // The message quotes the field label and the shown text, and no sheet is drawn.
        QCOMPARE(f.errors, QStringList{"“上柱宽bc”应大于0，现为“-0.40”。请改正后再计算。"});
        QCOMPARE(f.sheets, 0);
        f.get<QLineEdit>("BcEdit")->setText("0.40");
        f.calculate();
        QCOMPARE(f.sheets, 1);
    }

    void openOfADamagedFileChangesNothing_data() {
        // An empty value means no file is written and the path does not exist.
        QTest::addColumn<QByteArray>("bytes"); // empty: no such file
        QTest::addColumn<QString>("said");     // part of the message
        QStringList nonNumber = defaultLines();
        nonNumber[3] = "11 150.00 O.00 1.00 18.00 18.00 1.00"; // line 5: letter O
        QStringList sevenLoads = defaultLines();
        sevenLoads[4] = "7 1.00 20.00";
        QStringList early = defaultLines().mid(0, 7);
        QTest::newRow("non-number on line 5") << projectBytes(nonNumber) << "第5行";
        QTest::newRow("load count 7 on line 6") << projectBytes(sevenLoads) << "荷载组数";
        QTest::newRow("ends before line 9") << projectBytes(early) << "第9行";
        QTest::newRow("no such file") << QByteArray() << "无法打开";
    }

    void openOfADamagedFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        TempFiles files;
        QStringList good = defaultLines();
        good[0] = "J-7";
        const QString goodPath = files.write("good.FDN", projectBytes(good));
        const QString path =
            bytes.isEmpty() ? files.path("missing.FDN") : files.write("damaged.FDN", bytes);
        Window f;
        f.open(goodPath);
        // An edit after Open. A failed Open must neither drop it nor reload the good file.
        f.get<QLineEdit>("HtEdit")->setText("1.5"); // an edit since
        QCOMPARE(f.errors, QStringList());
        const FormTexts form = f.w.formTexts();
        const Fields record = recordFields(f.w.baseRec(), false);

        f.open(path);
        QCOMPARE(f.errors.size(), 1);
        // The message must say what is wrong and which file.
        QVERIFY2(f.errors[0].contains(said) && f.errors[0].contains(path), qPrintable(f.errors[0]));
        // The form still belongs to the good file, with the edited texts and the same record.
        QCOMPARE(f.w.projectFileName(), goodPath);
        QCOMPARE(flatten(f.w.formTexts()), flatten(form));
        QCOMPARE(recordFields(f.w.baseRec(), false), record);
    }

    void openOfAHandEnteredFileSwitchesTheForm() {
        Window f;
        const QStringList boxes = {"fcstr", "ftstr", "fystr"};
        f.open(fixture("six_loads.FDN")); // "FALSE", free-entry strengths, GB2312 name
        QCOMPARE(f.errors, QStringList());
        QVERIFY(!f.get<QCheckBox>("AutoSizeChk")->isChecked());
        // With automatic sizing off, the ratio field is disabled and the step count and table are
        // enabled; opening a TRUE file reverses all three.
        QVERIFY(!f.get<QWidget>("BxdivByEdit")->isEnabled());
        QVERIFY(f.get<QWidget>("BaseStepEdit")->isEnabled());
        QVERIFY(f.get<QWidget>("StringGrid2")->isEnabled());
        QCOMPARE(f.get<QLineEdit>("BaseNameEdit")->text(), QStringLiteral("综合楼 J-3"));
        QCOMPARE(f.get<QSpinBox>("LoadNumEdit")->value(), 6);
        QCOMPARE(f.get<QLineEdit>("fcstr")->text(), QStringLiteral("16.50"));
        QCOMPARE(f.get<QLineEdit>("fystr")->text(), QStringLiteral("300.00"));
        for (const QString& name : boxes) // Open leaves their enabled state
            QVERIFY2(!f.get<QWidget>(qPrintable(name))->isEnabled(), qPrintable(name));

        f.open(fixture("defaults.FDN")); // "TRUE" switches back
        QCOMPARE(f.errors, QStringList());
        QVERIFY(f.get<QCheckBox>("AutoSizeChk")->isChecked());
        QVERIFY(f.get<QWidget>("BxdivByEdit")->isEnabled());
        QVERIFY(!f.get<QWidget>("BaseStepEdit")->isEnabled());
        QVERIFY(!f.get<QWidget>("StringGrid2")->isEnabled());
    }

    void openShowsEveryDigitTheFileHolds() {
        TempFiles files;
        QStringList lines = defaultLines();
        lines[5] = "2000.25 -100.125 100.00 22.00 -34.00";
        Window f;
        f.open(files.write("exact.FDN", projectBytes(lines)));
        QCOMPARE(f.errors, QStringList());
        auto* grid = f.get<QTableWidget>("LoadGrid");
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("2000.25"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("-100.125"));
        // The shown text keeps every decimal the file holds, but at least one: "100.00" shows as
        // "100.0" and "-100.125" keeps three.
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("100.0"));
        QCOMPARE(f.w.baseRec().Loads[0].F, 2000.25);
    }

    void openShowsTheStrengthsOfTheChosenGrade_data() {
        // The two lines are joined by '|' and split apart with section.
        QTest::addColumn<QString>("materialLines"); // lines 3 and 4 of the file
        QTest::addColumn<QStringList>("shown");     // fcstr, ftstr, fystr
        // Grade code 4 alone fills the strengths from the tables. Code 11 with two numbers, or 6
        // with one, takes them from the file.
        QTest::newRow("C30, Ⅱ级") << "4|1 0.05" << QStringList{"15.00", "1.50", "310.00"};
        QTest::newRow("C20, LL550级(成盘供应)")
            << "2|4 0.05" << QStringList{"10.00", "1.10", "340.00"};
        QTest::newRow("其它 with fc and ft, 其它 with fy")
            << "11 12.25 1.35|6 295.50 0.05" << QStringList{"12.25", "1.35", "295.50"};
    }

    void openShowsTheStrengthsOfTheChosenGrade() {
        QFETCH(QString, materialLines);
        QFETCH(QStringList, shown);
        TempFiles files;
        QStringList lines = defaultLines();
        lines[1] = materialLines.section('|', 0, 0);
        lines[2] = materialLines.section('|', 1, 1);
        Window f;
        // Stale values; after Open the record must hold the file grade's strengths, not 99.
        f.w.baseRec().fc = 99; // stale values of an earlier grade
        f.w.baseRec().fy = 99;
        f.open(files.write("grade.FDN", projectBytes(lines)));
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(QStringList({f.get<QLineEdit>("fcstr")->text(), f.get<QLineEdit>("ftstr")->text(),
                              f.get<QLineEdit>("fystr")->text()}),
                 shown);
        QCOMPARE(f.w.baseRec().fc, shown[0].toDouble());
        QCOMPARE(f.w.baseRec().ft, shown[1].toDouble());
        QCOMPARE(f.w.baseRec().fy, shown[2].toDouble());
    }

    void commandLineTakesOneProjectFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("file");
        // The first element is the program name. A missing file name is valid and yields an empty
        // string; an invalid command line yields no value.
        QTest::newRow("none") << QStringList{"varimo"} << true << QString();
        QTest::newRow("one file") << QStringList{"varimo", "a.FDN"} << true << "a.FDN";
        QTest::newRow("two files") << QStringList{"varimo", "a.FDN", "b.FDN"} << false << QString();
        QTest::newRow("an option") << QStringList{"varimo", "--help"} << false << QString();
        // An empty argument is refused, not taken as no file.
        QTest::newRow("empty") << QStringList{"varimo", ""} << false << QString();
    }

    void commandLineTakesOneProjectFile() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(QString, file);
        const std::optional<QString> got = ProjectFileArgument(arguments);
        QCOMPARE(got.has_value(), valid);
        if (valid)
            QCOMPARE(*got, file);
    }

    void programRefusesAnotherCommandLine() {
        QProcess p;
        // VARIMO_EXE is the program's path, fixed at build time. Two files are refused with exit
        // code 2 and a usage line on standard error.
        p.start(QStringLiteral(VARIMO_EXE), {"a.FDN", "b.FDN"});
        // Waits up to a minute for the program to exit.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromLocal8Bit(p.readAllStandardError()).contains("varimo ["));
    }

    // The start benchmark's hook: asked to, the program says when its window is
    // painted, then quits normally.
    void programReportsItsWindowShownWhenAsked() {
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VARIMO_QUIT_WHEN_SHOWN", "1");
        // The program's settings go to a temporary folder on platforms that honour
        // XDG_CONFIG_HOME.
        environment.insert("XDG_CONFIG_HOME", config.path());
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral(VARIMO_EXE), {});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // With the variable set, the program's standard output begins with "shown user_us=" and
        // the program exits with code 0.
        QVERIFY(p.readAllStandardOutput().startsWith("shown user_us="));
    }

    void fileNamedAtStartOpensOnceTheWindowRuns() {
        TempFiles files;
        QStringList lines = defaultLines();
        lines[0] = "J-5";
        const QString good = files.write("start.FDN", projectBytes(lines));
        Window f;
        f.w.show();
        // The open is deferred to the event loop, so right after the call no project is loaded
        // yet.
        OpenProjectAtStart(f.w, good);
        QCOMPARE(f.w.projectFileName(), QString()); // not before the event loop runs
        // QTRY_COMPARE runs the event loop until the deferred open has loaded the file, or it
        // times out.
        QTRY_COMPARE(f.w.projectFileName(), good);
        QCOMPARE(f.get<QLineEdit>("BaseNameEdit")->text(), QStringLiteral("J-5"));
        QCOMPARE(f.w.baseRec().BaseName, std::string("J-5"));

        Window g;
        g.w.show();
        // A missing start file gives one message and leaves the window with no project.
        OpenProjectAtStart(g.w, files.path("missing.FDN"));
        QTRY_COMPARE(g.errors.size(), 1);
        QCOMPARE(g.w.projectFileName(), QString());
    }

    // With ηb = 0 the bearing capacity does not depend on the base width, so the
    // footing an automatic design found, entered by hand, checks to the same figures.
    void handEnteredFootingFromAFileIsChecked() {
        TempFiles files;
        QStringList lines = defaultLines();
        const QString automatic = files.write("auto.FDN", projectBytes(lines));
        lines[7] = "FALSE";
        const QString byHand = files.write("hand.FDN", projectBytes(lines));

        Window designed;
        designed.open(automatic);
        designed.calculate();
        QCOMPARE(designed.errors, QStringList());
        QCOMPARE(designed.sheets, 1);
        const TBaseRec& r = designed.drawn;
        // The automatic design found at least one step, a positive soil pressure and a positive
        // moment.
        QVERIFY(r.BaseStep >= 1 && r.p > 0 && r.Mx > 0);

        // Hand-entered sizes from the file or by unchecking the box; a fresh run each
        // time: no earlier results in its record.
        for (const bool byClick : {false, true}) {
            Window checked;
            checked.open(byClick ? automatic : byHand);
            QCOMPARE(checked.errors, QStringList());
            if (byClick)
                checked.get<QCheckBox>("AutoSizeChk")->click();
            QVERIFY(!checked.get<QCheckBox>("AutoSizeChk")->isChecked());
            // The designed step count and sizes are copied with seventeen digits, so the hand
            // entry holds the very same doubles.
            checked.get<QSpinBox>("BaseStepEdit")->setValue(r.BaseStep);
            for (int i = 0; i < r.BaseStep; ++i) {
                const auto k = static_cast<std::size_t>(i);
                checked.setStep(i + 1, 1, QString::number(r.Bx[k], 'g', 17));
                checked.setStep(i + 1, 2, QString::number(r.By[k], 'g', 17));
                checked.setStep(i + 1, 3, QString::number(r.H[k], 'g', 17));
            }
            checked.calculate();
            QCOMPARE(checked.errors, QStringList());
            QCOMPARE(checked.sheets, 1);
            const TBaseRec& c = checked.drawn;
            const auto results = [](const TBaseRec& x) {
                Fields out;
                for (const auto& [name, v] :
                     std::initializer_list<std::pair<const char*, double>>{{"f", x.f},
                                                                           {"A", x.A},
                                                                           {"G", x.G},
                                                                           {"p", x.p},
                                                                           {"pmax", x.pmax},
                                                                           {"pmin", x.pmin},
                                                                           {"ft", x.ft},
                                                                           {"Mx", x.Mx},
                                                                           {"My", x.My},
                                                                           {"Asx", x.Asx},
                                                                           {"Asy", x.Asy}})
                    out.emplace_back(name, QString::number(v, 'g', 17));
                out.emplace_back("BarsX", QString::fromStdString(x.BarsX));
                out.emplace_back("BarsY", QString::fromStdString(x.BarsY));
                // The entry just past the last step, Bx[BaseStep] and By[BaseStep], is compared
                // under the label "column".
                const auto top = static_cast<std::size_t>(x.BaseStep);
                out.emplace_back("column", QStringLiteral("%1 x %2").arg(x.Bx[top]).arg(x.By[top]));
                return out;
            };
            // Every result, the bar texts and the column entry must match the automatic design's.
            QCOMPARE(results(c), results(r));
        }
    }

    void invalidHandEnteredStepsStopCalculate_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("rows"); // "Bx By H" per row, in m
        QTest::addColumn<QString>("said");
        QTest::newRow("step wider than the base")
            << 2 << QStringList{"2.0 2.0 0.6", "2.5 1.0 0.3"} << "第2行 Bxi(m)";
        QTest::newRow("height of zero") << 1 << QStringList{"2.0 2.0 0"} << "第1行 Hi(m)";
        // The column line of defaultLines gives a Bc of 0.40, so a top step By of 0.3 is refused.
        QTest::newRow("top step narrower than the column")
            << 2 << QStringList{"2.0 2.0 0.6", "1.0 0.3 0.3"} << "第2行 Byi(m)";
        // Row 2's H of 0.7 is above row 1's 0.6.
        QTest::newRow("height above the row before")
            << 2 << QStringList{"2.0 2.0 0.6", "1.0 1.0 0.7"} << "第2行 Hi(m)";
    }

    void invalidHandEnteredStepsStopCalculate() {
        QFETCH(int, steps);
        QFETCH(QStringList, rows);
        QFETCH(QString, said);
        TempFiles files;
        QStringList lines = defaultLines();
        lines[7] = "FALSE";
        Window f;
        f.open(files.write("hand.FDN", projectBytes(lines)));
        // The step count sets how many table rows Calculate reads.
        f.get<QSpinBox>("BaseStepEdit")->setValue(steps);
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList v = rows[i].split(' ');
            for (int c = 0; c < 3; ++c)
                f.setStep(i + 1, c + 1, v[c]);
        }
        f.calculate();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(said), qPrintable(f.errors[0]));
        // A refused step gives exactly one message and no sheet.
        QCOMPARE(f.sheets, 0);
    }
};

// QTEST_MAIN supplies main and the application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ProjectCommandsTest)
#include "project_commands_test.moc"
