#pragma once

#include "core/Task/ImportUi.h"

#include <QStringList>

#include <functional>

namespace velantro::test {

// Records what an import task shows and keeps the buttons of the open
// dialog, so a test can press them.
class RecordingImportUi : public ImportUi {
public:
    Closer showFileError(ImportKind kind, const QString& fileName, std::function<void()> onContinue,
                         std::function<void()> onCancel) override
    {
        calls.append(QStringLiteral("file error %1 %2").arg(title(kind), fileName));
        confirm = std::move(onContinue);
        cancel = std::move(onCancel);
        return closer();
    }
    Closer showTransferTimeout(ImportKind kind, std::function<void()> onOk) override
    {
        calls.append(QStringLiteral("timeout ") + title(kind));
        confirm = std::move(onOk);
        cancel = {};
        return closer();
    }
    void showSuccess(ImportKind kind) override
    {
        calls.append(QStringLiteral("success ") + title(kind));
    }
    void showStopped(ImportKind kind) override
    {
        calls.append(QStringLiteral("stopped ") + title(kind));
    }

    // Presses a button as the dialog would: closes it first.
    void press(std::function<void()>& button)
    {
        std::function<void()> b = std::exchange(button, {});
        confirm = {};
        cancel = {};
        if (b)
            b();
    }

    QStringList calls;
    int dialogsClosed = 0;
    std::function<void()> confirm;
    std::function<void()> cancel;

private:
    Closer closer()
    {
        return [this] {
            ++dialogsClosed;
            confirm = {};
            cancel = {};
        };
    }
};

} // namespace velantro::test
