/*
 * Hands out the paths of two working WAV files and makes sure each file exists first. Both getters
 * create the folder through madeFolder; the input file is then filled from the embedded asset only
 * if absent, while the output file is replaced. A failed step gives nullopt and a text naming the
 * path concerned.
 */
#include "WavPathUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace velantro {

namespace {

std::optional<QString> failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

std::optional<QString> madeFolder(QString* error)
{
    const QString path = WavPathUtil::folder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(path))
        return failed(error, QStringLiteral("cannot create %1").arg(path));
    return path;
}

} // namespace

QString WavPathUtil::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/wavs");
}

std::optional<QString> WavPathUtil::getNamInputWavPath(QString* error)
{
    const std::optional<QString> dir = madeFolder(error);
    if (!dir)
        return std::nullopt;
    const QString path = *dir + QLatin1Char('/') + QFileInfo(kReferenceAsset).fileName();
    if (QFileInfo::exists(path))
        return path;
    QFile asset(kReferenceAsset);
    if (!asset.open(QIODevice::ReadOnly))
        return failed(error, QStringLiteral("%1: %2").arg(kReferenceAsset, asset.errorString()));
    QSaveFile out(path);
    // QSaveFile puts the data under the final name only on commit, so an interrupted copy leaves
    // no partial file for the exists() test to accept next time.
    if (!out.open(QIODevice::WriteOnly) || out.write(asset.readAll()) < 0 || !out.commit())
        return failed(error, QStringLiteral("%1: %2").arg(path, out.errorString()));
    return path;
}

std::optional<QString> WavPathUtil::getNamOutputWavPath(QString* error)
{
    const std::optional<QString> dir = madeFolder(error);
    if (!dir)
        return std::nullopt;
    const QString path = *dir + QStringLiteral("/outputFile.wav");
    QFile file(path);
    if (file.exists() && !file.remove())
        return failed(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    // NewOnly fails if the file has reappeared since the removal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failed(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return path;
}

} // namespace velantro
