#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace velantro {

class WindowContext;

enum class ImportKind { IR, Clone };

// What an import task shows. The window's root view provides it; the tasks
// reach their dialogs and toasts only through this interface, so the core
// needs no widget. Texts are translation keys, looked up when shown; file
// names are shown as they are.
class ImportUi {
public:
    // Closes a dialog that the interface opened, by identity; harmless once
    // the dialog is gone.
    using Closer = std::function<void()>;

    static inline const QString kIrTitle = QStringLiteral("Import IR");
    static inline const QString kCloneTitle = QStringLiteral("Import Clone");
    static inline const QString kFileError = QStringLiteral(" file error, will it continue?");
    static inline const QString kTimeout =
        QStringLiteral("Data transfer timeout. Please try again.");
    static inline const QString kSuccess = QStringLiteral("Import Success");
    static inline const QString kStopped =
        QStringLiteral("The device was disconnected. The import has stopped.");

    static const QString& title(ImportKind kind)
    {
        return kind == ImportKind::IR ? kIrTitle : kCloneTitle;
    }

    virtual ~ImportUi() = default;
    // Warning titled `title(kind)`: the file name followed by kFileError,
    // with "Continue" and "Cancel"; each button closes the dialog first.
    virtual Closer showFileError(ImportKind kind, const QString& fileName,
                                 std::function<void()> onContinue,
                                 std::function<void()> onCancel) = 0;
    // Warning titled `title(kind)` with kTimeout and one "OK" button.
    virtual Closer showTransferTimeout(ImportKind kind, std::function<void()> onOk) = 0;
    // Success toast kSuccess.
    virtual void showSuccess(ImportKind kind) = 0;
    // Warning toast kStopped: the pedal went while an import ran.
    virtual void showStopped(ImportKind kind) = 0;

    // Held weakly: once the owner lets it go there is none, and the tasks
    // show nothing (they still run, end and clean up).
    static void install(WindowContext& context, std::weak_ptr<ImportUi> ui);
    static std::shared_ptr<ImportUi> installed(WindowContext& context);
};

// The windows an import was started from (the import window and the progress
// window): the task closes them, by identity, when it ends in any way, also
// while the window's context is torn down (hold them through QPointer).
struct ImportWindows {
    std::function<void()> close;
};

} // namespace velantro
