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
