#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace velantro {

class WindowContext;

// What the user is asked to choose.
enum class FileChooserMode {
    file,  // one existing file
    files, // one or more existing files
    folder // one existing folder
};

struct FileChooserRequest {
    FileChooserMode mode = FileChooserMode::file;
    // Translation key of the dialog's caption; looked up when the dialog opens.
    QString titleKey;
    // Qt name filters such as "*.bin" or "Impulse responses (*.wav)"; empty
    // shows every file. Folders ignore them.
    QStringList nameFilters;
    // Where the dialog starts; empty lets Qt choose.
    QString directory;

    static FileChooserRequest file(QString titleKey, QStringList nameFilters)
    {
        return make(FileChooserMode::file, std::move(titleKey), std::move(nameFilters));
    }
    static FileChooserRequest files(QString titleKey, QStringList nameFilters)
    {
        return make(FileChooserMode::files, std::move(titleKey), std::move(nameFilters));
    }
    static FileChooserRequest folder(QString titleKey)
    {
        return make(FileChooserMode::folder, std::move(titleKey), {});
    }

private:
    static FileChooserRequest make(FileChooserMode mode, QString titleKey, QStringList filters)
    {
        FileChooserRequest request;
        request.mode = mode;
        request.titleKey = std::move(titleKey);
        request.nameFilters = std::move(filters);
        return request;
    }
};

// The chosen paths; empty when the user cancelled.
using FileChooserAnswer = std::function<void(const QStringList& paths)>;

// The one way the editor asks the user for files or a folder. Every file
// dialog of a window goes through its chooser, so a test replaces all of them
// at once through the window's context.
//
// The real chooser is Qt's own QFileDialog opened with open(): nothing waits,
// the answer comes through the callback in a later turn, exactly once. An
// answer for a parent that is gone by then is dropped.
class FileChooser {
public:
    // Stands in for the dialog: gets the request and answers through the
    // callback, at once or later.
    using Handler = std::function<void(QWidget* parent, const FileChooserRequest& request,
                                       FileChooserAnswer answer)>;

    explicit FileChooser(WindowContext& context);
    static FileChooser& instance(WindowContext& context);

    // Opens the dialog over `parent` (modal to its window).
    void choose(QWidget* parent, const FileChooserRequest& request, FileChooserAnswer answer);

    // Tests: answers every later request through `handler`; an empty handler
    // brings Qt's dialog back.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

private:
    void openDialog(QWidget* parent, const FileChooserRequest& request, FileChooserAnswer answer);

    WindowContext& m_context;
    Handler m_handler;
};

} // namespace velantro
