// A page of the form's tab widget. The page is made without a parent and put
// into the tab widget after its controls are built; it carries the form's
// font from the start, so that its controls lay out their texts once, in the
// font they show.
#pragma once

#include <QWidget>

class FormPage : public QWidget {
    Q_OBJECT
  public:
    explicit FormPage(QWidget* parent = nullptr);
};
