#include "form_font.h"

#include <QStringList>

QFont FormFont(int pixelSize) {
    QFont font;
    // fontconfig maps "SimSun" to a Latin face, so the fallbacks are named
    // explicitly. Without the Song face, Latin text and digits come from a serif
    // face about as narrow as Song's half-width glyphs (the grid headers and the
    // number boxes are sized for those), Chinese from Noto Serif CJK.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("Liberation Serif"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    return font;
}
