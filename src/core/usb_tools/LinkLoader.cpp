#include "LinkLoader.h"

#include "core/common/Logging.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <utility>

namespace velantro {

namespace {

// The folder of a load put off; empty when none is waiting. UI thread only.
QString& pendingDir()
{
    static QString dir;
    return dir;
}

} // namespace

bool loadDeviceLinkLibrary(const QString& executableDir)
{
    // A variable that is set but empty counts as not set.
    const QString fromEnvironment = qEnvironmentVariable("VELANTRO_LINK_LIBRARY");
    const QString path = !fromEnvironment.isEmpty()
                             ? fromEnvironment
                             : QDir(executableDir).filePath(QStringLiteral("libvelantro_link.so"));
    // Never closed: the program keeps the library's functions for its whole run.
    if (dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_GLOBAL))
        return true;
    // dlerror() clears the error it returns, so it is read just once and kept.
    const char* why = dlerror();
    qCWarning(lcLink).noquote()
        << QStringLiteral("device link: library not loaded from %1 (%2); running without a pedal")
               .arg(path, why ? QString::fromLocal8Bit(why) : QStringLiteral("unknown error"));
    return false;
}

void loadDeviceLinkLibraryOnFirstUse(const QString& executableDir)
{
    pendingDir() = executableDir.isEmpty() ? QStringLiteral(".") : executableDir;
}

void ensureDeviceLinkLibrary()
{
    if (pendingDir().isEmpty())
        return;
    const QString dir = std::exchange(pendingDir(), QString());
    loadDeviceLinkLibrary(dir);
}

} // namespace velantro
