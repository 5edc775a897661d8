#pragma once

// A service held by the ServiceLocator.
class IGameService {
public:
    virtual ~IGameService() = default;
    // Called once, when the service is registered.
    virtual void Initialize() = 0;
};
