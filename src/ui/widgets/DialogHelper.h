#pragma once

#include "core/common/Observable.h"

#include <QString>

#include <functional>

namespace velantro {

class WindowContext;
class VXNavigator;
class VXRoute;

// Optional arguments of the warning dialog.
struct DialogWarningOptions {
    // Where to show; null means the window's root navigator.
    VXNavigator* navigator = nullptr;
    // Text of the confirm button; empty means the translated "Continue".
    QString confirmTitle;
    // With a cancel action the dialog has a "Cancel" button.
    std::function<void()> onCancel;
    // The close icon and Escape answer as Cancel does (a notice without Cancel:
    // as its one button), so whoever waits on the answer always hears one.
    // With `closeOnly` they only close the dialog: for a caller whose Cancel
    // is a choice of its own ("do not save") and that watches the route's
    // `closed` itself.
    bool closeOnly = false;
};

// The shared modal dialogs. Each is a route on a navigator; every operation
// returns at once (the route, or null when it could not be shown) and answers
// through the actions it was given. Fixed texts are translated when the dialog
// is built; texts from callers are shown as given.
class DialogHelper {
public:
    DialogHelper() = delete;

    using WarningOptions = DialogWarningOptions;

    // Confirmation: the confirm button closes and calls `onConfirm`, Cancel
    // closes and calls `onCancel`; the close icon and Escape close and give the
    // cancelling answer (see WarningOptions::closeOnly). Other presses do
    // nothing; a close by code (dismiss, VXRoute::close) answers nothing.
    static VXRoute* showWarningDialog(WindowContext& context, const QString& message,
                                      std::function<void()> onConfirm, const QString& title,
                                      WarningOptions options = {});

    // One-button notice on the root navigator: OK calls `onOk`, then closes; any
    // other press closes without it.
    static VXRoute* textPromptDialog(WindowContext& context, std::function<void()> onOk,
                                     const QString& message, const QString& title);

    // A spinner with `text`; refuses back and barrier presses, so only code
    // (dismiss, a pop) removes it.
    static VXRoute* showLoading(WindowContext& context, VXNavigator& navigator,
                                const QString& text = QString());

    // Progress on the root navigator, following `progress` (0.0 to 1.0) and
    // `status` while they live. `onFinish` runs once, just after the bar is
    // first drawn at 1.0 or more. Only code closes the dialog.
    static VXRoute* linearProgressDialog(WindowContext& context, Observable<double>& progress,
                                         Observable<QString>& status, const QString& title,
                                         std::function<void()> onFinish = {});

    // Closes every unnamed route above the nearest named page (or the first
    // entry) of `navigator`; returns how many closed.
    static int dismiss(VXNavigator& navigator);
    // The same on the window's root navigator (nothing when there is none).
    static int dismiss(WindowContext& context);
};

} // namespace velantro
