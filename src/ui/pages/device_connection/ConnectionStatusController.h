#pragma once

#include "EventBus/VXEvents.h"
#include "common/ControllerRegistry.h"
#include "common/Observable.h"

namespace velantro {

// The connection screen's status; connected and connected_Firmware exist only
// here (the bus carries connecting and notConnected).
class ConnectionStatusController : public Controller {
public:
    Observable<ConnectionStatus> status{ConnectionStatus::notConnected};
};

} // namespace velantro
