#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace velantro {

// The one process-wide router between windows. Windows exchange only named
// messages with a text argument: post() queues the delivery on the event loop
// and finds the receiver by id at delivery time, so a closed window receives
// nothing. Window id 0 is the main window. Owned by the application object.
class WindowRouter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& method, const QString& text)>;
    // A handler that is told which window sent the message (kNoSender when
    // the poster did not say).
    using SenderHandler =
        std::function<void(int fromWindowId, const QString& method, const QString& text)>;
    static constexpr int kNoSender = -1;

    explicit WindowRouter(QObject* parent = nullptr);

    void registerWindow(int windowId, QObject* owner, Handler handler);
    void registerWindowWithSender(int windowId, QObject* owner, SenderHandler handler);
    void unregisterWindow(int windowId);
    bool isOpen(int windowId) const;
    QList<int> openWindows() const;
    int nextWindowId();

    void post(int windowId, const QString& method, const QString& text,
              int fromWindowId = kNoSender);

private:
    struct Receiver {
        QObject* owner = nullptr;
        SenderHandler handler;
    };
    std::map<int, Receiver> m_windows;
    int m_lastId = 0;
};

} // namespace velantro
