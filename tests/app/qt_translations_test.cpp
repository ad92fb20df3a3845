// Qt's own dialogs speak Chinese once the program's translations are installed,
// whatever the system's language.
#include "qt_translations.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

bool hasChinese(const QString& text) {
    for (const QChar ch : text)
        if (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(InstallChineseQtTranslations(*QCoreApplication::instance()));
    }

    void messageBoxButtons() {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("钢筋混凝土Varimo"),
                        QStringLiteral("消息"), QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Ok)->text().remove('&'), QStringLiteral("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("取消"));
    }

    void fileAndPrintDialogs() {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QVERIFY2(hasChinese(dialog.labelText(QFileDialog::LookIn)),
                 qPrintable(dialog.labelText(QFileDialog::LookIn)));
        QVERIFY2(hasChinese(dialog.labelText(QFileDialog::FileType)),
                 qPrintable(dialog.labelText(QFileDialog::FileType)));
        const QString print = QCoreApplication::translate("QPrintDialog", "Print");
        QVERIFY2(hasChinese(print), qPrintable(print));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
