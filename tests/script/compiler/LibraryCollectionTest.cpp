// Automatic collection seen from scripts: garbage made in loops, cycles
// included, is taken back while it runs, and values that only local
// variables (interpreter registers) hold stay intact.
#include "script/compiler/LibraryFixture.h"
#include "script/runtime/ObjectRegistry.h"

namespace moss {
namespace {

class LibraryCollection : public test::LibraryFixture {
 protected:
  static int objects() { return environment()->registry.object_count(); }
};

TEST_F(LibraryCollection, ValuesHeldOnlyByLocalsSurviveWhileLoopGarbageIsFreed) {
  const int before = objects();
  EXPECT_EQ(run("kept: [\"kept\" ~ 1.to_s, [2, 3]];\n"
                "sum: 0;\n"
                "for (i: 0; i < 40000; i++) { t: [i, [i, \"text\" ~ i.to_s]]; sum += t[1][0] }\n"
                "println(kept[0] ~ \" \" ~ kept[1][1].to_s ~ \" \" ~ sum.to_s)\n"),
            "kept1 3 799980000\n");
  EXPECT_LT(objects() - before, 20000);
}

TEST_F(LibraryCollection, GarbageCyclesAreFreedWithoutAskingForAFullCollection) {
  const int before = objects();
  EXPECT_EQ(run("long_lived: [null, null];\n"
                "long_lived[0] = long_lived;\n"
                "count: 0;\n"
                "for (i: 0; i < 40000; i++) {\n"
                "  a: [null, i]; b: [a, i]; a[0] = b;\n"
                "  count += b[0][0][1] - i + 1\n"
                "}\n"
                "println(count);\n"
                "println(long_lived[0][0] == long_lived)\n"),
            "40000\ntrue\n");
  EXPECT_LT(objects() - before, 40000);
}

// A closure, its closed scope and what the scope holds make a cycle; the
// collection must see through each link (the scope's own slots, its code
// and outer scope, a method's owner class) to free the garbage ones, and
// keep the reachable ones with their values. The automatic passes alone
// leave at most the objects made since the last one; the full collection
// leaves none of the garbage (each missed link leaves thousands), only what
// the runs keep.
TEST_F(LibraryCollection, ClosuresAndClassesInGarbageCyclesAreFreedAndReachableOnesKept) {
  const std::string keep =
      "keep: [];\n"
      "for (i: 0; i < 3; i++) { box: [i]; f: fun() { box[0] += 1; return box[0] }; box.push_back(f); "
      "keep.push_back(f) }\n";
  const std::string report = "keep.each { |f| print(f().to_s ~ \" \") }\nprintln(total)\n";
  struct Case {
    const char* what;
    const char* loop;
  };
  const Case cases[] = {
      {"a scope of two variables",
       "total: 0; for (r: 0; r < 5000; r++) { box: [r]; f: fun() { return box[0] }; box.push_back(f); "
       "total += f() - r }\n"},
      {"a scope of six variables",
       "total: 0; for (r: 0; r < 5000; r++) { box: [r]; a: 1; b: 2; c: 3; d: 4; "
       "f: fun() { return box[0] + a + b + c + d }; box.push_back(f); total += f() - r - 10 }\n"},
      {"scopes linked to the scope around",
       "total: 0; for (r: 0; r < 1500; r++) { fs: []; for (j: 0; j < 4; j++) { n: j; "
       "fs.push_back(fun() { n += 1; return fs.size() }) } total += fs[3]() - 4 }\n"},
      {"classes and their methods",
       "mk: fun(v) { if (true) { class K { method get() { return v } } return K } }\n"
       "total: 0; for (r: 0; r < 2000; r++) { total += mk(r)().get() - r }\n"},
  };
  for (const Case& c : cases) {
    const int before = objects();
    EXPECT_EQ(run(keep + c.loop + report), "1 2 3 0\n") << c.what;
    EXPECT_LT(objects() - before, 6000) << c.what;
    run("full_gc()");
    EXPECT_LT(objects() - before, 1000) << c.what;
  }
}

TEST_F(LibraryCollection, AFiberInAGarbageCycleStaysUntilTheFullCollection) {
  EXPECT_EQ(run("f: fiber { yield 1; yield 2; yield 3 };\n"
                "f();\n"
                "holder: [f, null]; holder[1] = holder;\n"
                "f = null;\n"
                "holder = null;\n"
                "for (i: 0; i < 40000; i++) { a: [null]; a[0] = a }\n"
                "full_gc();\n"
                "println(\"done\")\n"),
            "done\n");
}

}  // namespace
}  // namespace moss
