#include "form_font.h"

#include <QStringList>

QFont FormFont(int pixelSize) {
    QFont font;
    // fontconfig maps "SimSun" to a Latin face, so the fallbacks are named
    // explicitly. Without the Song face, a Ming face whose Latin characters are
    // half an em wide, as Song's are (the labels' blank runs, the grid headers and
    // the number boxes are sized for those), then a CJK face with the same
    // half-width Latin; the proportional CJK faces only as a last resort.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans Mono CJK SC"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    return font;
}
