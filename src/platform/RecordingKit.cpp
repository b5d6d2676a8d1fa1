/*
 * Records each kit call as a line of text and makes up an answer for it. The kit methods pass
 * their arguments to call, which spells them out through ArgumentText, appends the line and asks
 * respond for the result. respond also moves the virtual clock, the random generator and the
 * handle counter, so earlier calls shape later answers. The handwritten methods drop that result
 * and answer from stored values.
 */
#include "platform/RecordingKit.h"

#include "platform/NullKit.h"

#include <cstdio>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace YMB {
namespace {

// Appends arguments to the call's text and keeps aside what respond needs: the numbers in order
// and the first text that is not null. Strings and pointers add no number, so an index into
// numbers counts arithmetic arguments only.
struct ArgumentText {
  std::string& out;
  std::vector<double>& numbers;
  const char*& firstText;

  void add(const char* text) {
    if (text == nullptr) {
      out += "null";
      return;
    }
    if (firstText == nullptr) firstText = text;
    out += '"';
    out += text;
    out += '"';
  }
  void add(const KitMatrix&) { out += "matrix"; }
  void add(const void* pointer) { out += pointer ? "ptr" : "null"; }
  template <class T>
    requires std::is_arithmetic_v<T>
  void add(T value) {
    char buffer[64];
    if constexpr (std::is_floating_point_v<T>)
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    else if constexpr (std::is_signed_v<T>)
      std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    else
      std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(value));
    out += buffer;
    numbers.push_back(static_cast<double>(value));
  }
  template <class T>
  void add(const T* pointer) {
    add(static_cast<const void*>(pointer));
  }
};

}  // namespace

RecordingKit::RecordingKit() = default;

template <class... Args>
long long RecordingKit::call(const char* name, const Args&... args) {
  std::string text = name;
  text += '(';
  std::vector<double> numbers;
  const char* firstText = nullptr;
  // Unused by the operations that take no argument.
  [[maybe_unused]] ArgumentText writer{text, numbers, firstText};
  [[maybe_unused]] bool first = true;
  ((text += first ? "" : ", ", first = false, writer.add(args)), ...);
  text += ')';
  calls_.push_back(std::move(text));
  const long long result = respond(name, numbers, firstText);
  // A result fixed by setAnswer is stored as well, so a load made to fail with -1 also reads -1
  // from handleFrom. Creators without a text argument, such as KitMakeScreenImage, leave no entry.
  if (firstText != nullptr && KitOperationCreatesHandle(name)) handlesFrom_[firstText] = static_cast<int>(result);
  return result;
}

int RecordingKit::handleFrom(const std::string& path) const {
  const auto found = handlesFrom_.find(path);
  return found == handlesFrom_.end() ? -1 : found->second;
}

// Side effects come before the fixed answers: with one set, KitWaitMs still moves the clock and
// KitSeedRandom still reseeds, whereas KitRandom returns early and draws nothing from the
// generator.
long long RecordingKit::respond(const std::string& name, const std::vector<double>& numbers,
                                const char* text) {
  if (name == "KitLogAdd" && text != nullptr) logLines_.emplace_back(text);
  if (name == "KitWaitMs" || name == "KitSleepMs") {
    if (numbers[0] > 0) nowMs_ += static_cast<std::uint32_t>(numbers[0]);
  }
  // Adds to any wait above: KitWaitMs(16) with a duration of 4 advances 20 ms.
  if (auto duration = durations_.find(name); duration != durations_.end()) nowMs_ += duration->second;
  if (name == "KitSeedRandom") random_.seed(static_cast<std::uint32_t>(numbers[0]));
  if (auto answer = answers_.find(name); answer != answers_.end()) return answer->second;
  if (name == "KitGetTimeMs") return nowMs_;
  if (name == "KitRandom") return random_.drawUpTo(static_cast<int>(numbers[0]));
  if (name == "KitGetPadState") {
    auto pad = pads_.find(static_cast<int>(numbers[0]));
    return pad == pads_.end() ? 0 : pad->second;
  }
  if (name == "KitIsWindowMode" || name == "KitIsWindowActive" || name == "KitIsInitialized")
    return 1;
  if (name == "KitMessageBox") return KIT_ID_OK;
  // One counter serves images, sounds, fonts and models, so no two kinds share a number from it. A
  // fixed answer uses none up.
  if (KitOperationCreatesHandle(name.c_str())) return nextHandle_++;
  return 0;
}

// Args comes with its own parentheses and so serves directly as the argument list of
// std::forward_as_tuple; std::apply then spreads the references into call.
#define YMB_KIT_DEFINE_RECORDED(Result, Name, Params, Args)                                  \
  Result RecordingKit::Name Params {                                                         \
    return static_cast<Result>(std::apply(                                                   \
        [this](const auto&... values) { return call("Kit" #Name, values...); },              \
        std::forward_as_tuple Args));                                                        \
  }
YMB_KIT_OPERATIONS(YMB_KIT_DEFINE_RECORDED)
#undef YMB_KIT_DEFINE_RECORDED

int RecordingKit::GetImageSize(int graph, int* width, int* height) {
  // The result is ignored, so setAnswer does not change this query, while setDurationMs still
  // moves the clock.
  call("KitGetImageSize", graph);
  auto size = imageSizes_.find(graph);
  if (size == imageSizes_.end()) return -1;
  if (width) *width = size->second.first;
  if (height) *height = size->second.second;
  return 0;
}

int RecordingKit::GetKeyboardState(std::uint8_t* keys256) {
  call("KitGetKeyboardState");
  std::memcpy(keys256, keys_, sizeof keys_);
  return 0;
}

int RecordingKit::GetLocalDateTime(KitDateTime* out) {
  call("KitGetLocalDateTime");
  *out = dateTime_;
  return 0;
}

int RecordingKit::SetModeToggleCallback(int enable, KitCallback callback) {
  call("KitSetModeToggleCallback", enable);
  // The callback is stored even when enable is 0; an empty one makes fireModeToggle do nothing.
  modeToggle_ = std::move(callback);
  return 0;
}

int RecordingKit::SetRestoreCallback(KitCallback callback) {
  call("KitSetRestoreCallback");
  restore_ = std::move(callback);
  return 0;
}

void RecordingKit::fireModeToggle() {
  if (modeToggle_) modeToggle_();
}

void RecordingKit::fireRestore() {
  if (restore_) restore_();
}

std::vector<std::string> RecordingKit::callsStartingWith(
    const std::vector<std::string>& prefixes) const {
  std::vector<std::string> found;
  for (const auto& text : calls_)
    for (const auto& prefix : prefixes)
      if (text.compare(0, prefix.size(), prefix) == 0) {
        found.push_back(text);
        // One match is enough, so a call that fits several prefixes is listed once.
        break;
      }
  return found;
}

// The name must be followed by the parenthesis, so KitDrawImage does not count KitDrawImagePart
// calls.
int RecordingKit::countOf(const std::string& name) const {
  int count = 0;
  for (const auto& text : calls_)
    if (text.compare(0, name.size(), name) == 0 && text.size() > name.size() &&
        text[name.size()] == '(')
      ++count;
  return count;
}

}  // namespace YMB
