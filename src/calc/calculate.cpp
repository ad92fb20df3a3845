#include "calculate.h"

FootingDesign CalculateFooting(const FormTexts& form, TBaseRec& rec, bool autoSize) {
    CaptureForm(form, rec);
    return DesignFooting(rec, autoSize);
}
