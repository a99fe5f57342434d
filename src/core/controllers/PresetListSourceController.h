#pragma once

#include "common/ControllerRegistry.h"

#include <QString>

namespace velantro {

// The preset list panel's state. The main window fills in its behaviour.
class PresetListSourceController : public Controller {
public:
    QString searchText;
    int selectedIndex = 0;
    QString styleFilter = QStringLiteral("All");
    bool manageMode = false;
};

} // namespace velantro
