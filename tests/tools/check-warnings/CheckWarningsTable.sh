#!/bin/bash
# The build's warning check over a little compiler output a case (lines
# joined by \n): a warning in the project's own code fails, however the
# compiler named the file, and so does one in a system header whose
# "inlined from" or "required from" chain names our code at any depth; the
# system's headers, other checkouts and generated files pass, and so does a
# system header's warning that is merely included from our file. A warning
# the suppression list excuses passes in the file it names only, under any
# of the names its entry gives it, and a list entry without its reason or for
# a file that is gone fails. The checkout's own excuse holds for the compiler's
# output with the precompiled header and without it.
# Usage: CheckWarningsTable.sh CHECK_WARNINGS
check="$1"
root=$(cd "$(dirname "$check")/.." && pwd)
failed=0
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
# The table's own list, so that its cases do not follow the checkout's.
printf '%s\n' "# file | warning | why" "src/app/App.cpp|-Wstringop-overflow=|the table's own entry" \
  "src/app/Settings.cpp|-Wrestrict   -Wstringop-overread|one fault by two names" > "$lists/table"
export CHECK_WARNINGS_SUPPRESSIONS="$lists/table"
# expected status | lines of build output
while IFS='|' read -r want line; do
  printf '%b\n' "$line" | bash "$check" >/dev/null 2>&1
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: exit $got, wanted $want, for: $line"
    failed=1
  fi
done <<CASES
1|$root/src/app/Example.cpp:3:4: warning: unused variable 'x' [-Wunused-variable]
1|$root/tests/app/ExampleTest.cpp:10:2: warning: comparison of integers of different signs [-Wsign-compare]
1|$root/tools/sample-builder/Example.h:7:1: warning: extra ';' [-Wpedantic]
1|src/world/Example.cpp:3:4: warning: unused parameter 'y' [-Wunused-parameter]
1|../../fuzz/archive/archive.cpp:5:6: warning: unused variable 'z' [-Wunused-variable]
0|/usr/include/c++/12/bits/std_function.h:405:42: warning: may be used uninitialized [-Wmaybe-uninitialized]
0|/elsewhere/src/app/Example.cpp:3:4: warning: another checkout's file
0|$root/build/asan/src/generated/Example.h:1:1: warning: a generated file
0|[12/700] Building CXX object src/CMakeFiles/ymb_app.dir/app/Example.cpp.o
1|In static member function 'static char* std::char_traits<char>::copy(char*, const char*, std::size_t)',\n    inlined from 'void std::string::_S_copy(char*, const char*, size_type)' at /usr/include/c++/12/bits/basic_string.h:423:21,\n    inlined from 'void sample::Write(const Context&)' at $root/tools/sample-builder/Example.cpp:82:31:\n/usr/include/c++/12/bits/char_traits.h:431:56: warning: writing 1 or more bytes into a region of size 0 overflows the destination [-Wstringop-overflow=]
1|In function 'void* memcpy(void*, const void*, size_t)',\n    inlined from 'void YMB::Copy()' at ../../src/app/Example.cpp:12:9,\n    inlined from 'void std::__invoke()' at /usr/include/c++/12/bits/invoke.h:61:36:\n/usr/include/x86_64-linux-gnu/bits/string_fortified.h:29:33: warning: reading 8 bytes from a region of size 4 [-Wstringop-overread]
1|/usr/include/c++/12/bits/stl_algo.h: In instantiation of 'void std::sort(It, It) [with It = int*]':\n$root/tests/app/ExampleTest.cpp:40:12:   required from here\n/usr/include/c++/12/bits/stl_algo.h:1950:5: warning: comparison of integers of different signs [-Wsign-compare]
1|/usr/include/c++/12/bits/stl_algo.h: In instantiation of 'void std::f() [with T = int]':\n/usr/include/c++/12/bits/stl_algo.h:90:3:   required from 'void std::g() [with T = int]'\nsrc/world/Example.h:7:20:   required from here\n/usr/include/c++/12/bits/stl_algo.h:80:5: warning: unused variable 'x' [-Wunused-variable]
0|In file included from /usr/include/c++/12/string:40,\n                 from $root/src/app/Example.cpp:1:\n/usr/include/c++/12/bits/char_traits.h:431:56: warning: a system header's own warning [-Wstringop-overflow=]
0|In function 'void* memcpy(void*, const void*, size_t)',\n    inlined from 'void other::Copy()' at /elsewhere/src/app/Example.cpp:12:9:\n/usr/include/x86_64-linux-gnu/bits/string_fortified.h:29:33: warning: another checkout's chain [-Wstringop-overread]
0|    inlined from 'void YMB::Copy()' at $root/src/app/Example.cpp:12:9:\n[13/700] Building CXX object src/CMakeFiles/ymb_app.dir/app/Other.cpp.o\n/usr/include/x86_64-linux-gnu/bits/string_fortified.h:29:33: warning: a chain cut by another step's output [-Wstringop-overread]
0|In function 'void* memcpy(void*, const void*, size_t)',\n    inlined from 'void YMB::Copy()' at ../../src/app/App.cpp:12:9:\n/usr/include/c++/12/bits/char_traits.h:431:56: warning: a bound past any object [-Wstringop-overflow=]
0|$root/src/app/App.cpp:3:4: warning: a bound past any object [-Wstringop-overflow=]
1|$root/src/app/App.cpp:3:4: warning: unused variable 'x' [-Wunused-variable]
1|In function 'void* memcpy(void*, const void*, size_t)',\n    inlined from 'void YMB::Copy()' at ../../src/app/Log.cpp:12:9:\n/usr/include/c++/12/bits/char_traits.h:431:56: warning: a bound past any object [-Wstringop-overflow=]
0|$root/src/app/Settings.cpp:3:4: warning: may overlap [-Wrestrict]
0|$root/src/app/Settings.cpp:3:4: warning: reading past the end [-Wstringop-overread]
1|$root/src/app/Settings.cpp:3:4: warning: a bound past any object [-Wstringop-overflow=]
1|$root/src/app/App.cpp:3:4: warning: may overlap [-Wrestrict]
CASES
# A list entry must name a file that is there and say why; the checkout's
# own list must be as it should be.
clean='[1/1] Linking CXX executable src/ymb'
while IFS='|' read -r want entry; do
  printf '%s\n' "# file | warning | why" "$entry" > "$lists/case"
  printf '%s\n' "$clean" | CHECK_WARNINGS_SUPPRESSIONS="$lists/case" bash "$check" >/dev/null 2>&1
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: exit $got, wanted $want, for the list entry: $entry"
    failed=1
  fi
