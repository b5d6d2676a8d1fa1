// Array literals are sized by their first append when the appends that
// follow are plain loads: the walk over the compiled code, and literals of
// every shape still holding what they were written with.
#include "script/compiler/LibraryFixture.h"
#include "script/runtime/code/Instructions.h"
#include "script/runtime/interp/ArrayLiteralLength.h"

namespace moss {
namespace {

class ArrayLiteralLength : public test::LibraryFixture {
 protected:
  // The appends the walk finds after the first ARRAY_APPEND of the source's
  // code; `cut` bytes are taken off the end the walk may read up to.
  int appends_after_first(const std::string& source, int cut = 0) {
    AnyRef code = compile(make_string(source));
    Code* compiled = as_code(code);
    if (!compiled) {
      ADD_FAILURE() << "not compiled: " << source;
      return -1;
    }
    const std::uint8_t* start = compiled->start();
    const std::uint8_t* end = start + compiled->code_size();
    for (const std::uint8_t* pc = start; pc < end; pc += kInstructions[*pc].length) {
      if (*pc == OP_ARRAY_APPEND) return array_appends_ahead(pc, end - cut, pc[1]);
    }
    ADD_FAILURE() << "no append in: " << source;
    return -1;
  }
};

TEST_F(ArrayLiteralLength, TheWalkCountsOnlyAppendsAfterPlainLoads) {
  struct Case {
    const char* source;
    int ahead;
  };
  const Case cases[] = {
      {"x: [1];", 0},
      {"x: [1, 2];", 1},
      {"x: [null, true, 3];", 2},
      {"a: 1; b: 2.5; x: [a, b, \"c\", 4];", 3},
      // Longer literals grow as before: the count stops at the sized length.
      {"x: [1, 2, 3, 4, 5, 6, 7];", kSizedArrayLiteral},
      // A call, an operator or an inner literal between appends ends the walk.
      {"fun f() { return 1 } x: [1, f(), 3];", 0},
      {"a: 1; x: [a, a + 1, 3];", 0},
      {"x: [1, [2, 3], 4];", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(appends_after_first(c.source), c.ahead) << c.source;
}

TEST_F(ArrayLiteralLength, LiteralsOfUpToFourPlainValuesAreSizedOthersGrowAsBefore) {
  // The capacity of the Array a literal makes: up to four values fit in the
  // Array's own slots (four), a longer literal grows as before (twelve).
  struct Case {
    const char* source;
    int capacity;
  };
  const Case cases[] = {
      {"return [1]", 4},
      {"return [1, 2, 3]", 4},
      {"a: \"x\"; return [a, 2.5, null, 4]", 4},
      {"return [1, 2, 3, 4, 5]", 12},
      {"fun f() { return 1 } return [f(), f(), f()]", 4},
  };
  for (const Case& c : cases) {
    AnyRef code = compile(make_string(c.source));
    ASSERT_NE(as_code(code), nullptr) << c.source;
    ScriptCall call(ScriptVM::current(), 1);
    call.invoke(code);
    AnyRef literal = call.result(0);
    call.finish();
    Array* array = as_array(literal);
    ASSERT_NE(array, nullptr) << c.source;
    EXPECT_EQ(array->values().capacity(), c.capacity) << c.source;
  }
}

TEST_F(ArrayLiteralLength, TheWalkStopsAtTheEndItIsGiven) {
  // The code ends right after the literal's stores: with the end moved in,
  // the appends behind it are not read.
  const std::string source = "x: [1, 2, 3]";
  const int whole = appends_after_first(source);
  EXPECT_EQ(whole, 2);
  int shortest = whole;
  for (int cut = 1; cut < 40; ++cut) {
    const int ahead = appends_after_first(source, cut);
    EXPECT_LE(ahead, shortest) << "cut " << cut;
    shortest = ahead;
  }
  EXPECT_EQ(shortest, 0);
}

TEST_F(ArrayLiteralLength, LiteralsOfEveryShapeHoldTheirValues) {
  expect_all({
      {"println([1])", "[1]\n"},
      {"println([1, 2, 3])", "[1, 2, 3]\n"},
      {"a, b: \"x\", 2.5; println([a, b, null, 4])", "[x, 2.5, null, 4]\n"},
      {"println([1, 2, 3, 4, 5, 6])", "[1, 2, 3, 4, 5, 6]\n"},
      {"fun f() { return 7 } println([f(), 2, f()])", "[7, 2, 7]\n"},
      {"println([[1, 2, 3], [4], []])", "[[1, 2, 3], [4], []]\n"},
      {"x: [1, 2, 3]; x.push_back(4); x.push_back(5); println(x)", "[1, 2, 3, 4, 5]\n"},
      {"for (i: 0; i < 3; i++) { x: [i, i, i]; x.push_back(i); print(x.size) } println(\"\")", "444\n"},
  });
}

}  // namespace
}  // namespace moss
