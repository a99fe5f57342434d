/*
 * Finds test data through environment variables and lists it by full path, with an empty result
 * for a missing folder.
 */
#include "Fixtures.h"

#include <QDir>

namespace velantro::test {

QString fixturesDir(const QString& sub)
{
    QString root = qEnvironmentVariable("VELANTRO_FIXTURES_DIR");
    if (root.isEmpty())
        root = qEnvironmentVariable("VELANTRO_SOURCE_DIR") + QStringLiteral("/../shared/fixtures");
    const QDir dir(root + QLatin1Char('/') + sub);
    return dir.exists() ? dir.absolutePath() : QString();
}

QStringList fixtureFiles(const QString& sub, const QString& pattern)
{
    const QString dir = fixturesDir(sub);
    // An empty path would make QDir mean the current directory, and unrelated files there would be
    // listed.
    if (dir.isEmpty())
        return {};
    QStringList files;
    for (const QString& name : QDir(dir).entryList({pattern}, QDir::Files, QDir::Name))
        files.append(dir + QLatin1Char('/') + name);
    return files;
}

} // namespace velantro::test
