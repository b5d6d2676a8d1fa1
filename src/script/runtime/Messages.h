#pragma once
// The message catalogue: every diagnostic key of the runtime and the compiler
// with its Japanese text, stored as Shift-JIS (CP932) bytes. Texts use named
// placeholders: "%(name)s" (the argument as text), "%(name)d" (as a decimal
// integer) and "%%".

#include <initializer_list>
#include <string>
#include <string_view>

#include "script/runtime/Errors.h"

namespace moss {

struct CatalogueEntry {
  const char* key;
  const char* text;  // Shift-JIS bytes
};

// The entries in insertion order (compile errors first).
const CatalogueEntry* message_catalogue();
int message_catalogue_size();
// The static text of a key; null when the catalogue has no such key.
const char* catalogue_text(const char* key);

// Fills the placeholders of a format text; a missing argument reads "undefined".
std::string format_message(std::string_view format, std::initializer_list<MessageArg> args);
// The message of a key as the environment's text map gives it; a key the map
// lacks gives the key followed by "(name:value, ...)".
std::string message_text(const char* key, std::initializer_list<MessageArg> args);

}  // namespace moss

// Inserts every catalogue entry into the current environment's text map.
void registerScriptMessages();
