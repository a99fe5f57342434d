#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace velantro {

// A shipped picture by its asset path ("assets/image/common/btn_close.png"),
// `size` logical pixels shown on a target of device pixel ratio `ratio`: the
// pixmap holds size x ratio device pixels and carries that ratio, so it is
// as sharp as the text beside it. Pictures made from a drawing (the build
// renders assets/image/src/*.svg, small ones at twice their nominal size)
// are drawn afresh from the drawing at any size the stored rendering does
// not give exactly, except that at ratio 1 a smaller size is scaled down
// from the rendering; a picture the build also stored at `size`
// (":/sized/<w>x<h>/<asset path>") is read as it is. Raster pictures are
// scaled smoothly. Every result is kept per size and ratio. A missing
// picture gives a transparent pixmap of that size and one console line.
QPixmap vxPicture(const QString& assetPath, const QSize& size, qreal ratio);

// The size of a shipped picture as stored, read from its header alone; an
// invalid size when it is missing.
QSize vxPictureSize(const QString& assetPath);

// The drawing a shipped picture is rendered from (a resource path), or an
// empty string for a raster picture.
QString vxDrawingOf(const QString& assetPath);

// `vxPicture` with every opaque pixel painted `tint` (alpha kept).
QPixmap vxTintedPicture(const QString& assetPath, const QSize& size, const QColor& tint,
                        qreal ratio);

// An icon of the picture (tinted when `tint` is valid) that draws it afresh
// at the ratio of whatever paints it, so a button stays sharp on any screen.
QIcon vxIcon(const QString& assetPath, const QSize& size, const QColor& tint = QColor());

// Runs `show` now and again whenever `widget` comes to a screen of another
// device pixel ratio (a window moved between screens, a scale change). One
// action per widget: a later call replaces the earlier one.
void vxFollowPixelRatio(QWidget* widget, std::function<void()> show);

// Shows the picture in `label` at the label's ratio, and again at the new
// ratio whenever it changes (vxFollowPixelRatio).
void vxShowPicture(QLabel* label, const QString& assetPath, const QSize& size,
                   const QColor& tint = QColor());

} // namespace velantro
