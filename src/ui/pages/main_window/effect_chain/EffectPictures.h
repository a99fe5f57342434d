#pragma once

#include <QString>

namespace velantro {

// Asset paths of the chain's pictures for a module category name, all under
// "assets/image/effect_chain/". The picture name is the category name in
// lower case without blanks ("FX LOOP" -> "fxloop").
QString effectPictureName(const QString& categoryName);
QString chainImagePath(const QString& categoryName, bool on);
// The three FX loop categories share one on button, CAB and IR another.
QString chainOnButtonPath(const QString& categoryName);
QString chainOffButtonPath();
QString paletteButtonPath(const QString& categoryName);
QString paletteDragImagePath(const QString& categoryName);

} // namespace velantro