done <<'ENTRIES'
0|src/app/App.cpp|-Wrestrict|the compiler misreads the copy
0|src/app/App.cpp|-Wrestrict -Wstringop-overflow=|the compiler misreads the copy, by either name
1|src/app/App.cpp|-Wrestrict stringop-overflow|the compiler misreads the copy
1|src/app/Gone.cpp|-Wrestrict|the compiler misreads the copy
1|src/app/App.cpp|-Wrestrict|
1|src/app/App.cpp|-Wrestrict
1|src/app/App.cpp|restrict|the compiler misreads the copy
ENTRIES
if ! printf '%s\n' "$clean" | CHECK_WARNINGS_SUPPRESSIONS="$root/tools/check-warnings.suppressions" bash "$check" >/dev/null; then
  echo "FAILED: the checkout's suppression list"
  failed=1
fi
# GCC 12's false report on a string insert in the sample builder, as the
# optimised build prints it with the precompiled header and without: the
# checkout's list excuses both in that file, and neither in another.
here=$(cd "$(dirname "$0")" && pwd)
for output in StringInsertWithPrecompiledHeader StringInsertWithoutPrecompiledHeader; do
  if ! sed "s|@ROOT@|$root|g" "$here/$output.txt" |
       CHECK_WARNINGS_SUPPRESSIONS="$root/tools/check-warnings.suppressions" bash "$check" >/dev/null 2>&1; then
    echo "FAILED: the checkout's list does not excuse $output.txt"
    failed=1
  fi
  if sed "s|@ROOT@|$root|g; s|FinalRouteSamples|StageSamples|g" "$here/$output.txt" |
       CHECK_WARNINGS_SUPPRESSIONS="$root/tools/check-warnings.suppressions" bash "$check" >/dev/null 2>&1; then
    echo "FAILED: the checkout's list excuses $output.txt in another file"
    failed=1
  fi
done
exit $failed
