#pragma once

#include "common/ControllerRegistry.h"

#include <QString>

namespace velantro {

// The effect model editor's state. The main window fills in its behaviour; the
// fields here are what the connection-level code relies on.
class VXAlgorithmController : public Controller {
public:
    int modelListIndex = 0;
    QString classifyFilter = QStringLiteral("All");
    int category = 0;
    int algorithmNumber = -1;
};

} // namespace velantro
