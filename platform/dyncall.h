#pragma once

#include "platform/dyntable.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace zpv {

namespace detail {

template<typename F>
struct MemberFn;
template<typename R, typename C, typename... A>
struct MemberFn<R (C::*)(A...)>
{
    using Class = C;
    using Args = std::tuple<A...>;
};
template<typename R, typename C, typename... A>
struct MemberFn<R (C::*)(A...) const>
{
    using Class = C;
    using Args = std::tuple<A...>;
};

template<typename A>
std::remove_cvref_t<A> fromValue(const Value &v)
{
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, Value>)
        return v;
    else if constexpr (std::is_same_v<D, QString>)
        return v.isCharacter() ? v.text() : (v.isNil() ? QString() : v.toDisplayString());
    else if constexpr (std::is_same_v<D, bool>)
        return v.logical();
    else if constexpr (std::is_integral_v<D>)
        return D(v.toInt());
    else if constexpr (std::is_floating_point_v<D>)
        return D(v.number());
    else
        static_assert(std::is_same_v<D, Value>, "a method argument must be a Value, text, number or logical");
}

template<auto F, typename T, typename... A, size_t... I>
Value invokeWith(T &obj, std::span<const Value> args, std::tuple<A...> *, std::index_sequence<I...>)
{
    using R = decltype((obj.*F)(fromValue<A>(arg(args, I))...));
    if constexpr (std::is_void_v<R>) {
        (obj.*F)(fromValue<A>(arg(args, I))...);
        return Value();
    } else {
        return Value((obj.*F)(fromValue<A>(arg(args, I))...));
    }
}

} // namespace detail

// A C++ method as a table entry, so a class lists its methods once: {"ParAdd",
// dynCall<&TPartneri::parAdd>}. Each argument is read as the parameter's type (Value, text,
// number, logical; a missing one as NIL); the result is the call's value, NIL for void.
template<auto F, typename T = typename detail::MemberFn<decltype(F)>::Class>
Value dynCall(T &obj, std::span<const Value> args)
{
    using Args = typename detail::MemberFn<decltype(F)>::Args;
    return detail::invokeWith<F>(obj, args, static_cast<Args *>(nullptr),
                                 std::make_index_sequence<std::tuple_size_v<Args>>());
}

} // namespace zpv
