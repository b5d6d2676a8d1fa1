/*
 * Renumbers a class's members from a given index on: copies them out of the member table, sorts
 * them, picks them in the wanted order, then writes them back from that index up.
 */
#include "binding/object/MemberOrder.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "script/runtime/objects/MemberTable.h"
#include "script/runtime/values/String.h"

namespace YMB::Binding {

void ArrangeMembers(moss::Class& klass, int first, std::span<const char* const> order) {
  const moss::MemberTable* table = klass.member_table();
  if (table == nullptr) return;
  struct Member {
    int index;
    moss::AnyRef primary;
    moss::AnyRef secondary;
    int accessibility;
    moss::AnyRef value;
  };
  std::vector<Member> members;
  table->for_each([&](const moss::MemberTable::Node& node) {
    if (node.index >= first)
      members.push_back({node.index, node.primary, node.secondary, node.accessibility, moss::AnyRef()});
  });
  // The table walk promises no order here, so sorting by index is what lets the unnamed members
  // keep their old sequence.
  std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.index < b.index; });
  // Every value is held before any slot is written: the slots are a permutation.
  for (Member& member : members) member.value = klass.member_at(member.index);

  std::vector<const Member*> arranged;
  arranged.reserve(members.size());
  std::vector<bool> placed(members.size(), false);
  for (const char* name : order) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      // A placed member is passed over, so a name listed twice cannot put the same member into two
      // slots.
      if (placed[i] || moss::string_view_of(members[i].primary) != std::string_view(name)) continue;
      arranged.push_back(&members[i]);
      placed[i] = true;
      break;
    }
  }
  for (std::size_t i = 0; i < members.size(); ++i)
    if (!placed[i]) arranged.push_back(&members[i]);

  int index = first;
  // With first 30, members A, B, C and the order C, A, this gives C 30, A 31 and B 32.
  for (const Member* member : arranged)
    klass.set_member(index++, member->value, member->primary, member->secondary, member->accessibility);
}

}  // namespace YMB::Binding
