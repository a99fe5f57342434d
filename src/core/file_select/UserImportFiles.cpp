#include "UserImportFiles.h"

#include "core/common/NameCharacters.h"
#include "core/usb_tools/VXWire.h"
#include "core/wav_path_util/WavReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velantro::file_select {

const UserImportRules& userImportRules(ImportKind kind)
{
    static const UserImportRules ir{
        QStringLiteral("wav"), 20, wire::kUserIrCount,
        QStringLiteral("The number of files imported into IR cannot exceed 20")};
    static const UserImportRules clone{
        QStringLiteral("nam"), 10, wire::kUserCloneCount,
        QStringLiteral("The number of Clone (.NAM) files imported cannot exceed 10")};
    return kind == ImportKind::IR ? ir : clone;
}

bool checkFileLegality(const QStringList& names, const QString& extension)
{
    const QString wanted = extension.toLower();
    return std::all_of(names.begin(), names.end(), [&](const QString& name) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // "take.1.WAV" gives "WAV", which matches "wav" once both are in lower case.
        const QString suffix = dot < 0 ? name : name.mid(dot + 1);
        return suffix.toLower() == wanted;
    });
}

bool isValidString(const QString& name)
{
    // all_of is true for an empty range, so the empty name needs its own test.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

UserImportChoice readUserImportChoice(ImportKind kind, const QStringList& chosen)
{
    const UserImportRules& rules = userImportRules(kind);
    UserImportChoice choice;
    for (const QString& path : chosen) {
        if (path.isEmpty())
            continue;
        choice.paths.append(path);
        choice.names.append(QFileInfo(path).fileName());
    }
    const auto refuse = [&](const QString& key, const QString& detail = QString()) {
        choice.refusalKey = key;
        choice.refusalDetail = detail;
        choice.datas.clear();
        return choice;
    };
    if (!checkFileLegality(choice.names, rules.extension))
        return refuse(kWrongFileType);
    if (choice.paths.size() > rules.maxFiles)
        return refuse(rules.tooManyKey);
    for (const QString& name : choice.names)
        if (!isValidString(name))
            return refuse(kUnsupportedName);
    for (int i = 0; i < choice.paths.size(); ++i) {
        const QFileInfo info(choice.paths[i]);
        if (!info.exists())
            return refuse(kUnreadableFile, choice.names[i]);
        // Checked before opening: opening a pipe waits for its writer.
        if (!info.isFile())
            return refuse(kNotAFile, choice.names[i]);
        if (kind == ImportKind::Clone && info.size() > kMaxCloneFileBytes)
            return refuse(kTooLarge, choice.names[i]);
        QFile file(choice.paths[i]);
        if (!file.open(QIODevice::ReadOnly))
            return refuse(kUnreadableFile, choice.names[i]);
        if (kind == ImportKind::Clone)
            continue;
        IrHead head = readIrHead(file);
        if (head.tooLarge)
            return refuse(kTooLarge, choice.names[i]);
        if (!head.error.isEmpty())
            return refuse(kUnreadableFile, choice.names[i]);
        choice.datas.append(std::move(head.bytes));
    }
    return choice;
}

} // namespace velantro::file_select
