#include "form_page.h"

#include "form_font.h"

FormPage::FormPage(QWidget* parent) : QWidget(parent) {
    setFont(FormFont(kFormFontPixels));
}
