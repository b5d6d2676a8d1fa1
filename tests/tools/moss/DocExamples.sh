#!/bin/bash
# Runs every example of a documentation page and compares what it prints with
# the output the page shows, so the page cannot go stale. The rule, as the
# page states it at its top:
#   - a ```moss block is a program, saved in a work folder as example.moss, or
#     under the file name written after `moss` on its opening line;
#   - the ```output block right after it is what `moss FILE` prints: standard
#     output and standard error together, Shift-JIS messages shown in UTF-8;
#   - a named ```moss block with no output block is only saved (a module the
#     later examples load); an unnamed one must have its output;
#   - in a ```console block each line starting with "$ " is a shell command
#     run in the work folder with `moss` on the PATH, and the lines up to the
#     next command are its output, as printed (no conversion).
# Usage: DocExamples.sh MOSS PAGE WORK
moss="$1"
page="$2"
work="$3"
if [ ! -x "$moss" ] || [ ! -f "$page" ] || [ -z "$work" ]; then
  echo "usage: DocExamples.sh MOSS PAGE WORK" >&2
  exit 2
fi
moss_dir="$(cd "$(dirname "$moss")" && pwd)"
moss="$moss_dir/$(basename "$moss")"
rm -rf "$work" && mkdir -p "$work" || exit 2
page_name="$(basename "$page")"

failed=0
checked=0

# Reports a difference between what the page shows and what ran.
differs() {  # line what expected actual
  echo "$page_name:$1: $2 printed otherwise"
  diff <(printf '%s\n' "$3") <(printf '%s\n' "$4") | sed 's/^/  /'
  failed=1
}

run_program() {  # line file expected
  local actual
  actual="$(cd "$work" && "$moss" "$2" 2>&1 | iconv -f CP932 -t UTF-8)"
  checked=$((checked + 1))
  [ "$actual" == "$3" ] || differs "$1" "the example" "$3" "$actual"
}

run_command() {  # line command expected
  local actual
  actual="$(cd "$work" && PATH="$moss_dir:$PATH" bash -c "$2" 2>&1)"
  checked=$((checked + 1))
  [ "$actual" == "$3" ] || differs "$1" "\$ $2:" "$3" "$actual"
}

# The page's lines, numbered from 1, with their line ends kept out.
mapfile -t lines < "$page"
count=${#lines[@]}

# The lines of the fenced block opening at index i, up to its closing fence;
# sets block (the text) and next (the index after the fence).
read_block() {
  local i=$(( $1 + 1 ))
  block=""
  local first=1
  while [ $i -lt $count ] && [ "${lines[$i]}" != '```' ]; do
    if [ $first -eq 1 ]; then block="${lines[$i]}"; first=0; else block+=$'\n'"${lines[$i]}"; fi
    i=$((i + 1))
  done
  if [ $i -ge $count ]; then
    echo "$page_name:$(( $1 + 1 )): a block that is never closed"
    failed=1
  fi
  next=$((i + 1))
}

i=0
while [ $i -lt $count ]; do
  line="${lines[$i]}"
  if [[ "$line" =~ ^\`\`\`moss(\ +([^ ]+))?\ *$ ]]; then
    start=$((i + 1))
    name="${BASH_REMATCH[2]}"
    read_block $i
    source_text="$block"
    file="${name:-example.moss}"
    printf '%s\n' "$source_text" > "$work/$file"
    # The output block, when the next line that is not blank opens one.
    j=$next
    while [ $j -lt $count ] && [ -z "${lines[$j]}" ]; do j=$((j + 1)); done
    if [ $j -lt $count ] && [ "${lines[$j]}" == '```output' ]; then
      read_block $j
      run_program $start "$file" "$block"
      i=$next
      continue
    fi
    if [ -z "$name" ]; then
      echo "$page_name:$start: an example without its output block"
      failed=1
    fi
    i=$next
    continue
  fi
  if [ "$line" == '```output' ]; then
    echo "$page_name:$((i + 1)): an output block after no example"
    failed=1
    read_block $i
    i=$next
    continue
  fi
  if [ "$line" == '```console' ]; then
    read_block $i
    command=""
    expected=""
    command_line=0
    k=$((i + 1))
    while IFS= read -r text; do
      if [[ "$text" == '$ '* ]]; then
        [ -n "$command" ] && run_command $command_line "$command" "$expected"
        command="${text#\$ }"
        expected=""
        command_line=$((k + 1))
        first_output=1
      elif [ -n "$command" ]; then
        if [ $first_output -eq 1 ]; then expected="$text"; first_output=0; else expected+=$'\n'"$text"; fi
      fi
      k=$((k + 1))
    done <<< "$block"
    [ -n "$command" ] && run_command $command_line "$command" "$expected"
    i=$next
    continue
  fi
  i=$((i + 1))
done

if [ $checked -eq 0 ]; then
  echo "$page_name: no examples found"
  exit 1
fi
echo "$page_name: $checked examples checked"
exit $failed
