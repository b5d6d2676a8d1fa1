/*
 * A direct-mapped, per-thread cache in front of Code::find_near_member. The hash of the missing
 * name picks one of 16 slots, and the slot answers only if everything stored beside it matches the
 * question. Otherwise the search runs and its answer overwrites the slot, so two names that share
 * a slot evict each other and cost a repeated search.
 */
#include "script/runtime/interp/NearNameCache.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/runtime/Environment.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/values/String.h"

namespace moss {
namespace {

struct Hash {
  std::uint64_t value = 14695981039346656037ull;
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  void number(std::uint64_t n) { bytes(&n, sizeof n); }
};

// Everything of the unit the search reads besides its members.
std::uint64_t content_hash(const Code& code) {
  Hash h;
  const CodeTables& t = code.tables();
  h.number(t.bytecode.size());
  h.bytes(t.bytecode.data(), t.bytecode.size());
  auto records = [&h](const auto& list) {
    h.number(list.size());
    for (const ScopeRecord& r : list) {
      h.number(r.first_identifier);
      h.number(r.variable_count);
    }
  };
  records(t.functions);
  records(t.scopes);
  records(t.classes);
  if (const Array* ids = as_array(code.identifiers())) {
    h.number(static_cast<std::uint64_t>(ids->size()));
    for (int i = 0; i < ids->size(); ++i) {
      const AnyRef& id = ids->at(i);
      if (!id.is_string()) {
        // Marks the position of an identifier that is not a string; its value takes no part in the
        // hash.
        h.number(0xFFu);
        continue;
      }
      // The length goes in first: without it the lists "ab", "c" and "a", "bc" would feed the same
      // bytes.
      h.number(static_cast<std::uint64_t>(id.string_size()));
      h.bytes(id.string_data(), static_cast<std::size_t>(id.string_size()));
    }
  }
  return h.value;
}

struct Entry {
  const ScriptEnvironment* environment = nullptr;
  std::uint32_t stamp = 0;  // 0: empty (stamps start at 1)
  const Code* code = nullptr;
  std::uint64_t content = 0;
  std::string name;
  bool found = false;
  std::string pick;
};

// A few entries are plenty: a script repeats the same few missing names.
constexpr std::size_t kEntries = 16;
thread_local std::array<Entry, kEntries> cache;

}  // namespace

AnyRef cached_near_member(Code& code, const Any& name) {
  const ScriptEnvironment* env = environment();
  if (env == nullptr || !name.is_string()) return code.find_near_member(name);
  const std::uint32_t stamp = env->member_cache.stamp();
  const std::string_view text = string_view_of(name);
  // Computed on hits too, because the address alone could belong to a new unit placed where a
  // freed one was.
  const std::uint64_t content = content_hash(code);
  Hash slot;
  slot.bytes(text.data(), text.size());
  Entry& entry = cache[slot.value % kEntries];
  if (entry.stamp == stamp && entry.environment == env && entry.code == &code && entry.content == content &&
      entry.name == text) {
    // A remembered miss answers a null reference; a remembered name is made into a script string
    // again from the plain copy.
    return entry.found ? make_interned(std::string_view(entry.pick)) : AnyRef();
  }
  AnyRef pick = code.find_near_member(name);
  // The search itself defines nothing; should that ever change, the answer
  // is not kept under a stamp it did not see.
  if (env->member_cache.stamp() != stamp) return pick;
  entry.environment = env;
  entry.stamp = stamp;
  entry.code = &code;
  entry.content = content;
  entry.name.assign(text);
  // Failed searches are kept as well, so a name with nothing near it is not searched for again.
  entry.found = pick.is_string();
  entry.pick = entry.found ? std::string(string_view_of(pick)) : std::string();
  return pick;
}

}  // namespace moss
