#pragma once
// Puts the members of a bound class into a documented order: a script that
// walks a class's members sees them in definition order, so a class whose
// order is part of its contract renumbers its members once its binders ran.

#include <span>

#include "script/runtime/objects/Class.h"

namespace YMB::Binding {

// The members from definition index `first` on take the order of `order`;
// members it does not name follow in their old order, and names the class
// lacks are skipped. Members before `first` keep their places.
void ArrangeMembers(moss::Class& klass, int first, std::span<const char* const> order);

}  // namespace YMB::Binding
