#pragma once

#include "common/ControllerRegistry.h"

namespace velantro {

// The effect chain's state. The main window fills in its behaviour; the command
// layer reads only `currentIndex`: the chain position of the selected effect,
// -1 when none is selected.
class EffectController : public Controller {
public:
    int currentIndex = -1;
};

} // namespace velantro
