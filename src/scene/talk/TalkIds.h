#pragma once
// The talk ids and the section label each one names in the talk text.

#include <string>
#include <vector>

namespace YMB::Talk {

struct TalkLabel {
  int id;
  const char* label;  // UTF-8 as written here; talk files hold it in Shift-JIS
};

// Every id with its label, in ascending id order.
const std::vector<TalkLabel>& TalkLabels();
// The Shift-JIS label of an id, or empty when the id has none.
std::string LabelFor(int id);

}  // namespace YMB::Talk
