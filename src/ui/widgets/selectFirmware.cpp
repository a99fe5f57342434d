#include "selectFirmware.h"

#include "FileChooser.h"

#include "core/common/Console.h"
#include "core/file_select/file_select.h"

#include <QStringList>

namespace velantro {

void selectFirmware(WindowContext& context, QWidget* parent,
                    std::function<void(std::optional<QString> path)> chosen)
{
    const auto request = FileChooserRequest::file(QString(), {QStringLiteral("*.bin")});
    FileChooser::instance(context).choose(
        parent, request, [chosen = std::move(chosen)](const QStringList& paths) {
            if (paths.isEmpty()) {
                chosen(std::nullopt);
                return;
            }
            const QString& path = paths.first();
            // A refused file gives the caller the same empty answer as a cancel; only the console
            // line tells the two apart.
            if (file_select::checkFirmwareFile(path) != file_select::FirmwareFileCheck::firmware) {
                consoleLine(QStringLiteral("firmware file refused: %1").arg(path));
                chosen(std::nullopt);
                return;
            }
            chosen(path);
        });
}

} // namespace velantro
