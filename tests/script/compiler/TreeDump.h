/*
 * Turns a syntax tree into a single line of text that tests can compare with a literal. dump calls
 * itself for each child of a node and takes the node's label from nodeName, so its recursion goes
 * as deep as the tree.
 */
#pragma once
// Test helper: a syntax tree as one line of nested parentheses, e.g.
// (toplevel (list (add (ident "a") (number 1)))).
#include <cstdio>
#include <string>

#include "script/compiler/SyntaxNode.h"

namespace moss::test {

inline const char* nodeName(NodeKind kind) {
  // Indexed by the NodeKind value, so the order must match the enum.
  static const char* const names[] = {
      "list", "null", "undefined", "true", "false", "callee", "this", "number", "string", "array", "map",
      "values", "add", "sub", "cat", "mul", "div", "mod", "and", "or", "xor", "shl", "shr", "ushr", "eq",
      "ne", "lt", "le", "gt", "ge", "raw_eq", "raw_ne", "in", "not_in", "is", "not_is", "andand", "oror",
      "catch", "pos", "neg", "com", "not", "range", "fun", "class", "once", "ivar", "ident", "at", "q",
      "member", "member_q", "send", "send_q", "call", "yield", "inc", "dec", "add_assign", "sub_assign",
      "cat_assign", "mul_assign", "div_assign", "mod_assign", "and_assign", "or_assign", "xor_assign",
      "shl_assign", "shr_assign", "ushr_assign", "return", "assert", "throw", "try", "if", "loop",
      "massign", "mdefine", "assign", "define", "class_member", "ivar_decl", "break", "continue",
      "bracket", "block", "switch", "toplevel"};
  // Catches a missing or extra name, but not two names in the wrong order.
  static_assert(sizeof names / sizeof names[0] == NODE_KIND_COUNT);
  return names[kind];
}

// A null child prints as nil, which differs from the node (null) and from an empty (list).
inline std::string dump(const Child& child) {
  if (child.isNull()) return "nil";
  if (child.isInt()) return std::to_string(child.intValue());
  // The f suffix keeps floats apart from integers: 1.0 prints as 1f, the integer as 1.
  if (child.isFloat()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%gf", static_cast<double>(child.floatValue()));
    return buffer;
  }
  // The text is copied without escaping.
  if (child.isString()) return "\"" + child.string() + "\"";
  const SyntaxNode& node = *child.node();
  std::string text = "(";
  text += nodeName(node.kind());
  for (const auto& c : node.children()) text += " " + dump(c);
  return text + ")";
}

}  // namespace moss::test
