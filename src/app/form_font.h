// The font of the windows: the Song face, with a font that holds the Chinese
// characters where no Song face is installed.
#pragma once

#include <QFont>

QFont FormFont(int pixelSize);

// The size of the main window's texts.
inline constexpr int kFormFontPixels = 14;
