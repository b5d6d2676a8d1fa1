#pragma once
// A started real kit whose archive settings, changed by the test, go back to
// the defaults afterwards, with every archive it opened closed.

#include "archive/ArchiveLayer.h"
#include "platform/Kit.h"
#include "platform/sdl/SdlKitFixture.h"

namespace YMB {

class SdlKitArchiveTest : public SdlKitTest {
 protected:
  void TearDown() override {
    KitEnableArchive(1);
    KitSetArchiveExtension(nullptr);
    KitSetArchiveKey(nullptr);
    Archive::CloseAll();
    SdlKitTest::TearDown();
  }
};

}  // namespace YMB
