// The About dialog: its texts, its frame, and the ways it is closed.
#include "about_dialog.h"
#include "main_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

class AboutDialogTest : public QObject {
    Q_OBJECT

    // Runs `close` on the dialog once its modal loop is running.
    static int execAndClose(QDialog& dialog, std::function<void(QDialog&)> close) {
        QTimer::singleShot(0, &dialog, [&dialog, close] { close(dialog); });
        return dialog.exec();
    }

  private slots:
    void showsTitleNoteAndAddress() {
        TForm8 dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("关于"));
        QCOMPARE(dialog.size(), QSize(299, 214));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize()); // not resizable
        QCOMPARE(dialog.findChild<QLabel*>("ProductName")->text(), QStringLiteral("Varimo"));
        QCOMPARE(dialog.findChild<QLabel*>("ProductName")->font().pixelSize(), 21);
        QCOMPARE(dialog.findChild<QLabel*>("Comments")->text(),
                 QStringLiteral("若发现问题,请将数据文件及问题的简要说明发至") +
                     QStringLiteral(VARIMO_SUPPORT_EMAIL));
        QCOMPARE(dialog.findChild<QPushButton*>("OKButton")->text(), QStringLiteral("确   定"));
        QCOMPARE(dialog.findChild<QLabel*>("LicenseLabel")->text(),
                 QStringLiteral("许可证：GPL-3.0-or-later"));
    }

    void closes_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("Esc") << "esc" << int(QDialog::Accepted);
        QTest::newRow("OK button") << "button" << int(QDialog::Accepted);
        QTest::newRow("close box") << "close" << int(QDialog::Rejected);
    }

    void closes() {
        QFETCH(QString, how);
        QFETCH(int, result);
        TForm8 dialog;
        // Shown twice: the one dialog object is reused on every About.
        for (int round = 0; round < 2; ++round) {
            const int r = execAndClose(dialog, [how](QDialog& d) {
                if (how == "esc")
                    QTest::keyClick(&d, Qt::Key_Escape);
                else if (how == "button")
                    QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
                else
                    d.close();
            });
            QCOMPARE(r, result);
            QVERIFY(!dialog.isVisible());
        }
    }

    void aboutCommandReturnsToTheMainWindowUnchanged() {
        TForm1 form;
        TForm8 dialog(&form);
        form.setAboutDialog(&dialog);
        const FormTexts before = form.formTexts();
        bool wasShown = false;
        QTimer::singleShot(0, &dialog, [&] {
            wasShown = dialog.isVisible() && dialog.isModal();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        form.findChild<QPushButton*>("Button2")->click();
        QVERIFY(wasShown);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(form.formTexts().fkEdit, before.fkEdit);
        QCOMPARE(static_cast<int>(form.baseRec().Loads.size()), 0);
    }
};

QTEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
