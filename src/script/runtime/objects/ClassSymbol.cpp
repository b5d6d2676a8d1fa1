/*
 * Numbers class, value and identifier symbols as they are constructed and links the first two
 * kinds into lists through their own next_ fields. Each kind counts separately from 1: after three
 * class symbols, numbered 1 to 3, count() is 4, so an array of that size can be indexed by number.
 */
#include "script/runtime/objects/ClassSymbol.h"

namespace moss {
namespace {

// Process-wide lists, filled during static initialisation (single-threaded).
ClassSymbol* newest_class_symbol = nullptr;
int class_symbol_counter = 0;
ValueSymbol* newest_value_symbol = nullptr;
int value_symbol_counter = 0;
int identifier_symbol_counter = 0;

}  // namespace

ClassSymbol::ClassSymbol() : number_(++class_symbol_counter), next_(newest_class_symbol) {
  newest_class_symbol = this;
}

// A null name keeps the earlier one; a second binder for a slot replaces the first.
void ClassSymbol::set_binder(BindBase* binder, int slot, const char* name) {
  binders_[slot] = binder;
  if (name) name_ = name;
}

ClassSymbol* ClassSymbol::newest() { return newest_class_symbol; }
int ClassSymbol::count() { return class_symbol_counter + 1; }

ValueSymbol::ValueSymbol(Creator creator)
    : number_(++value_symbol_counter), creator_(creator), next_(newest_value_symbol) {
  newest_value_symbol = this;
}

ValueSymbol* ValueSymbol::newest() { return newest_value_symbol; }
int ValueSymbol::count() { return value_symbol_counter + 1; }

IdentifierSymbol::IdentifierSymbol() : number_(++identifier_symbol_counter) {}
int IdentifierSymbol::count() { return identifier_symbol_counter + 1; }

}  // namespace moss
