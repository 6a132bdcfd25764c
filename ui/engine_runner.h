#pragma once
// The one place where the window layer runs an engine handler. A CalcFault that
// leaves the handler is caught here and shown in the error box, so no fault ever
// unwinds through Qt's event loop.

#include <functional>

class EngineRunner {
public:
    virtual ~EngineRunner() = default;
    virtual void run(const std::function<void()>& handler) = 0;
};
