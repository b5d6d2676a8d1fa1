// The builtin library seen from scripts: names, value classes, containers,
// iteration and the script-written members, as printed output.
#include <string>
#include <vector>

#include "script/compiler/LibraryFixture.h"

namespace moss {
namespace {

// Adds nothing to the fixture but a suite name. SetUp and TearDown run around each TEST_F, so what
// a script redefines in one test is gone in the next, while the cases inside one expect_all still
// see it.
class LibraryBuiltin : public test::LibraryFixture {};

TEST_F(LibraryBuiltin, PrintingFunctions) {
  // The printf case covers conversion and padding together: the Int 1 under %5.2f becomes "1.00",
  // padded to " 1.00". The p member prints its receiver and also returns it, which is why x.size
  // still answers 2.
  expect_all({
      {"println(1 + 2)", "3\n"},
      {"print(\"a\"); print(2.5)", "a2.5"},
      {"printf(\"%d-%5.2f|%s\\n\", 3, 1, \"x\")", "3- 1.00|x\n"},
      {"x: [1, 2].p; println(x.size)", "[1, 2]\n2\n"},
      {"stdout.println(null)", "null\n"},
  });
}

TEST_F(LibraryBuiltin, ValueClasses) {
  // to_i drops the fraction toward zero, so -2.75 gives -2 and not -3. One Float end is enough to
  // make a FloatRange, and a String range needs ends of a single character, so "ab" .. "c" raises.
  expect_all({
      {"println(1 is Float); println(1.5 is Int)", "true\nfalse\n"},
      {"println(2.75.to_i); println(-2.75.to_i); println(3.to_f)", "2\n-2\n3\n"},
      {"println(\"-12\".to_i); println(\"+7\".to_i)", "-12\n7\n"},
      {"println(\"\".ascii); println(\"A\".ascii)", "-1\n65\n"},
      {"r: 3 .. 5.0; println(r.class); println(r.left)", "<FloatRange>\n3\n"},
      {"println(4 in (1 .. 4)); println(4 in (1 ..< 4))", "true\nfalse\n"},
      {"println(\"ab\".length); println(\"ab\" ~ \"cd\"); println(\"a\" < \"b\")", "2\nabcd\ntrue\n"},
      {"(\"ab\" .. \"c\") catch (e) println(e.message.length > 0)", "true\n"},
      {"println(true.to_s ~ false.to_s)", "truefalse\n"},
  });
}

TEST_F(LibraryBuiltin, StringEqualityComparesTextsAndFollowsARedefinedOpEq) {
  // The operands are joined at run time, so equal texts sit in different String objects. Once
  // op_eq answers false, != answers true, as it is derived from op_eq. The last case runs with
  // that op_eq still in place, and the Map still finds "key1" under a separately built key: 1 + 1
  // gives 2 through both lookups, so key lookup does not ask the script's op_eq.
  expect_all({
      {"a: \"abcd\" ~ \"e\"; b: \"abcde\"; c: \"abcd\" ~ \"f\";\n"
       "println(a == b); println(a != c); println(a == \"ab\"); println(a == 12345)",
       "true\ntrue\nfalse\nfalse\n"},
      {"a: \"abcd\" ~ \"e\"; b: \"abcde\"; println(a == b);\n"
       "String::op_eq: method(other) { return false };\n"
       "println(a == b); println(a != b)",
       "true\nfalse\ntrue\n"},
      {"m: [:]; k: \"key\" ~ 1.to_s; m[k] = 1; m[\"key1\"] += 1; println(m[k]); println(m[\"ke\" ~ \"y1\"])",
       "2\n2\n"},
  });
}

TEST_F(LibraryBuiltin, StringConcatenationJoinsTextsAndFollowsARedefinedOpCat) {
  // b grows to "abcdefg" while a stays "ab", so appending must not write into a text that another
  // variable holds. ~ and ~= are replaced separately: with op_cat_assign redefined, a ~ "z" still
  // gives "xyz" and a ~= "z" stores "assign". In the last case op_cat answers the length 1, and ~=
  // still gives "assign" from the case before.
  expect_all({
      {"a: \"ab\"; b: a ~ \"c\" ~ \"\"; println(b); b ~= \"defg\"; println(b); println(a); println(\"\" ~ a)",
       "abc\nabcdefg\nab\nab\n"},
      {"(\"a\" ~ 1) catch (e) println(e.class)", "<UnsupportedError>\n"},
      // The cases share one environment: the redefinitions stay.
      {"a: \"x\"; a ~= \"y\"; println(a);\n"
       "String::op_cat_assign: method(other) { return \"assign\" };\n"
       "println(a ~ \"z\"); a ~= \"z\"; println(a)",
       "xy\nxyz\nassign\n"},
      {"a: \"x\"; println(a ~ \"y\");\n"
       "String::op_cat: method(other) { return other.length };\n"
       "println(a ~ \"y\"); a ~= \"z\"; println(a)",
       "xy\n1\nassign\n"},
  });
}

TEST_F(LibraryBuiltin, Iteration) {
  // An Int used directly as an iterator counts down to 1, whereas times counts up from 0. null and
  // true run their block zero times. The end of range is left out: range(1, 10, 3) gives 1, 4 and
  // 7, and range(5, 5) gives nothing. with_index passes the index before the value, hence "0516".
  expect_all({
      {"3.times { println(it) }", "0\n1\n2\n"},
      {"3 { println(it) }", "3\n2\n1\n"},
      {"0 { println(it) } println(\"end\")", "end\n"},
      {"null { println(it) } true { println(it) } println(\"end\")", "end\n"},
      {"(1 .. 3) { print(it) }", "123"},
      {"range(1, 10, 3) { print(it) } range(5, 5) { print(it) }", "147"},
      {"\"abc\".each { print(it ~ \".\") }", "a.b.c."},
      {"(\"a\" .. \"c\") { print(it) }", "abc"},
      {"[1, 2, 3].reverse { print(it) }", "321"},
      {"chain([1], [2, 3]) { print(it) }", "123"},
      {"[5, 6].with_index { |i, v| print(i); print(v) }", "0516"},
      {"n: 0; interned_strings() { if (it == \"op_add\") n++ } println(n)", "1\n"},
  });
}

// A native class called from a script answers the call with its new instance.
TEST_F(LibraryBuiltin, NativeClassesAreConstructedFromScripts) {
  // Array(2) takes a count and fills it with null. The zip block receives one element from each
  // side, so the sums are 1 + 3 and 2 + 4, printed as "46".
  expect_all({
      {"println(Array(2))", "[null, null]\n"},
      {"m: Map(); m[\"a\"] = 1; println(m[\"a\"])", "1\n"},
      {"s: MemoryStream(); s.put_s(\"ab\"); println(s.size)", "2\n"},
      {"z: zip([1, 2], [3, 4]); z { |a, b| print(a + b) }", "46"},
  });
}

TEST_F(LibraryBuiltin, IteratorVocabularyThroughIterable) {
  // break_if ends at the first match, so the 3 after the 5 is not reached. ip(3) prints three
  // elements and an ellipsis, yet the value it returns still yields the whole sequence; without
  // more elements there is no ellipsis. cycle does not end by itself, so take(5) has to bound it.
  expect_all({
      {"println([1, 2, 3, 4].select(|x| x % 2 == 0).join(\",\"))", "2,4\n"},
      {"println([1, 2, 3].map(|x| x * 10).op_to_array)", "[10, 20, 30]\n"},
      {"println([\"a\", \"b\"].join(\"-\")); println([\"a\", \"b\"].each.join)", "a-b\nab\n"},
      {"println([3, 1, 2].max_element); println([3, 1, 2].min_element)", "3\n1\n"},
      {"println([1, 2, 3].inject(0, |a, b| a + b))", "6\n"},
      {"println([1, 2, 3].find(|x| x > 1))", "2\n"},
      {"println([1, 2, 3].take(0)); println([1, 2, 3].take(2).op_to_array)", "null\n[1, 2]\n"},
      {"println([1, 2, 5, 3].break_if(|x| x > 4).op_to_array)", "[1, 2]\n"},
      {"a: [1, 2, 3, 4, 5].ip(3); println(a.op_to_array)", "<[1,2,3 ...]>\n[1, 2, 3, 4, 5]\n"},
      {"[1, 2].ip", "<[1,2]>\n"},
      {"println([1, 2].cycle.take(5).op_to_array)", "[1, 2, 1, 2, 1]\n"},
  });
}

TEST_F(LibraryBuiltin, ArraysAndMaps) {
  // slice with one argument takes a single element, so slice(1) of [1, 2, 3] is [2] and not the
  // rest. append changes the Array in place, while ~ builds a new one.
  expect_all({
      {"a: [1, 2, 3]; a.erase(0); println(a); println([1, 2, 3].slice(1))", "[2, 3]\n[2]\n"},
      {"[].front catch (e) println(\"caught\")", "caught\n"},
      {"a: [1]; a.push_back(2); a.push_front(0); println(a); println(a.back)", "[0, 1, 2]\n2\n"},
      {"a: [1, 2]; a.append([3]); println(a ~ [4])", "[1, 2, 3, 4]\n"},
      {"m: [:]; m[\"a\"] = 1; println(m.size); println(m[\"a\"])", "1\n1\n"},
      {"m: [:]; m[1] = 2; m { |k, v| print(k); print(v) }", "12"},
  });
}

TEST_F(LibraryBuiltin, FormatAndTextObjects) {
  // Named and indexed pieces do not advance the running position: %(a)s gives 9, %s gives argument
  // 0, %(0)s gives argument 0 again, and the last %s moves on to argument 1, making "9 1 1 2". A
  // key without a text is printed as the key itself followed by its argument list.
  expect_all({
      {"println(format(\"%(a)s %s %(0)s %s\")(1, 2, a: 9))", "9 1 1 2\n"},
      {"println(text(\"NO_SUCH_KEY\")())", "NO_SUCH_KEY()\n"},
      {"append_text_map([\"K\": \"v=%(v)d\"]); println(text(\"K\")(v: 4))", "v=4\n"},
  });
}

// A piece's to_s may give the Format a new text while it formats: the call
// goes on with the text it began with, inline (three bytes) or on the heap
// (made in a function whose registers the next call overwrites, so that
// only the Format keeps it: the collection the to_s runs frees it, and its
// block is used again).
TEST_F(LibraryBuiltin, AFormatKeepsItsTextWhileAPieceReplacesIt) {
  // In the second case the piece after Swap must still come from the old text, so the 2 lands
  // after "enough tail". The suffix 1000 + i always has four digits, which gives the junk strings
  // one common length. The second call shows the replacement did happen: "none here" has no
  // pieces, so both arguments go unused.
  expect_all({
      {"g: format(\"%s!\");\n"
       "class Swap { method to_s() { g.serial_load(\"xyz\"); return \"swapped\" } }\n"
       "println(g(Swap())); println(g())",
       "swapped!\nxyz\n"},
      {"tail: \" enough tail %s\";\n"
       "make: fun() { return format(\"%s and then a long\" ~ tail) };\n"
       "wipe: fun() { a, b, c, d, e, g, h, k: 1, 2, 3, 4, 5, 6, 7, 8; return a + b + c + d + e + g + h + k };\n"
       "f: make(); wipe();\n"
       "junk: [];\n"
       "class Swap {\n"
       "  method to_s() {\n"
       "    f.serial_load(\"none here\");\n"
       "    for (i: 0; i < 5000; i++) { junk.push_back(\"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ\" ~ (1000 + i).to_s) }\n"
       "    return \"swapped\"\n"
       "  }\n"
       "}\n"
       "println(f(Swap(), 2)); println(f(1, 2))",
       "swapped and then a long enough tail 2\nnone here\n"},
  });
}

TEST_F(LibraryBuiltin, FormatPiecesAndIntTextReadAsPrintfWritesThem) {
  // The smallest Int is written as -2147483647 - 1 because its positive counterpart does not fit
  // an Int. Arguments are converted to what the piece asks for, so 2.75 under %d prints 2.
  expect_all({
      {"println(format(\"%d|%i|%s|%x|%d\")(-2147483647 - 1, 7, 12, 255, \"t\"))", "-2147483648|7|12|ff|t\n"},
      {"println(format(\"%5d|%-3s|%s|%s|%d\")(42, \"ab\", null, 1.5, 2.75))", "   42|ab |null|1.5|2\n"},
      {"println(format(\"%s_%d.%s\")(\"walker\", 2147483647, \"\"))", "walker_2147483647.\n"},
      {"println([(-2147483647 - 1).to_s, 0.to_s, (-5).to_s, 2147483647.to_s])",
       "[-2147483648, 0, -5, 2147483647]\n"},
  });
}

TEST_F(LibraryBuiltin, DebugObject) {
  // debug::scope turns debugging on for its block and back off afterwards, also when the block
  // leaves by break. The call hook is set back to null so that the later cases, which share the
  // environment, run without it.
  expect_all({
      {"println(debug.is_enabled); debug.enable; println(debug.is_enabled); debug.disable; println(debug.is_enabled)",
       "false\ntrue\nfalse\n"},
      {"f: |i| 0; debug.set_call_hook(f); println(debug.call_hook === f); debug.set_call_hook(null)", "true\n"},
      {"debug::scope { println(debug.is_enabled) } println(debug.is_enabled)", "true\nfalse\n"},
      {"n: 0; debug::scope() { n++ } println(n); println(debug::scope() === debug::scope)", "1\ntrue\n"},
      {"debug::scope { break } println(debug.is_enabled)", "false\n"},
  });
}

// Each interned String once per listing; a listing made later sees strings
// interned since.
TEST_F(LibraryBuiltin, InternedStringsAreListedOnce) {
  // In the last case n is printed before and after t.intern: the joined String is not in the first
  // listing, which leaves 0, and is found once in the second, which makes 1.
  expect_all({
      {"println(interned_strings().class)", "<InternedStringIter>\n"},
      {"seen: [:]; twice: 0; interned_strings() { if (seen[it]) twice++; seen[it] = true } println(twice)", "0\n"},
      {"t: \"later_\" ~ 42.to_s; n: 0; interned_strings() { if (it == t) n++ } print(n); "
       "t.intern; interned_strings() { if (it == t) n++ } println(n)",
       "01\n"},
  });
  // The added newline lets the first listed name match as a whole line too. Without a newline on
  // both sides, a name such as op_cat would also be found inside op_cat_assign.
  const std::string listing = "\n" + run("interned_strings() { println(it) }");
  for (const char* name : kOperatorNames) {
    const std::string line = "\n" + std::string(name) + "\n";
    const std::size_t first = listing.find(line);
    EXPECT_NE(first, std::string::npos) << name;
    // Searching from first + 1 finds a repeat even directly below, where the two lines share a
    // newline. If the name was not found, npos + 1 wraps to 0 and the search fails again, so a
    // missing name is reported once.
    EXPECT_EQ(listing.find(line, first + 1), std::string::npos) << name;
  }
}

TEST_F(LibraryBuiltin, MathResultsAreSingleFloats) {
  // Equal arguments of different classes show which one is returned: max(2, 2.0) answers the
  // first, an Int, and min(3, 3.0) the second, a Float. Arguments that are not numbers give null
  // from max and 0 from abs instead of raising.
  expect_all({
      {"println(math.sqrt(4)); println(math.max(2, 2.0).class); println(math.min(3, 3.0).class)",
       "2\n<Int>\n<Float>\n"},
      {"println(math.max(\"a\", 1)); println(math.abs(-5)); println(math.abs(\"x\"))", "null\n5\n0\n"},
      {"println(math::PI)", "3.14159\n"},
  });
}

}  // namespace
}  // namespace moss
