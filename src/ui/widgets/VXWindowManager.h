#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace velantro {

class WindowContext;

// Receives the main window's events (the connection screen is the one listener).
class VXWindowListener {
public:
    virtual ~VXWindowListener() = default;
    virtual void onWindowResize() {}
    // The user asked to close the window while close prevention is on.
    virtual void onWindowClose() {}
};

// Management of one window: size, minimum size, resizable flag, close
// prevention and its events. One per window; the root view registers its
// window with `setWindow`.
class VXWindowManager : public QObject {
    Q_OBJECT
public:
    static constexpr QSize kMinimumSize{1400, 740};

    VXWindowManager() = default;
    static VXWindowManager& instance(WindowContext& context);

    void setWindow(QWidget* window);
    QWidget* window() const { return m_window; }

    void addListener(VXWindowListener* listener);
    void removeListener(VXWindowListener* listener);

    void setPreventClose(bool prevent) { m_preventClose = prevent; }
    bool isPreventClose() const { return m_preventClose; }

    // The window's size now (empty without a window).
    QSize getSize() const;
    void setMinimumSize(const QSize& size);
    // Not resizable: the window keeps the size it has now.
    void setResizable(bool resizable);
    bool isResizable() const { return m_resizable; }
    // Closes the window (a close that close prevention would stop is refused).
    bool close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QList<VXWindowListener*> m_listeners;
    QSize m_minimumSize = kMinimumSize;
    bool m_preventClose = false;
    bool m_resizable = true;
};

} // namespace velantro
