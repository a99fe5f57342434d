#pragma once

#include "Task/ImportUi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velantro::file_select {

// What differs between the user IR and the user clone imports.
struct UserImportRules {
    QString extension; // asked of the file dialog and tested, lower case
    int maxFiles;
    int slotCount;
    QString tooManyKey; // translation key of the refusal for more files
};
const UserImportRules& userImportRules(ImportKind kind);

// Translation keys of the refusals.
inline const QString kWrongFileType = QStringLiteral("Wrong file type");
inline const QString kUnsupportedName = QStringLiteral(
    "The audio file name you selected contains unsupported characters. please try again.");
// Followed by the file's name.
inline const QString kUnreadableFile = QStringLiteral("This file cannot be read: ");

// True when every name's text after its last "." (the whole name without one)
// equals `extension`, ignoring case.
bool checkFileLegality(const QStringList& names, const QString& extension);
// One or more characters, all of the name character set.
bool isValidString(const QString& name);

// The files chosen for an import, tested in this order: extension, count,
// name characters, readable. IR contents are kept for the transfer; clone
// files are only proven readable (the converter reads them itself).
struct UserImportChoice {
    QStringList paths;
    QStringList names;
    QList<QByteArray> datas; // IR only
    // Empty when the choice is accepted (or when there was nothing to test).
    QString refusalKey;
    // Shown after the translated key (the unreadable file's name).
    QString refusalDetail;

    bool accepted() const { return refusalKey.isEmpty() && !paths.isEmpty(); }
};
UserImportChoice readUserImportChoice(ImportKind kind, const QStringList& chosen);

} // namespace velantro::file_select
