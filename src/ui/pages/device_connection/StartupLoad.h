#pragma once

#include "core/common/Observable.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace velantro {

class ConnectionAttachment;
class VXDevice;
class WindowContext;
struct VXCommandResult;

// The start-up load of one connection: the catalogue is read again, then the
// pedal's data is asked for with eight waiting requests (the preset list, the
// current preset and its modified flag, the user IR and clone names, the
// global block, the drum and the global EQ), the bar moving after each.
//
// A load belongs to its connection number and device: every step checks that
// both are still current, and the load detaches when the connection's state
// is dropped, so nothing of an earlier connection resumes later. It ends with
// exactly one of completed or failed, unless it is cancelled or overtaken.
class StartupLoad : public QObject {
    Q_OBJECT
public:
    // How a failed load goes on: the connection is dropped so the scan tries
    // again, or kept (nothing would change on a second try). Either way the
    // dialog closes and the user is told why.
    enum class Retry { reconnect, no };

    // What the user is told (English keys of the translation tables).
    static inline const QString kNoAnswerMessage =
        QStringLiteral("Data transfer timeout. Please try again.");
    static inline const QString kUnreadablePresetMessage =
        QStringLiteral("The data sent by the device could not be read. Please try again.");
    static inline const QString kNoCatalogueMessage =
        QStringLiteral("The effect model data of the software could not be read. Please "
                       "reinstall the software.");

    explicit StartupLoad(WindowContext& context, QObject* parent = nullptr);
    ~StartupLoad() override;

    Observable<double> progress{0.0};
    Observable<QString> text;

    // Starts the load of `connection` on the current device; a running load
    // is dropped first.
    void start(quint64 connection);
    // Drops the running load; nothing of it resumes.
    void cancel();
    bool isRunning() const { return m_connection != 0; }

    // The catalogue file read at the start (tests point it elsewhere).
    void setCatalogueFile(QString file) { m_catalogueFile = std::move(file); }

signals:
    void completed(quint64 connection);
    // `messageKey`: the English key of the text the user is shown.
    void failed(quint64 connection, QString messageKey, Retry retry);

private:
    bool isCurrent(quint64 connection) const;
    void runStep(quint64 connection, int step);
    void fail(const QString& why, const QString& messageKey, Retry retry);

    WindowContext& m_context;
    ConnectionAttachment* m_attachment;
    QString m_catalogueFile;
    quint64 m_connection = 0;
    QPointer<VXDevice> m_device;
};

} // namespace velantro
