#pragma once

#include "core/Task/ImportUi.h"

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
// Each followed by the file's name.
inline const QString kUnreadableFile = QStringLiteral("This file cannot be read: ");
inline const QString kNotAFile = QStringLiteral("This is not a regular file: ");
inline const QString kTooLarge = QStringLiteral("This file is too large: ");
// The clone converter takes model files up to this size.
constexpr qint64 kMaxCloneFileBytes = 16 * 1024 * 1024;

// True when every name's text after its last "." (the whole name without one)
// equals `extension`, ignoring case.
bool checkFileLegality(const QStringList& names, const QString& extension);
// One or more characters, all of the name character set.
bool isValidString(const QString& name);

// The files chosen for an import, tested in this order: extension, count,
// name characters, then each file: a regular file (a pipe or device would
// block the window), not too large, readable. Of an IR only what the
// transfer uses is read and kept (readIrHead); a clone file is only opened
// (the converter reads it itself).
struct UserImportChoice {
    QStringList paths;
    QStringList names;
    QList<QByteArray> datas; // IR only: each file's head
    // Empty when the choice is accepted (or when there was nothing to test).
    QString refusalKey;
    // Shown after the translated key (the unreadable file's name).
    QString refusalDetail;

    bool accepted() const { return refusalKey.isEmpty() && !paths.isEmpty(); }
};
UserImportChoice readUserImportChoice(ImportKind kind, const QStringList& chosen);

} // namespace velantro::file_select
