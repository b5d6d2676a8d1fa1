#!/bin/bash
# The build's warning check over one line of compiler output a case: a
# warning in the project's own code fails, however the compiler named the
# file; the system's headers, other checkouts and generated files pass.
# Usage: CheckWarningsTable.sh CHECK_WARNINGS
check="$1"
root=$(cd "$(dirname "$check")/.." && pwd)
failed=0
# expected status | line of build output
while IFS='|' read -r want line; do
  printf '%s\n' "$line" | bash "$check" >/dev/null 2>&1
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
CASES
exit $failed
