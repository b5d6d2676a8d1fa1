/*
 * Decides whether a sound name stays plain and logs each refusal; an empty name passes.
 */
#include "app/sound/SoundName.h"

#include <string>

#include "app/Log.h"
#include "archive/LeadByte.h"

namespace YMB::Sound {

bool IsPlainName(const char* place, std::string_view name) {
  // Raw bytes can be searched here, because '.' (0x2E) lies below the Shift-JIS second-byte range,
  // which starts at 0x40.
  bool plain = name.find("..") == std::string_view::npos;
  for (std::size_t i = 0; plain && i < name.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(name[i]);
    if (IsLeadByte(byte, kDataCharset))
      ++i;
    else if (byte == '/' || byte == '\\' || byte == ':')
      plain = false;
  }
  if (!plain)
    Log::Error(place, "the sound name \"%s\" is refused: it leads out of its folder", std::string(name).c_str());
  return plain;
}

}  // namespace YMB::Sound
