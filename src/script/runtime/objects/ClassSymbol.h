#pragma once
// Static records that tie native types to their script classes. Each native
// type has one ClassSymbol, made by class_symbol<T>() on first use (static
// initialisers touch every one before the first environment exists); binder
// objects fill the class when it is first used.

namespace moss {

class Class;

// Fills a class: binder A sets constructors, superclasses and flags; lazy
// binders 0-2 define members when a lookup first misses.
class BindBase {
 public:
  virtual ~BindBase() = default;
  virtual void bind(Class& klass) = 0;
};

enum BinderSlot : int { BINDER_A = 0, BINDER_0 = 1, BINDER_1 = 2, BINDER_2 = 3 };

class ClassSymbol {
 public:
  ClassSymbol();
  ClassSymbol(const ClassSymbol&) = delete;
  ClassSymbol& operator=(const ClassSymbol&) = delete;

  int number() const { return number_; }
  ClassSymbol* next() const { return next_; }
  BindBase* binder(int slot) const { return binders_[slot]; }
  // Script name; null for types without one.
  const char* name() const { return name_; }

  // Stores a binder in a slot (BinderSlot) and the class name.
  void set_binder(BindBase* binder, int slot, const char* name);
  void set_name(const char* name) { name_ = name; }

  // Newest symbol first.
  static ClassSymbol* newest();
  // One above the highest symbol number.
  static int count();

 private:
  int number_;
  ClassSymbol* next_;
  BindBase* binders_[4] = {nullptr, nullptr, nullptr, nullptr};
  const char* name_ = nullptr;
};

// The symbol of a native type (or of a marker type for the kinds of values
// that have no native type of their own).
template <class T>
ClassSymbol& class_symbol() {
  static ClassSymbol symbol;
  return symbol;
}

// Marker types of the immediate kinds and of the classes the registry makes
// first.
struct Null;
struct Undefined;
struct Bool;
struct Int;
struct Float;
// Parameters and selves typed by it are not checked.
struct Untyped;
class Set;
class Global;
class CppClasses;
class InstanceVariableReader;
class InstanceVariableWriter;
class NativeFun;
namespace peg {
class TreeNode;
}

// A value made once per environment by a creator function; read with
// value_of_symbol.
class AnyRef;
class ValueSymbol {
 public:
  using Creator = AnyRef (*)();
  explicit ValueSymbol(Creator creator);
  int number() const { return number_; }
  Creator creator() const { return creator_; }
  ValueSymbol* next() const { return next_; }
  static ValueSymbol* newest();
  static int count();

 private:
  int number_;
  Creator creator_;
  ValueSymbol* next_;
};

// A numbered slot in the environment's identifier slots.
class IdentifierSymbol {
 public:
  IdentifierSymbol();
  int number() const { return number_; }
  static int count();

 private:
  int number_;
};

}  // namespace moss
