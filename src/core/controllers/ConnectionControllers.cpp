#include "ConnectionControllers.h"

#include "EffectController.h"
#include "ListSelectedController.h"
#include "PresetListSourceController.h"
#include "VXAlgorithmController.h"
#include "core/common/WindowContext.h"

#include <memory>

namespace velantro {

namespace {
template <class T>
void putOnce(ControllerRegistry& registry, std::function<std::unique_ptr<T>()> factory)
{
    if (!registry.isRegistered<T>())
        registry.lazyPut<T>(std::move(factory));
}

// Controllers go before the other objects, so their close steps still find them.
void removeControllers(ControllerRegistry& registry)
{
    registry.remove<EffectController>();
    registry.remove<PresetListSourceController>();
    registry.remove<ListSelectedController>();
    registry.remove<VXAlgorithmController>();
}
} // namespace

void lazyPutControllers(WindowContext& context)
{
    ControllerRegistry& registry = context.controllers();
    // The effect chain follows the model editor's selection, so it brings the
    // editor's controller up first.
    putOnce<EffectController>(registry, [&registry, &context] {
        registry.find<VXAlgorithmController>();
        return std::make_unique<EffectController>(context);
    });
    putOnce<PresetListSourceController>(
        registry, [&context] { return std::make_unique<PresetListSourceController>(context); });
    putOnce<ListSelectedController>(registry,
                                    [] { return std::make_unique<ListSelectedController>(); });
    putOnce<VXAlgorithmController>(
        registry, [&context] { return std::make_unique<VXAlgorithmController>(context); });
    context.setControllerRemoval(removeControllers);
    context.announceConnectionReady();
}

void cleanCache(WindowContext& context)
{
    // Views detach before any of this goes.
    context.dropConnectionState(removeControllers);
}

} // namespace velantro
