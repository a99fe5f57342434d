#pragma once

#include "multi_window/WindowKey.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace velantro {

class GlobalDataStruct;
class VXGlobalEQModel;
class VXModelPreset;
class WindowContext;

// The data a secondary window holds for its page, by kind: the global
// settings record, the global EQ record or the preset.
struct SubWindowData {
    std::shared_ptr<GlobalDataStruct> global;
    std::shared_ptr<VXGlobalEQModel> eq;
    std::shared_ptr<VXModelPreset> preset;
};

// The page of a secondary window. The shell decodes every "refreshUI" and
// hands the page its new record; no page reads message text itself.
class VXSubWindowPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void refresh(const GlobalDataStruct&) {}
    virtual void refresh(const VXGlobalEQModel&) {}
    virtual void refresh(const VXModelPreset&) {}
    // The user IR and clone names were written into the window's catalogue.
    virtual void userSlotNamesChanged() {}
};

// The page of each kind, built from the window's context and data. A kind
// whose page is not built yet gets an empty page of its kind.
VXSubWindowPage* createSubWindowPage(WindowKey key, WindowContext& context,
                                     const SubWindowData& data, QWidget* parent);

} // namespace velantro
