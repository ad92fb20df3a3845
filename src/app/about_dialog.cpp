#include "about_dialog.h"

#include "form_font.h"
#include "ui_about_dialog.h"

#include <QKeyEvent>
#include <QScreen>

TForm8::TForm8(QWidget* parent) : QDialog(parent), ui(new Ui::Form8) {
    ui->setupUi(this);
    setFont(FormFont(14));
    setFixedSize(299, 214); // a fixed dialog frame
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QFont title;
    title.setFamilies({QStringLiteral("隶书"), QStringLiteral("LiSu"),
                       QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")});
    title.setPixelSize(21);
    ui->ProductName->setFont(title);
    ui->Comments->setText(QStringLiteral("若发现问题,请将数据文件及问题的简要说明发至") +
                          QStringLiteral(VARIMO_SUPPORT_EMAIL));
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TForm8::~TForm8() {
    delete ui;
}

// The OK button is also the cancel button: Esc presses it.
void TForm8::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->OKButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm8::showEvent(QShowEvent* event) {
    if (const QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}
