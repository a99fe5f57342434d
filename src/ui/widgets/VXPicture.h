#pragma once

#include <QPixmap>
#include <QString>

namespace velantro {

// A shipped picture by its asset path ("assets/image/common/btn_close.png"),
// read from the compiled-in resources and scaled smoothly to `size` logical
// pixels (the pictures are rendered at twice their nominal size). A missing
// picture gives a transparent pixmap of that size and one console line.
QPixmap vxPicture(const QString& assetPath, const QSize& size);

// `vxPicture` with every opaque pixel painted `tint` (alpha kept).
QPixmap vxTintedPicture(const QString& assetPath, const QSize& size, const QColor& tint);

} // namespace velantro
