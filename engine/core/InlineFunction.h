#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 48> class InlineFunction;

namespace detail {
template <typename T> struct IsStdFunction : std::false_type {};
template <typename R, typename... Args> struct IsStdFunction<std::function<R(Args...)>> : std::true_type {};
} // namespace detail

// A callable kept by value, like std::function, but with room for `Capacity` bytes of captures inside
// the object itself: a lambda holding a few pointers, a weak_ptr or a std::function is stored without
// touching the heap (std::function's own room holds only a trivially copied pair of pointers). A larger
// callable still works, from the heap. Move-only; an empty one is false and must not be called.
template <typename R, typename... Args, std::size_t Capacity> class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        InlineFunction(F&& callable) { // implicit, so a lambda passes as an argument
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                      detail::IsStdFunction<Stored>::value) {
            if (!callable) {
                return;
            }
        }
        if constexpr (kFitsInside<Stored>) {
            ::new (static_cast<void*>(storage)) Stored(std::forward<F>(callable));
            ops = &kInsideOps<Stored>;
        } else {
            *reinterpret_cast<Stored**>(storage) = new Stored(std::forward<F>(callable));
            ops = &kOutsideOps<Stored>;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops != nullptr; }

    R operator()(Args... args) const { return ops->invoke(storage, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*move)(void* to, void* from) noexcept; // constructs at `to`, leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
    };

    template <typename Stored>
    static constexpr bool kFitsInside =
        sizeof(Stored) <= Capacity &&
        alignof(Stored) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Stored>;

    template <typename Stored>
    static constexpr Ops kInsideOps{[](void* storage, Args&&... args) -> R {
                                        return std::invoke(*static_cast<Stored*>(storage),
                                                           std::forward<Args>(args)...);
                                    },
                                    [](void* to, void* from) noexcept {
                                        Stored& source = *static_cast<Stored*>(from);
                                        ::new (to) Stored(std::move(source));
                                        source.~Stored();
                                    },
                                    [](void* storage) noexcept { static_cast<Stored*>(storage)->~Stored(); }};

    template <typename Stored>
    static constexpr Ops kOutsideOps{
        [](void* storage, Args&&... args) -> R {
            return std::invoke(**static_cast<Stored**>(storage), std::forward<Args>(args)...);
        },
        [](void* to, void* from) noexcept { *static_cast<Stored**>(to) = *static_cast<Stored**>(from); },
        [](void* storage) noexcept { delete *static_cast<Stored**>(storage); }};

    void TakeFrom(InlineFunction& other) noexcept {
        if (other.ops != nullptr) {
            other.ops->move(storage, other.storage);
            ops = std::exchange(other.ops, nullptr);
        }
    }
    void Reset() noexcept {
        if (ops != nullptr) {
            std::exchange(ops, nullptr)->destroy(storage);
        }
    }

    alignas(std::max_align_t) mutable unsigned char storage[Capacity];
    const Ops* ops = nullptr;
};

} // namespace engine
