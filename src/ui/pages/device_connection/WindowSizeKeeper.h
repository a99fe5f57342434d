#pragma once

#include "ui/widgets/VXWindowManager.h"

#include <QObject>
#include <QTimer>

namespace velantro {

class WindowContext;

// Stores the main window's size ("window_width", "window_height") once a run
// of resizes has been still for kSaveDelayMs; each resize restarts the wait.
class WindowSizeKeeper : public QObject, public VXWindowListener {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 500;

    explicit WindowSizeKeeper(WindowContext& context, QObject* parent = nullptr);
    ~WindowSizeKeeper() override;

    // A resize came and its size is not stored yet.
    bool isSavePending() const { return m_timer.isActive(); }

    void onWindowResize() override;

private:
    void save();

    WindowContext& m_context;
    QTimer m_timer;
};

} // namespace velantro
