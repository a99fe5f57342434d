// Closing the program while the pedal is connected: the main window and its
// context go while replies are still on their way, already queued, or never
// coming. Meant for the sanitizer build, where a late delivery into a freed
// view or controller fails the run.
#include "ui/pages/device_connection/StartUpFixture.h"

#include "core/model/VXModelPresetControl.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"

#include <QCoreApplication>

namespace velantro::test {
namespace {

using Teardown = StartUpFixture;

constexpr quint32 kGlobalData = 0x11000000;

enum class Pending { nothing, replyOnItsWay, replyQueued, replyNeverComes, loadRunning };

struct Case {
    const char* what;
    Pending pending;
};

void setLatency(int ms)
{
    using Control = void (*)(qint32);
    if (auto control = reinterpret_cast<Control>(dlsym(RTLD_DEFAULT, "vxTestSetLatency")))
        control(ms);
}

TEST_F(Teardown, TheMainWindowGoesWhileThePedalIsConnected)
{
    const Case cases[] = {
        {"connected, nothing pending", Pending::nothing},
        {"a reply on its way", Pending::replyOnItsWay},
        {"a reply queued but not delivered", Pending::replyQueued},
        {"a request the pedal never answers", Pending::replyNeverComes},
        {"the start-up load running", Pending::loadRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standIn::reset();
        start(false);
        if (c.pending == Pending::loadRunning) {
            withholdReply(0x10000001);
            ASSERT_TRUE(spinUntil([&] { return page().isLoading(); }, kLoadTimeoutMs));
        } else {
            ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
            ASSERT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
        }
        const quintptr handle = device()->deviceHandle();

        int answers = 0;
        bool answeredOk = false;
        if (c.pending != Pending::nothing && c.pending != Pending::loadRunning) {
            if (c.pending == Pending::replyOnItsWay)
                setLatency(100);
            if (c.pending == Pending::replyNeverComes)
                withholdReply(kGlobalData);
            ASSERT_TRUE(VXModelPresetControl::sharedInstance(*context).requestGlobalData(
                [&](const VXCommandResult& r) {
                    ++answers;
                    answeredOk = r.ok;
                }));
            if (c.pending == Pending::replyQueued)
                standIn::waitIdle(handle); // posted, not yet delivered
        }

        app.reset();
        context.reset();
        // Whatever the pedal still sends arrives after the window went.
        standIn::waitIdle(handle);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (c.pending != Pending::nothing && c.pending != Pending::loadRunning) {
            EXPECT_EQ(answers, 1) << "a pending wait ends with its window";
            EXPECT_FALSE(answeredOk);
        }
        setLatency(0);
        withholdReply(kGlobalData, false);
        withholdReply(0x10000001, false);
    }
}

} // namespace
} // namespace velantro::test
