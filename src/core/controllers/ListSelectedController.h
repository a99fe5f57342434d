#pragma once

#include "core/common/ControllerRegistry.h"
#include "core/common/Observable.h"

namespace velantro {

// Which tab of the preset panel is shown: 0 the preset list, 1 the user IR list.
class ListSelectedController : public Controller {
public:
    Observable<int> selectedTab{0};
    // Asks the views built on this controller to redraw.
    void update() { emit selectedTab.changed(); }
};

} // namespace velantro
