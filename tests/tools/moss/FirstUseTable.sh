#!/bin/bash
# Each snippet is the first use of its path in a fresh `moss` process: the
# first String comparison, the first member of a class whose methods are
# written in Moss, a skipped send. Each then reads locals set before it, so a
# register file that moved under the running code shows as a wrong value
# (or a sanitizer report). The last checks what the tool itself prints around
# a script, through the one pipe these checks read. Usage: FirstUseTable.sh MOSS
moss="$1"
failed=0
check() {
  local expected="$2" actual
  actual="$("$moss" -e "$1" 2>&1)"
  if [ "$actual" != "$expected" ]; then
    echo "FAILED: $1"
    echo "  expected: $expected"
    echo "  printed:  $actual"
    failed=1
  fi
}
check 'a: 1; b: "x"; c: "a" == "b"; println([c, a, b]);' \
  '[false, 1, x]'
check 'a: 1; b: "x"; c: "a" != "b"; println([c, a, b]);' \
  '[true, 1, x]'
check 'a: 1; b: "x"; c: "b" in ("a".."c"); println([c, a, b]);' \
  '[true, 1, x]'
check 'a: 1; b: "x"; c: 0; switch ("k") { case ("j") c = 1; case ("k") c = 2; } println([c, a, b]);' \
  '[2, 1, x]'
check 'a: 1; b: "x"; if ("a" == "b") println("T"); else println("F"); println([a, b]);' \
  'F
[1, x]'
check 'a: 1; b: "x"; c: "aXbX".gsub("X", fun(e) { return "-"; }); println([c, a, b]);' \
  '[a-b-, 1, x]'
check 'a: 1; b: "x"; c: "a,b".split(","); println([c.op_to_array, a, b]);' \
  '[[a, b], 1, x]'
check 'a: 1; b: "x"; c: "abc".match("b"); println([c.prefix, a, b]);' \
  '[a, 1, x]'
check 'a: 1; b: "x"; c: "s".?nosuch; println([c, a, b]);' \
  '[undefined, 1, x]'
check 'a: 1; b: "x"; c: "s".?nosuch(); println([c, a, b]);' \
  '[undefined, 1, x]'
check 'a: 1; b: "x"; c: true.to_s; println([c, a, b]);' \
  '[true, 1, x]'
check 'a: 1; b: "x"; c: Int.ancestors.op_to_array; println([c.size > 0, a, b]);' \
  '[true, 1, x]'
check 'a: 1; b: "x"; c: 1.5 == 1.5; println([c, a, b]);' \
  '[true, 1, x]'
check 'a: 1; b: "x"; c: 3 == 3; println([c, a, b]);' \
  '[true, 1, x]'
check 'a: 1; b: "x"; c: 0; 3.times { c += 1; } println([c, a, b]);' \
  '[3, 1, x]'
check 'a: 1; b: "x"; c: [1, 2].each.map(fun(v) { return v * 2; }).op_to_array; println([c, a, b]);' \
  '[[2, 4], 1, x]'
check 'a: 1; b: "x"; c: null.op_to_array; println([c, a, b]);' \
  '[[], 1, x]'
check 'a: 1; b: "x"; c: MemoryStream(); c.printf("%d", 4); println([c.to_s, a, b]);' \
  '[4, 1, x]'
check 'a: 1; b: "x"; c: [1] ~ [2]; println([c, a, b]);' \
  '[[1, 2], 1, x]'
check 'a: 1; b: "x"; c: Mutex(); d: 0; c { d = 5; } println([d, a, b]);' \
  '[5, 1, x]'
check 'a: 1; b: "x"; c: debug::scope; println([c != null, a, b]);' \
  '[true, 1, x]'
# Through one pipe, what a script printed comes before the error that ended it.
check 'println("printed first"); throw "then the error"' \
  'printed first
RuntimeError: then the error
	-e:1: in toplevel'
exit $failed
