#include "file_select.h"

#include <QFile>
#include <QFileInfo>

namespace velantro::file_select {

namespace {
constexpr QByteArrayView kModel("ZRK-710");
constexpr qsizetype kModelOffset = 16;
} // namespace

bool isDeviceFirmware(QByteArrayView bytes)
{
    // sliced needs a range that lies inside the view, so the length has to be tested before it.
    if (bytes.size() < kModelOffset + kModel.size())
        return false;
    return bytes.sliced(kModelOffset, kModel.size()) == kModel;
}

FirmwareFileCheck checkFirmwareFile(const QString& path)
{
    // The text after the last "." of the name, compared case-sensitively; a
    // name without "." has no extension.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || QStringView(name).sliced(dot + 1) != QLatin1String("bin"))
        return FirmwareFileCheck::wrongType;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return FirmwareFileCheck::notAFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FirmwareFileCheck::unreadable;
    return isDeviceFirmware(file.read(kModelOffset + kModel.size()))
               ? FirmwareFileCheck::firmware
               : FirmwareFileCheck::otherModel;
}

} // namespace velantro::file_select
