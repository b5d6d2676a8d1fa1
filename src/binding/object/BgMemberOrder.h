#pragma once
// The order in which BgObjectType lists its natives after the fifteen
// callback properties. Background scripts may walk the class's members, and
// this order is the one they were written against; the other kinds keep the
// order in which their binder defines them.

#include <span>

namespace YMB::Binding {

std::span<const char* const> BgMemberOrder();

}  // namespace YMB::Binding
