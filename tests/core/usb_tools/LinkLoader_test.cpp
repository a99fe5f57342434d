// The device link library loaded when the window first needs it, not at start.
#include "core/usb_tools/LinkLoader.h"

#include "core/common/WindowContext.h"
#include "core/usb_tools/DeviceManager.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

using namespace velantro;

namespace {

bool libraryLoaded(const QByteArray& path)
{
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(LinkLoader, ALoadPutOffHappensWhenTheWindowsLinkIsFirstMade)
{
    const QByteArray path = QFile::encodeName(qEnvironmentVariable("VELANTRO_LINK_LIBRARY"));
    ASSERT_FALSE(path.isEmpty());
    if (libraryLoaded(path))
        GTEST_SKIP() << "another test of this process loaded the library";

    ensureDeviceLinkLibrary();
    EXPECT_FALSE(libraryLoaded(path)) << "loaded with no load put off";
    loadDeviceLinkLibraryOnFirstUse(QCoreApplication::applicationDirPath());
    EXPECT_FALSE(libraryLoaded(path)) << "loaded before anything needed it";

    WindowContext context;
    DeviceManager& link = DeviceManager::sharedInstance(context);
    ASSERT_TRUE(libraryLoaded(path));
    // The window reaches the simulated pedal through it.
    QList<int> found;
    bool answered = false;
    ASSERT_TRUE(link.scanInDevice([&](const QList<int>& indexes) {
        found = indexes;
        answered = true;
    }));
    ASSERT_TRUE(test::spinUntil([&] { return answered; }));
    EXPECT_FALSE(found.isEmpty());
}

} // namespace
