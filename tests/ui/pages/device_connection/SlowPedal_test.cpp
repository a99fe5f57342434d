// The start-up against a pedal that answers late: each answer comes a fixed
// time after its request, as on a slow wire, and the probes that get no
// answer cost nothing.
#include "StartUpFixture.h"

#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "velantro_link_test.h"

namespace velantro::test {
namespace {

using SlowPedal = StartUpFixture;

TEST_F(SlowPedal, ConnectsWhenEveryAnswerTakesTwoAndAHalfSeconds)
{
    auto* setLatency =
        reinterpret_cast<decltype(&vxTestSetLatency)>(dlsym(RTLD_DEFAULT, "vxTestSetLatency"));
    ASSERT_NE(setLatency, nullptr);
    setLatency(2500);
    start(false);
    // About ten answers in a row, each 2.5 s after its request.
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected, 90000));
    EXPECT_EQ(page().startupLoad().text.get(), QStringLiteral("Load complete"));
    EXPECT_EQ(navigator().depth(), 0) << "the load dialog closed";
    EXPECT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
}

} // namespace
} // namespace velantro::test
