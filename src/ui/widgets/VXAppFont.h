#pragma once

#include <QFont>
#include <QStringList>

class QApplication;

namespace velantro {

// The font families for text in `language` ("en", "zh", "ja"), in order of
// preference: a family that covers Latin, Chinese and Japanese (Noto Sans CJK,
// installed by ./dev) in the regional cut whose glyph forms the language
// writes (JP for Japanese, SC otherwise), then fall-backs for a system without
// it.
QStringList vxFontFamilies(const QString& language);
// The families of the language last given to setFontLanguage.
QStringList vxFontFamilies();

// A font of the program's families at `pixelSize` (a VXFonts size).
QFont vxFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// Makes the program's families the application font (the start-up code calls
// this once, before any window is built).
void installApplicationFont(QApplication& app);

// Makes the families of `language` those of every font made from now on, of
// the application font and the tooltips' font, and of every widget's own font
// that had the families before (its size and weight kept). The language is
// the program's: the main window sets it at its start and on every change.
void setFontLanguage(const QString& language);

} // namespace velantro
