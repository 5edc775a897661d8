#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature> class FunctionRef;

// A reference to a callable, for parameters: it neither copies nor allocates, so the callable must
// outlive the call that receives it (a lambda written in the argument list does).
template <typename R, typename... Args> class FunctionRef<R(Args...)> {
public:
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
        FunctionRef(F&& callable)
    noexcept // implicit, so a lambda passes as an argument
        : object(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call([](void* target, Args... args) -> R {
              return std::invoke(*static_cast<std::remove_reference_t<F>*>(target),
                                 std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call(object, std::forward<Args>(args)...); }

private:
    void* object;
    R (*call)(void*, Args...);
};

} // namespace engine
