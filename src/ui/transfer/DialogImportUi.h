#pragma once

#include "core/Task/ImportUi.h"

namespace velantro {

class WindowContext;

// The import tasks' dialogs and toasts on the window's root navigator.
class DialogImportUi : public ImportUi {
public:
    explicit DialogImportUi(WindowContext& context) : m_context(context) {}

    Closer showFileError(ImportKind kind, const QString& fileName, std::function<void()> onContinue,
                         std::function<void()> onCancel) override;
    Closer showTransferTimeout(ImportKind kind, std::function<void()> onOk) override;
    void showSuccess(ImportKind kind) override;
    void showStopped(ImportKind kind) override;

private:
    WindowContext& m_context;
};

} // namespace velantro
