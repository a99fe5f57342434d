#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace velantro {

enum class ConnectionStatus { notConnected, connecting, connected, connected_Firmware };

// A reply arrived (address = message address) or a single value was decoded
// (address = its sub-code).
struct VXMessageNoticeEvent {
    qint64 address = 0;
};

// Progress reported by the link library: kind 1 firmware update, 2 clone
// conversion progress, 3 clone conversion finished.
struct VXMessageProcessEvent {
    qint64 kind = 0;
    qint64 current = 0;
    qint64 total = 0;
};

struct VXJumpFirmwareEvent {
    QString firmwarePath;
};

struct VXPresetExportEvent {
    qint64 presetNumber = 0;
    QByteArray data;
};

struct VXOperateEvent {
    qint64 operationId = 0;
    QByteArray payload;
};

struct VXDeviceStateChangeEvent {
    ConnectionStatus status = ConnectionStatus::notConnected;
};

struct VXloadJsonFinishEvent {
    // Our addition: false when the catalogue file failed to load (the previous
    // catalogue is kept), so a waiter can tell the user instead of waiting.
    bool ok = true;
};

// The text notice fired by the main window after "Save As".
inline const QString kSavePresetRefresh = QStringLiteral("SavePresetRefresh");

} // namespace velantro
