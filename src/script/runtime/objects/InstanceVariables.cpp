/*
 * Keeps an object's variables in one flat vector, with an entry per declaring class that says
 * where its run starts. Lookups reorder only the entries; replacing a class moves values and
 * shifts offsets, so references to variables must not be held across it.
 */
#include "script/runtime/objects/InstanceVariables.h"

#include <utility>

#include "script/runtime/Errors.h"

namespace moss {

void InstanceVariables::add(const ClassRecord* info) {
  if (!info || info->instance_variable_count == 0) return;
  // The offset is taken before the vector grows: classes with 2 and 3 variables start at 0 and 2.
  entries_.push_back(Entry{info, values_.size()});
  values_.upsize(info->instance_variable_count);
}

bool InstanceVariables::has(const ClassRecord* info) const {
  for (const Entry& e : entries_)
    if (e.info == info) return true;
  return false;
}

AnyRef& InstanceVariables::other_class_variable(const ClassRecord* info, int i) {
  if (!entries_.empty()) {
    // The last entry is left out because variable() has already compared it.
    for (std::size_t k = 0; k + 1 < entries_.size(); ++k) {
      if (entries_[k].info != info) continue;
      // The most recently used class goes last so its next access is one compare.
      std::swap(entries_[k], entries_.back());
      return values_[entries_.back().offset + i];
    }
  }
  raise_error(ErrorKind::InstanceVariableError, "MRE1003");
  sentinel_ = undefined_value();
  return sentinel_;
}

void InstanceVariables::replace(const ClassRecord* old_info, const ClassRecord* new_info) {
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    if (entries_[k].info != old_info) continue;
    const int offset = entries_[k].offset;
    const int n = old_info->instance_variable_count;
    values_.erase(offset, n);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(k));
    // Runs behind the erased one move down: dropping 2 variables at offset 0 takes an entry from 2
    // to 0.
    for (Entry& e : entries_)
      if (e.offset > offset) e.offset -= n;
    break;
  }
  add(new_info);
}

void InstanceVariables::copy_from(const InstanceVariables& other) {
  entries_ = other.entries_;
  values_.clear();
  values_.upsize(other.values_.size());
  for (int i = 0; i < other.values_.size(); ++i) values_[i] = other.values_[i];
}

}  // namespace moss
