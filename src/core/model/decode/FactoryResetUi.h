#pragma once

#include <QString>

#include <memory>

namespace velantro {

class WindowContext;

// The loading dialog shown while the pedal restores its factory settings.
// The window's root view provides it; the decoder reaches it only through
// this interface, so decoding needs no widget.
class FactoryResetUi {
public:
    virtual ~FactoryResetUi() = default;
    // `textKey` is a translation key; the dialog looks it up when shown.
    virtual void showLoading(const QString& textKey) = 0;
    // Closes the window's open dialogs.
    virtual void dismiss() = 0;
    // The reload after the reset stopped because the pedal did not answer in
    // time: the user is told that the data may be stale.
    virtual void reloadFailed() {}

    // Sets the window's dialog side. Held weakly: once the owner lets it go
    // there is none, as before the root view is built.
    static void install(WindowContext& context, std::weak_ptr<FactoryResetUi> ui);
    // The installed one; null when there is none.
    static std::shared_ptr<FactoryResetUi> installed(WindowContext& context);
};

} // namespace velantro
