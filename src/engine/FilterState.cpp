#include "engine/FilterState.h"

namespace kelvaro::filterstate
{
namespace
{
// Access checking does not apply to the arguments of an explicit template
// instantiation, which is the one standard way to name a private member: the
// instantiation defines a friend function returning the member pointer.
struct StateTag
{
    using Type = float* Filter::*;
    friend constexpr Type memberOf (StateTag) noexcept;
};
struct OrderTag
{
    using Type = size_t Filter::*;
    friend constexpr Type memberOf (OrderTag) noexcept;
};

template <typename Tag, typename Tag::Type value>
struct Expose
{
    friend constexpr typename Tag::Type memberOf (Tag) noexcept { return value; }
};

template struct Expose<StateTag, &Filter::state>;
template struct Expose<OrderTag, &Filter::order>;
} // namespace

float* Filter::* const state = memberOf (StateTag {});
size_t Filter::* const order = memberOf (OrderTag {});
} // namespace kelvaro::filterstate
