/*
 * Moves the process's home and XDG folders into a fresh temporary folder, then fills in the Qt
 * platform and the library, screenshot and source paths. The home variables are overwritten
 * whatever they held, while the rest go through setDefault and yield to the caller. If the
 * temporary folder cannot be made, the home variables stay as they were.
 */
#include "TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace velantro::test {

namespace {
void setDefault(const char* name, const char* value)
{
    // A variable set to the empty string counts as unset, so it gets the default too.
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}
} // namespace

void prepareTestEnvironment()
{
    // Lives until the process ends; QTemporaryDir removes the folder then.
    static std::unique_ptr<QTemporaryDir> home;
    home =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velantro-test-XXXXXX"));
    if (home->isValid()) {
        const QByteArray root = home->path().toLocal8Bit();
        qputenv("HOME", root);
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_CACHE_HOME", root + "/cache");
        QDir().mkpath(QString::fromLocal8Bit(root + "/runtime"));
        // The XDG rules ask for a runtime folder that its owner alone can enter.
        QFile::setPermissions(QString::fromLocal8Bit(root + "/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    }
    setDefault("QT_QPA_PLATFORM", "offscreen");
#ifdef VELANTRO_TEST_LINK_LIBRARY
    setDefault("VELANTRO_LINK_LIBRARY", VELANTRO_TEST_LINK_LIBRARY);
#endif
#ifdef VELANTRO_TEST_SHOTS_DIR
    setDefault("VELANTRO_SHOTS_DIR", VELANTRO_TEST_SHOTS_DIR);
#endif
#ifdef VELANTRO_TEST_SOURCE_DIR
    setDefault("VELANTRO_SOURCE_DIR", VELANTRO_TEST_SOURCE_DIR);
#endif
}

} // namespace velantro::test
