#!/bin/bash
# The documentation examples check on small pages: one that agrees passes;
# each way a page can disagree with what runs, or break the page's rule,
# fails and names the line. Usage: DocExamplesTable.sh CHECK MOSS WORK
check_script="$1"
moss="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work" || exit 2
failed=0
fence='```'

# case NAME WANTED_EXIT WANTED_TEXT PAGE
case_of() {
  local name="$1" wanted_exit="$2" wanted_text="$3" page="$work/$1.md"
  printf '%s\n' "$4" > "$page"
  local output exit_code
  output="$(bash "$check_script" "$moss" "$page" "$work/run-$name" 2>&1)"
  exit_code=$?
  if [ $exit_code -ne "$wanted_exit" ] || [[ "$output" != *"$wanted_text"* ]]; then
    echo "FAILED: $name (exit $exit_code, wanted $wanted_exit with \"$wanted_text\")"
    echo "$output" | sed 's/^/  /'
    failed=1
  fi
}

case_of agrees 0 "agrees.md: 4 examples checked" "# A page
${fence}moss
println(6 * 7)
${fence}

${fence}output
42
${fence}

${fence}moss util.moss
fun twice(x) { return x * 2 }
${fence}

${fence}moss
println(lib::util::twice(4))
println(1 / 0)
${fence}

${fence}output
8
RuntimeError: 0除算エラーです。
	example.moss:2: in toplevel
${fence}

${fence}console
\$ moss -e 'println(1)'
1
\$ echo two; echo lines
two
lines
${fence}"

case_of stale_output 1 "stale_output.md:1: the example printed otherwise" "${fence}moss
println(6 * 7)
${fence}
${fence}output
41
${fence}"

case_of no_output_block 1 "no_output_block.md:1: an example without its output block" "${fence}moss
println(1)
${fence}
${fence}moss util.moss
fun f() {}
${fence}"

case_of output_after_nothing 1 "output_after_nothing.md:1: an output block after no example" "${fence}output
1
${fence}
${fence}moss
println(1)
${fence}
${fence}output
1
${fence}"

case_of stale_command 1 "stale_command.md:4: \$ moss -e 'println(2)': printed otherwise" "${fence}console
\$ moss -e 'println(1)'
1
\$ moss -e 'println(2)'
3
${fence}"

case_of unclosed 1 "unclosed.md:4: a block that is never closed" "${fence}moss
println(1)
${fence}
${fence}output
1"

case_of nothing 1 "nothing.md: no examples found" "# Only prose here."

exit $failed
