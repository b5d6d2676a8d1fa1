#pragma once
// The parts of the builtin library written in the script language: pieces
// of source embedded at build time and run when their classes are first
// used.

namespace moss {

// The source of a piece ("builtin", "Bool", "Null", "Int", "Float", "Class",
// "Mutex", "Stream", "debug", "String", "Iterator"); null when unknown.
const char* boot_source(const char* piece);
// Runs a piece (once per environment is the caller's business: binders run once).
void run_boot_piece(const char* piece);

}  // namespace moss
