#pragma once

#include <QRgb>
#include <QString>

class QLabel;
class QWidget;

namespace velantro {

// Pieces the connection screens share.
namespace screen {

inline const QString kNoDeviceImage = QStringLiteral("assets/image/Connect/img_no_device.png");
inline const QString kConnectedImage =
    QStringLiteral("assets/image/Connect/img_device_connected.png");
inline const QString kOkPlate = QStringLiteral("assets/image/common/window_bg_ok.png");
inline const QString kRetryHint =
    QStringLiteral("If the device is not connected for a long time, please try restarting the "
                   "device or software.");

// A centred, wrapping line of plain text.
QLabel* textLabel(const QString& text, int pixelSize, QRgb colour, QWidget* parent);
// A picture scaled to fit `height`, keeping its proportions.
QLabel* pictureLabel(const QString& assetPath, int height, QWidget* parent);

} // namespace screen
} // namespace velantro
