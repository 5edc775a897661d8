#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace engine {
class Transform;
}
struct Product;

// Data assets that scene content binds to pass values between objects; the game code itself neither
// raises nor listens to them.

// Base of every channel asset.
class EventChannelBaseSO {
public:
    virtual ~EventChannelBaseSO() = default;
    std::string description; // what the channel is for, for whoever binds it
};

// A channel raising the given values to one listener.
template <typename... Values> class EventChannelSO : public EventChannelBaseSO {
public:
    std::function<void(Values...)> OnEventRaised; // the listener; may be empty

    // Calls the listener, if one is set.
    virtual void RaiseEvent(Values... values) {
        if (OnEventRaised) {
            OnEventRaised(values...);
        }
    }
};

class AddUnitEventChannelSO : public EventChannelSO<const std::string& /*unitID*/> {};
class BoolEventChannelSO : public EventChannelSO<bool> {};
class DoubleEventChannelSO : public EventChannelSO<double> {};
class FloatEventChannelSO : public EventChannelSO<float> {};
class IAPEventChannelSO : public EventChannelSO<const Product&> {};
class IntEventChannelSO : public EventChannelSO<int> {};
class TransformEventChannelSO : public EventChannelSO<engine::Transform*> {};
class V3V3EventChannelSO : public EventChannelSO<glm::vec3, glm::vec3> {};
class Vector3EventChannelSO : public EventChannelSO<glm::vec3> {};

// A bool channel that remembers the last value raised.
class BoolStateEventChannelSO : public BoolEventChannelSO {
public:
    bool CurrentValue = false; // the last value raised; set before the listener runs

    void RaiseEvent(bool value) override {
        CurrentValue = value;
        BoolEventChannelSO::RaiseEvent(value);
    }
};
