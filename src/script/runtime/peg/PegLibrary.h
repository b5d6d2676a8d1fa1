#pragma once
// The script side of the parsing-expression library: the classes
// "PegOperator", "peg::Element", "peg::TreeNode", "peg::Executor" and the
// library object "Peg", published in builtin as "peg".

namespace moss::peg {

// Gives the classes their names and binders; once per program, before the
// first environment is set up.
void register_peg_library();
// Environment set-up step: makes PegOperator a superclass of Element,
// String, ChRange and Fun, and defines builtin "peg".
void install_peg_library();

}  // namespace moss::peg
