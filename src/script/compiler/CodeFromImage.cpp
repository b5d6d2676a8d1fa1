/*
 * Builds a runtime Code object from a compiled image. make_code_from copies the tables, then fills
 * the identifier and value arrays in image order, so an index into the image's lists finds the
 * same entry in the arrays. valueOf makes each constant's script value.
 */
#include "script/compiler/CodeFromImage.h"

#include "script/runtime/code/Code.h"
#include "script/runtime/library/Format.h"
#include "script/runtime/values/Array.h"
#include "script/runtime/values/String.h"

namespace moss {

namespace {

AnyRef valueOf(const Constant& constant) {
  switch (constant.kind) {
    case Constant::INT: return AnyRef(Any(static_cast<int>(constant.integer)));
    case Constant::FLOAT: return AnyRef(Any(constant.number));
    // Interned, so that a String constant naming an argument or a member
    // is the very key the callee compares against.
    case Constant::STRING:
      return make_interned(constant.text);
    case Constant::TEXT: return make_text(make_string(constant.text));
    case Constant::FORMAT: return make_format(make_string(constant.text));
    // A kind without a case above becomes a default AnyRef.
    default: return AnyRef();
  }
}

}  // namespace

AnyRef make_code_from(const CodeImage& image) {
  AnyRef code = make_code();
  // A plain pointer into the object that code holds, so code must outlive its use.
  Code* made = as_code(code);
  made->tables() = image.tables;
  AnyRef identifiers = make_array();
  for (const std::string& name : image.identifiers) as_array(identifiers)->push_back(make_interned(name));
  made->set_identifiers(identifiers);
  AnyRef values = make_array();
  for (const Constant& constant : image.values) as_array(values)->push_back(valueOf(constant));
  made->set_values(values);
  made->set_once_slot_count(image.once_slots);
  made->set_source_name(make_string(image.source_name));
  // Comes last, once tables, names and values are in place.
  made->bind_toplevel();
  return code;
}

}  // namespace moss
