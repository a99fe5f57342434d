#include "core/common/WindowContext.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/controllers/EffectController.h"
#include "core/controllers/ListSelectedController.h"
#include "core/controllers/PresetListSourceController.h"
#include "core/controllers/VXAlgorithmController.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

using namespace velantro;
using velantro::test::ConsoleCapture;

namespace {
// Stands for a per-connection object such as the preset control.
struct ConnectionProbe {
    int presetIndex = 0;
    QStringList presets;
};
} // namespace

TEST(ConnectionControllers, ComeAndGoWithTheConnection)
{
    WindowContext context;
    ControllerRegistry& registry = context.controllers();
    lazyPutControllers(context);
    EXPECT_TRUE(registry.isRegistered<EffectController>());
    EXPECT_TRUE(registry.isRegistered<PresetListSourceController>());
    EXPECT_TRUE(registry.isRegistered<ListSelectedController>());
    EXPECT_TRUE(registry.isRegistered<VXAlgorithmController>());
    EXPECT_FALSE(registry.isCreated<VXAlgorithmController>());

    // The effect chain brings the model editor's controller with it.
    EffectController* chain = registry.find<EffectController>();
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(registry.isCreated<VXAlgorithmController>());
    VXAlgorithmController* editor = registry.find<VXAlgorithmController>();
    chain->setCurrentIndex(3);

    // A second registration (the next "connecting") keeps what exists.
    lazyPutControllers(context);
    EXPECT_EQ(registry.find<EffectController>(), chain);
    EXPECT_EQ(registry.find<VXAlgorithmController>(), editor);
    EXPECT_EQ(chain->currentIndex(), 3);

    ConnectionProbe& probe = context.connection<ConnectionProbe>();
    probe.presetIndex = 17;
    probe.presets << "Crunch";

    cleanCache(context);
    EXPECT_EQ(context.findConnection<ConnectionProbe>(), nullptr);
    EXPECT_EQ(context.connection<ConnectionProbe>().presetIndex, 0);
    EXPECT_TRUE(context.connection<ConnectionProbe>().presets.isEmpty());
    {
        ConsoleCapture console;
        EXPECT_EQ(registry.find<EffectController>(), nullptr);
        EXPECT_FALSE(registry.isRegistered<ListSelectedController>());
    }

    // Clearing again, with nothing registered, is harmless.
    cleanCache(context);
    lazyPutControllers(context);
    EffectController* fresh = registry.find<EffectController>();
    ASSERT_NE(fresh, nullptr);
    // A fresh chain: the empty chain rendered at its start, nothing copied.
    EXPECT_EQ(fresh->currentIndex(), 0);
    EXPECT_TRUE(fresh->effectList.isEmpty());
    EXPECT_FALSE(fresh->copiedEffect().has_value());
}
