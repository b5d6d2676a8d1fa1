/*
 * Turns the command line into a ToolOptions in one pass from left to right. Options may stand
 * anywhere: the first bare word becomes the command and the later ones its operands. The key
 * starts as the built-in one and each --key or --key-bytes replaces it, so the last one given
 * counts. Whether the command exists and has the right number of operands is left to the caller.
 */
#include "ToolOptions.h"

#include <cctype>

namespace ymbarchive {
namespace {

std::optional<YMB::Archive::ScrambleKey> ParseKeyBytes(const std::string& hex) {
  if (hex.size() != 2 * YMB::Archive::kKeyLength) return std::nullopt;
  YMB::Archive::ScrambleKey key{};
  for (std::size_t i = 0; i < YMB::Archive::kKeyLength; ++i) {
    const std::string pair = hex.substr(2 * i, 2);
    // Both characters are tested because std::stoul is too lenient: it would read "1g" as 1 and
    // "+5" as 5, and throw on "zz". A pair such as "1f" gives 31.
    if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
      return std::nullopt;
    key[i] = static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16));
  }
  return key;
}

}  // namespace

std::optional<ToolOptions> ParseToolOptions(int argc, char** argv, std::string& error) {
  ToolOptions options;
  options.key = YMB::Archive::ExpandKey(std::string_view(YMB::Archive::BuiltInKeyString()));
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Steps i past the value, so the loop doesn't see it as an argument of its own: "--key
    // --compress" takes "--compress" as the key's text.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (argument == "--compress") {
      options.compress = true;
    } else if (argument == "--version") {
      const auto text = value();
      if (!text || text->size() != 1 || (*text)[0] < '0' || (*text)[0] > '4') {
        error = "--version takes 0 to 4";
        return std::nullopt;
      }
      options.version = static_cast<std::uint16_t>((*text)[0] - '0');
    } else if (argument == "--key") {
      const auto text = value();
      if (!text) {
        error = "--key takes a text";
        return std::nullopt;
      }
      // As the game sets it: the first 12 characters count, empty means no key.
      options.key = text->empty() ? YMB::Archive::ExpandKey(std::nullopt)
                                  : YMB::Archive::ExpandKey(std::string_view(*text).substr(0, YMB::Archive::kKeyLength));
    } else if (argument == "--key-bytes") {
      const auto text = value();
      const auto key = text ? ParseKeyBytes(*text) : std::nullopt;
      if (!key) {
        error = "--key-bytes takes 24 hexadecimal digits";
        return std::nullopt;
      }
      options.key = *key;
    } else if (argument.starts_with("--")) {
      error = "unknown option " + argument;
      return std::nullopt;
    } else if (options.command.empty()) {
      options.command = argument;
    } else {
      options.operands.push_back(argument);
    }
  }
  // Checked after the loop, so that --compress and --version may come in either order.
  if (options.compress && options.version < 2) {
    error = "--compress needs version 2 or above";
    return std::nullopt;
  }
  return options;
}

}  // namespace ymbarchive
