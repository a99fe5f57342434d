#pragma once

#include <QPixmap>
#include <QString>

namespace velantro {

// A shipped picture by its asset path ("assets/image/common/btn_close.png"),
// read from the compiled-in resources and scaled smoothly to `size` logical
// pixels (the pictures are rendered at twice their nominal size). A picture
// the build also stored at `size` (":/sized/<w>x<h>/<asset path>", the same
// pixels) is read as it is. A missing picture gives a transparent pixmap of
// that size and one console line.
QPixmap vxPicture(const QString& assetPath, const QSize& size);

// The size of a shipped picture as stored, read from its header alone; an
// invalid size when it is missing.
QSize vxPictureSize(const QString& assetPath);

// `vxPicture` with every opaque pixel painted `tint` (alpha kept).
QPixmap vxTintedPicture(const QString& assetPath, const QSize& size, const QColor& tint);

} // namespace velantro
