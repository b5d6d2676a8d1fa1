// Every builtin name and the members of the builtin classes as scripts see
// them: each case is a snippet and the text it prints.
#include <vector>

#include "script/compiler/LibraryFixture.h"

namespace moss {
namespace {

// Adds only a suite name. The tests rely on run and expect_all of the fixture, and each test
// starts with a newly initialized environment.
class LibraryMembers : public test::LibraryFixture {};

TEST_F(LibraryMembers, BuiltinObjectNamesEveryClassAndFunction) {
  // A new builtin has to be added here by hand, since the list is compared one way: a listed name
  // must exist, but an unlisted one goes unnoticed.
  const char* names[] = {
      "Any", "String", "Int", "Float", "Null", "Undefined", "Bool", "IntRange", "FloatRange", "ChRange",
      "Exception", "StandardError", "RuntimeError", "IOError", "EOSError", "LogicError", "CastError",
      "ArgumentError", "YieldError", "InstanceVariableError", "UnsupportedError", "RedefinedError",
      "AccessibilityError", "AssertionFailed", "CompileError", "Array", "Values", "Map", "Set", "zip",
      "Arguments", "Fun", "Fiber", "Code", "Frame", "Class", "lib", "NativeMethod", "Lib", "Thread", "Mutex",
      "Stream", "MemoryStream", "StringStream", "FileStream", "Format", "Text", "assign_text_map",
      "append_text_map", "format", "text", "builtin", "Iterator", "Iterable", "compile_file", "compile", "gc",
      "full_gc", "disable_gc", "enable_gc", "open", "interned_strings", "global", "cpp", "filesystem", "stdin",
      "stdout", "stderr", "debug", "math", "peg", "print", "println", "printf", "load", "chain", "range"};
  for (const char* name : names) {
    // A member that does not exist reads as undefined, so comparing with !== tells a missing name
    // from one that is present. Names with odd values, such as null, would still count as present.
    const std::string source = std::string("println(builtin::") + name + " !== undefined)";
    EXPECT_EQ(run(source), "true\n") << name;
  }
}

TEST_F(LibraryMembers, AnyMembers) {
  // p returns its receiver, so 1.p + 1 prints 1 and then 2. A Set answers "in" by the stored flag:
  // 3 was set to false and is no more a member than 4, which was never set. An instance of a class
  // without its own op_eq equals itself and not another instance.
  expect_all({
      {"println(1.class); println(\"a\".get_class); println(Array.object_name)", "<Int>\n<String>\nArray\n"},
      {"println([1].object_name_list.size)", "0\n"},
      {"println(Array.to_s); class P { } println(P().to_s.length > 2)", "<Array>\ntrue\n"},
      {"println(1.p + 1)", "1\n2\n"},
      {"println(2 in [1, 2]); println(3 in [1, 2]); println(null in [1, null])", "true\nfalse\ntrue\n"},
      {"s: Set(); s[2] = true; s[3] = false; println(2 in s); println(3 in s); println(4 in s)",
       "true\nfalse\nfalse\n"},
      // Dual dispatch: an operator member found under the argument's class.
      {"println(\"a\".op_cat(\"b\")); println([5, 6].op_at(1)); println([\"k\": 2].op_at(\"k\"))", "ab\n6\n2\n"},
      {"class P { } p: P(); println(p.op_eq(p)); println(p.op_eq(P()))", "true\nfalse\n"},
  });
}

TEST_F(LibraryMembers, FinalClassesRefuseScriptSubclasses) {
  for (const char* name : {"Int", "Float", "String", "Null", "Undefined", "Values", "Array"}) {
    const std::string source = std::string("class C(") + name + ") { }";
    // Looking for "raised:" also proves that the source compiled, because a compile failure would
    // read "not compiled:" instead. The refusal therefore comes when the class statement runs.
    EXPECT_NE(run(source).find("raised:"), std::string::npos) << name;
  }
  // The counterpart: RuntimeError and Iterator do accept script subclasses. A null iterator from
  // block_next ends the iteration before its value is used, so op_to_array gives an empty Array.
  expect_all({
      {"class E(RuntimeError) { } println(E.is_inherited(Exception))", "true\n"},
      {"class I(Iterator) { method block_next() { return null, null } } println(I().op_to_array)", "[]\n"},
  });
}

TEST_F(LibraryMembers, NumberMembers) {
  // An IntRange is tested through its half-open form. 1 .. 4 becomes begin 1 and end 5, so the
  // Float 4.5 is inside; 1 ..< 4 ends at 4, which leaves 4.0 out and 3.9 in; 0 <.. 2 begins at 1,
  // so 0.5 is out and 1.0 in. A FloatRange compares with its ends as given, so 2.0 is in 1.5 ..
  // 2.0 and not in 1.5 ..< 2.0.
  expect_all({
      {"println(7.to_i); println(7.to_f.class); println(7.f.class); println(7.F); println((-7).to_s)",
       "7\n<Float>\n<Float>\n7\n-7\n"},
      {"println(2.75.to_i); println(-2.75.to_i); println(2.5.to_f); println(2.5.F); println(0.25.to_s)",
       "2\n-2\n2.5\n2.5\n0.25\n"},
      {"println((1 .. 3).class); println((1 .. 3.5).class); println((1.5 .. 3).class); println((1.5 .. 2.5).right)",
       "<IntRange>\n<FloatRange>\n<FloatRange>\n2.5\n"},
      {"r: 3 .. 5.0; println(r.left.class); println(r.right)", "<Float>\n5\n"},
      // Int in an IntRange: begin <= value < end.
      {"println(4 in (1 .. 4)); println(4 in (1 ..< 4)); println(1 in (1 <.. 4)); println(2 in (1 <..< 3))",
       "true\nfalse\nfalse\ntrue\n"},
      {"println(2 in (1.5 .. 2.0)); println(2 in (1.5 ..< 2.0))", "true\nfalse\n"},
      // Float in an IntRange: the ends widen by one on their closed side.
      {"println(3.5 in (1 .. 4)); println(4.5 in (1 .. 4)); println(4.0 in (1 ..< 4)); println(3.9 in (1 ..< 4))",
       "true\ntrue\nfalse\ntrue\n"},
      {"println(0.5 in (0 <.. 2)); println(1.0 in (0 <.. 2))", "false\ntrue\n"},
      {"println(1.5 in (1.5 .. 2.0)); println(1.5 in (1.5 <.. 2.0)); println(2.0 in (1.5 ..< 2.0))",
       "true\nfalse\nfalse\n"},
      {"1 .. \"a\" catch (e) println(e.class)", "<UnsupportedError>\n"},
  });
}

TEST_F(LibraryMembers, StringMembers) {
  // to_s and clone answer the same object, checked with ===, while two equal texts are different
  // objects until intern maps them to one. Character ranges exist only in the closed form: "a" ..<
  // "c" raises just like an end of two characters. is_ch asks for a length of exactly one, and
  // ascii looks at the first character, so "Ab" gives 65 as "A" does.
  expect_all({
      {"println(\"-12\".to_i); println(\"+7\".to_i); println(\"1x\".to_i); println(\"2.5\".to_f)", "-12\n7\n82\n2.5\n"},
      {"s: \"abc\"; println(s.to_s === s); println(s.clone === s); println(s.length); println(\"\".length)",
       "true\ntrue\n3\n0\n"},
      {"println(\"op_\" ~ \"add\" === \"op_add\"); println((\"op_\" ~ \"add\").intern === \"op_add\".intern)",
       "false\ntrue\n"},
      {"\"xyz\".each { print(it ~ \"|\") } println(\"\"); println(\"xyz\".each.class)", "x|y|z|\n<StringEachIter>\n"},
      {"r: \"a\" .. \"c\"; println(r.class); println(r.left ~ r.right); r { print(it) }", "<ChRange>\nac\nabc"},
      {"(\"ab\" .. \"c\") catch (e) println(e.class); (\"a\" ..< \"c\") catch (e) println(e.class)",
       "<RuntimeError>\n<RuntimeError>\n"},
      {"s: \"ab\"; s ~= \"cd\"; println(s); println(\"ab\" == \"ab\"); println(\"ab\" == \"abc\")", "abcd\ntrue\nfalse\n"},
      // Shorter texts are less; equal lengths compare by bytes.
      {"println(\"b\" < \"aa\"); println(\"ab\" < \"ac\"); println(\"ac\" < \"ab\")", "true\ntrue\nfalse\n"},
      {"println(\"b\".is_ch); println(\"bc\".is_ch); println(\"\".is_ch)", "true\nfalse\nfalse\n"},
      {"println(\"\".ascii); println(\"A\".ascii); println(\"Ab\".ascii)", "-1\n65\n65\n"},
      {"r: \"b\" .. \"d\"; println(\"c\" in r); println(\"d\" in r); println(\"e\" in r); println(\"c\".op_in2(r))",
       "true\ntrue\nfalse\ntrue\n"},
      {"x: \"q\".p; println(x)", "q\nq\n"},
  });
}

TEST_F(LibraryMembers, RangeClasses) {
  // left and right are the ends as given, begin and end the half-open form used for stepping.
  // IntRange(1, 3) therefore has right 3 but end 4. Kind 3 opens both sides: (1, 3) becomes begin
  // 2 and end 3, and the loop prints only 2. With kind 2 a FloatRange leaves its left end out, so
  // 1.0 is not in it. IntRange refuses a Float end with an ArgumentError instead of truncating it.
  expect_all({
      {"r: ChRange(\"a\", \"c\"); println(r.kind); r.each { print(it) }", "0\nabc"},
      {"r: IntRange(1, 3); println(r.left); println(r.right); println(r.kind); println([r.begin, r.end])",
       "1\n3\n0\n[1, 4]\n"},
      {"r: IntRange(1, 3, 3); println([r.begin, r.end]); r { print(it) }", "[2, 3]\n2"},
      {"r: IntRange(0, 3, 1); i: r.each; println(i.class); a, b: i.block_next; println(b)", "<IntRangeIter>\n0\n"},
      {"r: FloatRange(1.0, 2.0, 2); println(r.left); println(r.kind); println(1.0 in r)", "1\n2\nfalse\n"},
      {"IntRange(1.5, 2) catch (e) println(e.class); println(IntRange(1, 2).kind)", "<ArgumentError>\n0\n"},
      {"println(IntRange::CLOSED); println(IntRange::LEFT_CLOSED_RIGHT_OPEN); "
       "println(IntRange::LEFT_OPEN_RIGHT_CLOSED); println(IntRange::OPEN)",
       "0\n1\n2\n3\n"},
      {"println(IntRange(0, 2) is Iterable); println((1 .. 3).select(|x| x != 2).join(\",\"))", "true\n1,3\n"},
  });
}

TEST_F(LibraryMembers, ValuesMembers) {
  // A Values steps itself: block_next on (4, 5) answers the next iterator and the value 4 without
  // a block_first before it. In the loop 4 + 5 + 6 gives 15, so a last element skipped by mistake
  // would show as 9. Equality needs the same size as well as equal elements.
  expect_all({
      {"v: (1, 2, 3); println(v.class); println(v.size); println(v[0]); println(v[2]); println(v)",
       "<Values>\n3\n1\n3\n(1, 2, 3)\n"},
      // The last element steps with Int 0 as its iterator, so it still runs.
      {"n: 0; (4, 5, 6) { n += it } println(n); a, b: (4, 5).block_next; println(b)", "15\n4\n"},
      {"println((1, 2) == (1, 2)); println((1, 2) == (1, 3)); println((1, 2) == (1, 2, 3))", "true\nfalse\nfalse\n"},
      {"println((\"a\", [1]).to_s)", "(a, [1])\n"},
  });
}

TEST_F(LibraryMembers, ArrayMembers) {
  // A negative start counts from the end, so slice(-2, 2) of four elements is [3, 4], and a count
  // of 0 gives an empty Array. splice returns what it removes: [2, 3] comes out and [1, 4] stays.
  // resize fills new places with null. assign and append take the values of an iteration, so
  // append("xy") adds two characters. ~ builds a new Array and ~= changes the one at hand, which
  // is why b keeps [1, 2]. The texts printed in the catch clauses are fixed and show only that
  // something was raised.
  expect_all({
      {"println(Array(3)); println(Array()); println([1, 2, 3].size); println([1, 2].length)",
       "[null, null, null]\n[]\n3\n2\n"},
      {"a: [1, 2, 3]; a.resize(1); println(a); a.resize(2); println(a)", "[1]\n[1, null]\n"},
      {"println([].empty); println([1].empty); println([].is_empty)", "true\nfalse\ntrue\n"},
      {"a: [1, 2, 3, 4]; println(a.slice(1)); println(a.slice(-2, 2)); println(a.slice(1, 0))", "[2]\n[3, 4]\n[]\n"},
      {"[1].slice(1, 5) catch (e) println(\"MRE1020\"); [1].erase(3) catch (e) println(\"erase\")", "MRE1020\nerase\n"},
      {"a: [1, 2, 3, 4]; println(a.splice(1, 2)); println(a); a.erase(0); println(a)", "[2, 3]\n[1, 4]\n[4]\n"},
      {"a: [1, 2, 3]; a.pop_back; a.pop_front; println(a); a.push_back(3); a.push_front(1); println(a)",
       "[2]\n[1, 2, 3]\n"},
      {"a: [1, 3]; a.insert(1, 2); println(a); println(a.front); println(a.back)", "[1, 2, 3]\n1\n3\n"},
      {"[].front catch (e) println(\"front\"); [].back catch (e) println(\"back\")", "front\nback\n"},
      {"[1, 2, 3].reverse { print(it) } [1, 2].each { print(it) } println(\"\")", "32112\n"},
      {"a: [1, 2]; b: a.clone; b[0] = 9; println(a); println(b); a.clear; println(a)", "[1, 2]\n[9, 2]\n[]\n"},
      {"a: [9]; a.assign(1 .. 3); println(a); a.append(\"xy\"); println(a)", "[1, 2, 3]\n[1, 2, 3, x, y]\n"},
      {"a: [1]; println(a.op_to_array === a); b: a ~ [2]; a ~= [3]; println(a); println(b)", "true\n[1, 3]\n[1, 2]\n"},
      {"a: [5, 6]; println(a[1]); println(a.op_call(0)); a[0] = 7; println(a); println(a == [7, 6])",
       "6\n5\n[7, 6]\ntrue\n"},
      {"println([1, \"a\", null].join(\"-\")); println([1, 2].join); println([[1], 2].to_s)", "1-a-null\n12\n[[1], 2]\n"},
      {"it, v: [7, 8].block_first; println(v); it, v = it.block_next; println(v); println(it.class)",
       "7\n8\n<ArrayIter>\n"},
      {"[1].push_back catch (e) println(e.class); [1].resize(\"a\") catch (e) println(e.class)",
       "<ArgumentError>\n<ArgumentError>\n"},
  });
}

TEST_F(LibraryMembers, MapAndSetMembers) {
  // Printing and iteration follow the order of insertion, so a Map holding "z" that then gets "a"
  // prints as [z:0, a:1]. Erasing a missing key does nothing. A clone is independent: c[3] does
  // not appear in m until m ~= c. A Set is a Map whose iteration yields only the keys set to true,
  // so 2 is passed over in both loops and in the printed text.
  expect_all({
      {"m: Map(); m.insert(\"a\", 1); m[\"b\"] = 2; println(m.size); println(m.length); println(m.op_call(\"b\"))",
       "2\n2\n2\n"},
      {"m: [\"a\": 1]; m.erase(\"a\"); println(m.empty); println(m.is_empty); m.erase(\"zz\"); println(m)",
       "true\ntrue\n[:]\n"},
      {"m: [\"a\": 1, \"b\": 2]; m.keys { print(it) } m.values { print(it) } m.pairs { |k, v| print(k) } println(\"\")",
       "ab12ab\n"},
      {"m: [\"a\": 1, \"b\": 2]; m { |k, v| print(k ~ v.to_s) } println(\"\")", "a1b2\n"},
      {"m: [\"z\": 0]; m.append([\"a\": 1]); println(m); m.assign([\"b\": 2]); println(m)", "[z:0, a:1]\n[b:2]\n"},
      {"m: [1: 2]; println(m.op_to_map === m); c: m.clone; c[3] = 4; println(m); println(m ~ [5: 6]); m ~= c; println(m)",
       "true\n[1:2]\n[1:2, 5:6]\n[1:2, 3:4]\n"},
      {"s: Set(); s[1] = true; s[2] = false; s[3] = true; s { print(it) } s.each { print(it) } println(\"\"); println(s)",
       "1313\n[1, 3]\n"},
      {"println(Set() is Map); println(Set().size)", "true\n0\n"},
  });
}

TEST_F(LibraryMembers, ZipFiberAndFunctions) {
  // zip ends with its shortest argument: 1 * 4 and 2 * 5 are printed and the 3 is dropped. A Fiber
  // used as an iterator goes on from where it stands, so after reset and one call the loop prints
  // only the 2. Running to the end leaves it not alive, just as halt does. A lambda is a Fun by
  // inheritance though its class prints as Lambda, while a method is not a Fun.
  expect_all({
      {"zip([1, 2, 3], [4, 5]) { |a, b| print(a * b); print(\" \") } println(\"\")", "4 10 \n"},
      {"n: 0; zip([1, 2], [3, 4]) { n += 1; break } println(n)", "1\n"},
      {"f: fiber { yield 1; yield 2 }; println(f()); println(f.is_alive); f.halt; println(f.is_alive)",
       "1\ntrue\nfalse\n"},
      {"f: fiber { yield 1; yield 2 }; f(); println(f.reset === f); println(f()); f { print(it) } println(\"\")",
       "true\n1\n2\n"},
      {"f: fiber { yield 1; yield 2; yield 3 }; n: 0; f { n += it } println(n); println(f.is_alive)", "6\nfalse\n"},
      {"f: |x| x; println(f.class); println(f is Fun); fun g() { } println(g.class); println(g is Fun)",
       "<Lambda>\ntrue\n<Fun>\ntrue\n"},
      {"println(Fiber.is_inherited(Fun)); println(Fiber.is_inherited(Iterator)); println((fiber { }) is Fun)",
       "true\ntrue\ntrue\n"},
      {"m: method() { }; println(m is Fun); println(math::sqrt is NativeMethod)", "false\ntrue\n"},
  });
}

TEST_F(LibraryMembers, ArgumentsMembers) {
  // size and length count the ordered arguments only, so two ordered and one named give 2.
  // Iteration passes the ordered ones first, keyed by their index, then the named ones by name.
  // Arguments made from nothing hold null for both parts, and reading an index then gives
  // undefined instead of raising. The compiled code is also written to a stream and read back, to
  // show that a named argument still finds its parameter; seek(0) is needed because writing leaves
  // the position at the end.
  expect_all({
      {"a: Arguments([1, 2], [\"k\": 3]); println(a.size); println(a.length); println(a[1]); println(a[\"k\"])",
       "2\n2\n2\n3\n"},
      {"a: Arguments([1, 2], [\"k\": 3]); a { |k, v| print(k.to_s ~ \":\" ~ v.to_s ~ \" \") } println(\"\")",
       "0:1 1:2 k:3 \n"},
      {"a: Arguments([1], [\"k\": 3]); a.pairs { |k, v| print(k) } a.ordered_arguments { print(it) } "
       "a.named_arguments { |k, v| print(v) } println(\"\")",
       "0k13\n"},
      {"a: Arguments(); println(a.size); println(a.ordered_arguments); println(a.named_arguments); println(a[0])",
       "0\nnull\nnull\nundefined\n"},
      // Argument names longer than an inline String still bind by name.
      {"fun f(message: 1) { return message } println(f(message: 5)); println(IntRange(1, 5, kind: 1).kind)",
       "5\n1\n"},
      {"c: compile(\"fun f(message: 1) { return message } return f(message: 5)\"); m: MemoryStream(); "
       "m.serialize(c); m.seek(0); println(m.deserialize()())",
       "5\n"},
      {"fun f(...args) { return args } a: f(1, x: 2); println(a.class); println(a); println(a.each.class)",
       "<Arguments>\n(0:1, x:2)\n<ArgumentsIter>\n"},
  });
}

TEST_F(LibraryMembers, CodeClassAndLibMembers) {
  // A Code is itself a Class, and running it is a call, so c() gives 5. inherit adds a base to an
  // existing class, with Array refused at run time, and overwrite replaces members in place, so
  // A().m answers 3 afterwards. s_new sets the instance variables to their declared values but
  // does not run initialize, which is why v is 4 and not 9.
  expect_all({
      {"c: compile(\"return 5\"); println(c.class); println(c.inspect == \"\"); println(c.filelocal === c); println(c())",
       "<Code>\ntrue\ntrue\n5\n"},
      {"println(Code.is_inherited(Class)); println(Lib.is_inherited(Class)); println(Class.is_inherited(Frame))",
       "true\ntrue\ntrue\n"},
      {"class A { method m() { return 1 } } class B { } B.inherit(A); println(B().m); println(B.is_inherited(A)); "
       "println(A.is_inherited(B))",
       "1\ntrue\nfalse\n"},
      {"class A { } A.inherit(Array) catch (e) println(e.class)", "<RuntimeError>\n"},
      {"class A { method m() { return 1 } } class A2 { method m() { return 3 } } A.overwrite(A2); println(A().m)",
       "3\n"},
      {"class A { method color() { } } println(A.find_near_member(\"colour\"))", "color\n"},
      {"class A { _v: 4; method initialize() { _v = 9 } method v() { return _v } } println(A.s_new().v)", "4\n"},
      {"l: Lib(); println(l.class); lib.append_load_path(\"/nowhere\"); println(lib.class.is_inherited(Lib))",
       "<Lib>\ntrue\n"},
  });
}

TEST_F(LibraryMembers, StreamMembers) {
  // Sizes count bytes: "abc", "12" and "3.5" with its newline make 3 + 2 + 4 = 9, and the position
  // moves along with them. Reading needs a seek first; from 1, get_s(2) takes "bc" and get_s_all
  // the rest. pour copies at most the given count and both pours answer how much they copied.
  // Iterating a stream passes the stream itself, so the block runs once and reads "he" from it.
  expect_all({
      {"s: MemoryStream(); s.put_s(\"abc\"); s.print(12); s.println(3.5); println(s.size); println(s.tell)",
       "9\n9\n"},
      {"s: MemoryStream(); s.put_s(\"abcdef\"); s.seek(1); println(s.get_s(2)); println(s.get_s_all); println(s.eos)",
       "bc\ndef\ntrue\n"},
      {"s: MemoryStream(); s.put_s(\"abc\"); s.resize(2); println(s.to_s); println(StringStream(\"xy\").to_s)",
       "ab\nxy\n"},
      {"d: MemoryStream(); println(d.pour(StringStream(\"abcdef\"), 4)); println(d.pour_all(StringStream(\"xyz\"))); "
       "println(d.to_s)",
       "4\n3\nabcdxyz\n"},
      {"m: MemoryStream(); m.serialize([1, \"a\", [\"k\": 2.5]]); m.seek(0); println(m.deserialize)",
       "[1, a, [k:2.5]]\n"},
      {"n: 0; ss: StringStream(\"hello\"); ss { n += 1; println(it.get_s(2)) } println(n)", "he\n1\n"},
      {"m: MemoryStream(); m.printf(\"%d-%s\", 3, \"q\"); println(m.to_s)", "3-q\n"},
      {"StringStream(5) catch (e) println(e.class); FileStream(1, \"r\") catch (e) println(e.class); "
       "MemoryStream().put_s(1) catch (e) println(e.class)",
       "<ArgumentError>\n<ArgumentError>\n<ArgumentError>\n"},
      {"println(MemoryStream.is_inherited(Stream)); println(StringStream.is_inherited(Stream))", "true\ntrue\n"},
  });
}

TEST_F(LibraryMembers, StreamNumbers) {
  // Each pair writes in one byte order and reads in another to show the layout. 0x1234 is stored
  // as 18, 52 big-endian and 52, 18 little-endian. The bytes 255, 254 read as 0xFFFE, which is
  // 65534 unsigned and -2 signed, or as 0xFEFF, 65279, the other way round. An unsigned 32-bit
  // read of -1 stays -1, as an Int has no room for the larger value. 1.5 and -2.25 are exact in 32
  // bits, so they come back unchanged. A value cut short by the end raises EOSError.
  expect_all({
      {"s: MemoryStream(); s.put_i16be(0x1234); s.put_i16le(0x1234); s.seek(0); "
       "print(s.get_i8); print(\" \"); print(s.get_i8); print(\" \"); print(s.get_i8); print(\" \"); println(s.get_i8)",
       "18 52 52 18\n"},
      {"s: MemoryStream(); s.put_u8(255); s.put_u8(254); s.seek(0); println(s.get_i16be); s.seek(0); "
       "println(s.get_u16be); s.seek(0); println(s.get_u16le)",
       "-2\n65534\n65279\n"},
      {"s: MemoryStream(); s.put_i32be(-1); s.seek(0); println(s.get_u32be); s.seek(0); println(s.get_i32le)",
       "-1\n-1\n"},
      {"s: MemoryStream(); s.put_u32le(0x01020304); s.seek(0); println(s.get_i32be); s.seek(0); println(s.get_u32le)",
       "67305985\n16909060\n"},
      {"MemoryStream().get_u8 catch (e) println(e.class)", "<UnsupportedError>\n"},
      {"s: MemoryStream(); s.put_f32be(1.5); s.put_f32le(-2.25); s.put_u16be(65535); s.put_u16le(1); "
       "s.put_i8(-1); s.seek(0); println([s.get_f32be, s.get_f32le, s.get_u16be, s.get_i16le, s.get_i8])",
       "[1.5, -2.25, 65535, 1, -1]\n"},
      {"s: MemoryStream(); s.put_u8(1); s.seek(0); s.get_i16be catch (e) println(e.class)", "<EOSError>\n"},
  });
}

TEST_F(LibraryMembers, FormatTextThreadAndMutex) {
  // serial_save answers the plain text or key, and serial_load replaces it in an existing object,
  // so a Text made for "A" answers for "K2" afterwards. n may be read only after join, which waits
  // for the thread that sets it. The Mutex block holds the lock while it runs and gives it back;
  // the lock call after it would otherwise not return.
  expect_all({
      {"f: format(\"%s+%s\"); println(f.to_s(1, 2)); println(f.serial_save)", "1+2\n%s+%s\n"},
      {"g: format(\"\"); g.serial_load(\"x%d\"); println(g(5)); t: text(\"K\"); println(t.serial_save)", "x5\nK\n"},
      {"append_text_map([\"K2\": \"v=%(v)d\"]); t: text(\"A\"); t.serial_load(\"K2\"); println(t.to_s(v: 3))", "v=3\n"},
      {"th: Thread(); n: 0; th.start(|| { n = 5 }); th.join; println(n)", "5\n"},
      {"Thread::yield(); Thread::sleep(0.001); Thread::sleep(-1.0); println(\"slept\")", "slept\n"},
      {"m: Mutex(); m.lock; m.unlock; m { println(\"held\") } println(\"free\"); m.lock; m.unlock", "held\nfree\n"},
  });
}

TEST_F(LibraryMembers, ExceptionMembers) {
  // Without an argument the message is an empty String, not null. A subclass with its own
  // initialize does not pass its argument on, so R(4) keeps 4 in _n and has an empty message.
  // CompileError joins its error lines to the message with a tab before each further newline,
  // hence "a\t\nb". AssertionFailed lies outside StandardError, so a catch for StandardError does
  // not cover it.
  expect_all({
      {"println(Exception(\"boom\").message); println(Exception().message == \"\"); "
       "println(Exception(message: \"n\").message)",
       "boom\ntrue\nn\n"},
      {"Exception(5) catch (e) println(e.class)", "<ArgumentError>\n"},
      // Classes open to scripts make their instance, then run initialize.
      {"e: RuntimeError(\"r\"); println(e.class); println(e.message); println(IOError().message == \"\")",
       "<RuntimeError>\nr\ntrue\n"},
      {"class R(RuntimeError) { } x: R(\"q\"); println(x.message); println(x is StandardError)", "q\ntrue\n"},
      {"class R(RuntimeError) { _n: 0; method initialize(n) { _n = n } method n() { return _n } } "
       "x: R(4); println(x.n); println(x.message == \"\")",
       "4\ntrue\n"},
      {"try { throw RuntimeError(\"boom\") } catch (e) { println(e.message) }", "boom\n"},
      {"e: Exception(); e.initialize(\"m\"); e.append_backtrace(\"f.moss\", 3, \"g\"); println(e.message); "
       "e.backtrace { println(it) } println(e.to_s)",
       "m\n\tf.moss:3: in g\nException: m\n\tf.moss:3: in g\n"},
      {"println(CompileError(\"m\", [\"a\", \"b\"]).message)", "m\na\t\nb\n"},
      {"println(IOError.is_inherited(StandardError)); println(AssertionFailed.is_inherited(StandardError))",
       "true\nfalse\n"},
  });
}

TEST_F(LibraryMembers, DebugAndFilesystem) {
  // break leaves the scope block in each round of the loop, and debugging must be off after both.
  // The hook stores a clone of the info object it receives, and the later set_line, set_fun_name
  // and set_kind calls work on that copy. Debugging is turned off and the hook removed before the
  // results are read, so the printing calls are not recorded as well.
  expect_all({
      {"debug::scope { println(debug.is_enabled) } println(debug.is_enabled); println(debug::scope() === debug::scope)",
       "true\nfalse\ntrue\n"},
      {"for (i: 0; i < 2; i++) { debug::scope { break } } println(debug.is_enabled)", "false\n"},
      {"infos: []; debug.set_call_hook(|i| { infos.push_back(i.clone) }); debug.enable; fun f() { return 1 } f(); "
       "debug.disable; debug.set_call_hook(null); i: infos[0]; println(i.kind); "
       "i.set_line(7); println(i.line); i.set_fun_name(\"q\"); println(i.fun_name); i.set_kind(4); println(i.kind)",
       "2\n7\nq\n4\n"},
      {"println(debug.breakpoint_hook); println(debug.return_hook); println(debug.throw_hook)", "null\nnull\nnull\n"},
      {"println(filesystem.is_directory(\".\")); println(filesystem.is_directory(\"no/such/dir\"))", "true\nfalse\n"},
  });
}

// A count below zero breaks the same range rule as an index: RuntimeError
// MRE1020, and the Array is left as it was.
TEST_F(LibraryMembers, NegativeCountsAreRangeErrors) {
  // Array(-1) does not touch a; it is here because a constructor count follows the same rule.
  const char* calls[] = {"a.slice(1, -1)", "a.erase(0, -2)", "a.splice(1, -1)", "a.resize(-3)", "Array(-1)"};
  for (const char* call : calls) {
    // The message is compared with the text looked up under its key, so the case holds whatever
    // the wording is. Printing a last shows that the refused call changed nothing before it
    // raised.
    const std::string source = std::string("a: [1, 2, 3]; try { ") + call +
                               "; } catch (e) { println(e is RuntimeError); println(e.message == text(\"MRE1020\").to_s); } "
                               "println(a)";
    EXPECT_EQ(run(source), "true\ntrue\n[1, 2, 3]\n") << call;
  }
}

// With debugging on a failed assertion raises AssertionFailed with its
// formatted message; with debugging off it does nothing.
TEST_F(LibraryMembers, AssertionsFormatTheirMessageOnlyWhenDebugging) {
  // The condition is false, yet the script goes on to print "on", because debugging is off in a
  // new environment.
  EXPECT_EQ(run("assert 1 == 2, \"failed\"; println(\"on\")"), "on\n");
  // For a comparison the message has three parts: the source text of the condition, the comparison
  // with the values of both sides, and the given message. Debugging is turned off again at the end
  // because the next run uses the same environment.
  EXPECT_EQ(run("debug::enable(); try { assert 1 == 2, \"failed\"; } catch (e) {"
                " println(e is AssertionFailed); println(e.message) }"
                " debug::disable()"),
            "true\n 1 == 2, : ![1 == 2] : failed\n");
  // A condition that is no comparison has no values to show, so the middle part is left out.
  EXPECT_EQ(run("debug::enable(); try { assert false, \"why\"; } catch (e) { println(e.message) } debug::disable()"),
            " false, : why\n");
}

}  // namespace
}  // namespace moss
