#pragma once

#include <QWidget>

namespace velantro {

class GlobalDataStruct;
class VXGlobalEQModel;
class VXModelPreset;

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

} // namespace velantro
