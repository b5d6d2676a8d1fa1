#pragma once
// The syntax tree the parser builds and the code generator compiles. A node
// has a kind, the source line it began on and children; a child is absent
// (null), another node, an Int, a Float or a String. Reading a child past the
// end yields null, so optional trailing parts may simply be left out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace moss {

enum NodeKind : std::uint8_t {
  NODE_LIST, NODE_NULL, NODE_UNDEFINED, NODE_TRUE, NODE_FALSE, NODE_CALLEE, NODE_THIS,
  NODE_NUMBER, NODE_STRING, NODE_ARRAY, NODE_MAP, NODE_VALUES,
  NODE_ADD, NODE_SUB, NODE_CAT, NODE_MUL, NODE_DIV, NODE_MOD,
  NODE_AND, NODE_OR, NODE_XOR, NODE_SHL, NODE_SHR, NODE_USHR,
  NODE_EQ, NODE_NE, NODE_LT, NODE_LE, NODE_GT, NODE_GE, NODE_RAW_EQ, NODE_RAW_NE,
  NODE_IN, NODE_NOT_IN, NODE_IS, NODE_NOT_IS, NODE_ANDAND, NODE_OROR, NODE_CATCH,
  NODE_POS, NODE_NEG, NODE_COM, NODE_NOT, NODE_RANGE, NODE_FUN, NODE_CLASS, NODE_ONCE,
  NODE_IVAR, NODE_IDENT, NODE_AT, NODE_Q, NODE_MEMBER, NODE_MEMBER_Q, NODE_SEND, NODE_SEND_Q,
  NODE_CALL, NODE_YIELD, NODE_INC, NODE_DEC,
  NODE_ADD_ASSIGN, NODE_SUB_ASSIGN, NODE_CAT_ASSIGN, NODE_MUL_ASSIGN, NODE_DIV_ASSIGN, NODE_MOD_ASSIGN,
  NODE_AND_ASSIGN, NODE_OR_ASSIGN, NODE_XOR_ASSIGN, NODE_SHL_ASSIGN, NODE_SHR_ASSIGN, NODE_USHR_ASSIGN,
  NODE_RETURN, NODE_ASSERT, NODE_THROW, NODE_TRY, NODE_IF, NODE_LOOP, NODE_MASSIGN, NODE_MDEFINE,
  NODE_ASSIGN, NODE_DEFINE, NODE_CLASS_MEMBER, NODE_IVAR_DECL, NODE_BREAK, NODE_CONTINUE,
  NODE_BRACKET, NODE_BLOCK, NODE_SWITCH, NODE_TOPLEVEL,
  NODE_KIND_COUNT
};
static_assert(NODE_TOPLEVEL == 88);

// Function kinds (first child of NODE_FUN) and class kinds (of NODE_CLASS).
enum FunKind : std::int32_t { FUN_FUN = 3, FUN_LAMBDA = 4, FUN_METHOD = 5, FUN_FIBER = 6 };
enum ClassKind : std::int32_t { CLASS_CLASS = 1, CLASS_SINGLETON_KIND = 2 };
// Kinds of NODE_STRING.
enum StringKind : std::int32_t { STRING_PLAIN = 0, STRING_TEXT = 1, STRING_FORMAT = 2 };

class SyntaxNode;
using NodePtr = std::shared_ptr<SyntaxNode>;

class Child {
 public:
  Child() = default;
  Child(NodePtr node) : kind_(node ? NODE : ABSENT), node_(std::move(node)) {}
  Child(std::int32_t value) : kind_(INT), integer_(value) {}
  Child(float value) : kind_(FLOAT), number_(value) {}
  Child(std::string value) : kind_(STRING), text_(std::move(value)) {}

  bool isNull() const { return kind_ == ABSENT; }
  bool isNode() const { return kind_ == NODE; }
  bool isInt() const { return kind_ == INT; }
  bool isFloat() const { return kind_ == FLOAT; }
  bool isString() const { return kind_ == STRING; }
  // Whether this is a node of the given kind.
  bool is(NodeKind kind) const;

  const NodePtr& node() const { return node_; }
  std::int32_t intValue() const { return integer_; }
  float floatValue() const { return number_; }
  const std::string& string() const { return text_; }

 private:
  enum Kind : std::uint8_t { ABSENT, NODE, INT, FLOAT, STRING };
  Kind kind_ = ABSENT;
  std::int32_t integer_ = 0;
  float number_ = 0.0f;
  NodePtr node_;
  std::string text_;
};

class SyntaxNode {
 public:
  SyntaxNode(NodeKind kind, int line, std::vector<Child> children = {});

  NodeKind kind() const { return kind_; }
  int line() const { return line_; }
  // Nodes on the longest path down from this one, this one included; the
  // parser bounds it so that every recursive pass over the tree is bounded.
  int height() const { return height_; }
  std::size_t size() const { return children_.size(); }
  const Child& at(std::size_t index) const;
  const std::vector<Child>& children() const { return children_; }
  void set(std::size_t index, Child child);
  void append(Child child);

 private:
  NodeKind kind_;
  void grow(const Child& child);

  int line_;
  int height_ = 1;
  std::vector<Child> children_;
};

inline bool Child::is(NodeKind kind) const { return isNode() && node()->kind() == kind; }

// Shorthand for building nodes (the parser's rewrites and the generator's own trees).
NodePtr makeNode(NodeKind kind, int line, std::vector<Child> children = {});
NodePtr makeList(std::vector<Child> children = {});

}  // namespace moss
