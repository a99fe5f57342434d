#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace velantro {

class WindowContext;

enum class ToastMessageType { success, delete_, warning };

// Short notices at the bottom of the window, one at a time: a new toast ends
// the old one at once, and each is removed 2 seconds after it was shown, or
// later for a text too long to read in that time.
class Toast {
public:
    Toast() = delete;
    // Shows `text` in the overlay of the window's root navigator; false (and
    // nothing shown) when that navigator has not been built.
    static bool showToast(WindowContext& context, const QString& text, ToastMessageType type);
    // The icon of each kind.
    static QString iconOf(ToastMessageType type);
    static constexpr int kLifetimeMs = 2000;
    // How long a toast of `text` stays: 2 s (a second to fade in, one to fade
    // out) for up to 24 characters, then 60 ms more for each further one,
    // held at full opacity, up to 8 s.
    static int lifetimeMs(const QString& text);
};

// The three shorthands on a text.
struct ExToast {
    ExToast() = delete;
    static bool showToast(WindowContext& context, const QString& text)
    {
        return Toast::showToast(context, text, ToastMessageType::success);
    }
    static bool showWarningToast(WindowContext& context, const QString& text)
    {
        return Toast::showToast(context, text, ToastMessageType::warning);
    }
    static bool showDeleteToast(WindowContext& context, const QString& text)
    {
        return Toast::showToast(context, text, ToastMessageType::delete_);
    }
};

// Shows the toasts that code without widgets asks for (UserToast) in this
// window, translated when shown.
void installUserToasts(WindowContext& context);

// The window's toast state: the entry shown now and the timer that removes it.
class ToastState : public QObject {
    Q_OBJECT
public:
    ToastState();
    ~ToastState() override;
    static ToastState& instance(WindowContext& context);

    QWidget* current() const { return m_entry; }
    QTimer* removalTimer() const { return m_timer; }

    void replace(QWidget* entry, int lifetimeMs = Toast::kLifetimeMs);
    void removeCurrent();

private:
    QPointer<QWidget> m_entry;
    QTimer* m_timer = nullptr;
};

} // namespace velantro
