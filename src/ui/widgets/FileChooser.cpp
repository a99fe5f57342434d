#include "FileChooser.h"

#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"

#include <QFileDialog>

#include <memory>

namespace velantro {

FileChooser::FileChooser(WindowContext& context) : m_context(context) {}

FileChooser& FileChooser::instance(WindowContext& context)
{
    return context.service<FileChooser>();
}

void FileChooser::choose(QWidget* parent, const FileChooserRequest& request,
                         FileChooserAnswer answer)
{
    // Once, and never to a view that has gone meanwhile.
    auto pending = std::make_shared<FileChooserAnswer>(std::move(answer));
    // A null QPointer can mean a destroyed parent or none at all; this flag tells them apart, so
    // requests made without a parent still get their answer.
    const bool hadParent = parent != nullptr;
    QPointer<QWidget> alive(parent);
    FileChooserAnswer once = [pending, hadParent, alive](const QStringList& paths) {
        // Copies of the wrapper share one holder. Emptying it before the call makes a second
        // answer, even one made from inside the callback, find nothing and return.
        FileChooserAnswer call = std::exchange(*pending, nullptr);
        if (!call || (hadParent && !alive))
            return;
        guarded("file chooser answer", [&] { call(paths); });
    };
    if (m_handler) {
        guarded("file chooser stand-in", [&] { m_handler(parent, request, once); });
        return;
    }
    openDialog(parent, request, std::move(once));
}

void FileChooser::openDialog(QWidget* parent, const FileChooserRequest& request,
                             FileChooserAnswer answer)
{
    auto* dialog = new QFileDialog(parent, vxTr(m_context, request.titleKey), request.directory);
    // The dialog deletes itself after closing, so nobody keeps a pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    switch (request.mode) {
    case FileChooserMode::file:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChooserMode::files:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileChooserMode::folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (request.mode != FileChooserMode::folder && !request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    // accepted() comes before finished(); selectedFiles() holds the answer then.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
        // Cancelling still answers, with an empty list.
        answer(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    dialog->open();
}

} // namespace velantro
