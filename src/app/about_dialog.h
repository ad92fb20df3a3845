// The About dialog: program title and where to send problem reports.
#pragma once

#include <QDialog>

namespace Ui {
class Form8;
}

class TForm8 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    Ui::Form8* ui;
};
