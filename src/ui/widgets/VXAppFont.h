#pragma once

#include <QFont>
#include <QStringList>

class QApplication;

namespace velantro {

// The font families of every view, in order of preference: one family that
// covers Latin, Chinese and Japanese (Noto Sans CJK, installed by ./dev), then
// fall-backs for a system without it.
QStringList vxFontFamilies();

// A font of the program's families at `pixelSize` (a VXFonts size).
QFont vxFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// Makes the program's families the application font (the start-up code calls
// this once, before any window is built).
void installApplicationFont(QApplication& app);

} // namespace velantro
