#pragma once

#include "multi_window/WindowKey.h"

#include <memory>

class QWidget;

namespace velantro {

class GlobalDataStruct;
class VXGlobalEQModel;
class VXModelPreset;
class VXSubWindowPage;
class WindowContext;

// The data a secondary window holds for its page, by kind: the global
// settings record, the global EQ record or the preset.
struct SubWindowData {
    std::shared_ptr<GlobalDataStruct> global;
    std::shared_ptr<VXGlobalEQModel> eq;
    std::shared_ptr<VXModelPreset> preset;
};

// The page of each kind, built from the window's context and data. A kind
// whose page is not built yet gets an empty page of its kind.
VXSubWindowPage* createSubWindowPage(WindowKey key, WindowContext& context,
                                     const SubWindowData& data, QWidget* parent);

} // namespace velantro
