#pragma once

#include "core/EventBus/VXEvents.h"
#include "core/common/ControllerRegistry.h"
#include "core/common/Observable.h"

namespace velantro {

// The connection screen's status; connected and connected_Firmware exist only
// here (the bus carries connecting and notConnected).
class ConnectionStatusController : public Controller {
public:
    Observable<ConnectionStatus> status{ConnectionStatus::notConnected};
};

} // namespace velantro
