// The game's free functions in lib ("math", "ymb", "graphic", "debug", "bp")
// as scripts call them: their effects on the game state and the kit, and the
// runtime's argument checks before any of them runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ScriptHostFixture.h"
#include "app/state/GameState.h"
#include "binding/actions/GlobalFunctions.h"
#include "platform/MersenneTwister.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/MemberTable.h"
#include "world/GameConstants.h"

namespace YMB {
namespace {

// Each test runs short script snippets through the host fixture, or calls the C++ function behind
// them, then looks at one of three things: the value answered, the fields of State(), or the calls
// the recording kit noted. A snippet that raises leaves its message in errorText(), so tests check
// that text to tell a refused call from one that had no effect. State and recorded calls carry
// over between the snippets of one test, so the order of the runs matters wherever flags are set,
// random numbers drawn or calls counted. The last test reads the namespace's member table instead
// and pins the order of its names.
class GlobalFunctionsTest : public Testing::ScriptHostFixture {};

TEST_F(GlobalFunctionsTest, MathTakesTheVerticalPartFirstAndAnswersSinglePrecision) {
  // The argument order shows in the result: with the vertical part first, (1, 0) points straight
  // along that axis and gives pi/2, while the swapped order would give 0.
  EXPECT_FLOAT_EQ(run("return lib::math::atan2(1, 0)").as_float(), static_cast<float>(M_PI / 2)) << errorText();
  EXPECT_FLOAT_EQ(run("return lib::math::sin(0)").as_float(), 0.0f);
  EXPECT_FLOAT_EQ(run("return lib::math::cos(0.0)").as_float(), 1.0f);
  EXPECT_FLOAT_EQ(run("return lib::math::pow(2, 10)").as_float(), 1024.0f);
  // Two Int arguments still answer a Float, so a script gets 1024.0 here and not the Int 1024.
  EXPECT_TRUE(run("return lib::math::pow(2, 10)").is_float());
}

TEST_F(GlobalFunctionsTest, NextRandDrawsFromTheKitGeneratorAndAnswersZeroBelowOne) {
  // The recording kit runs the real generator from the default seed.
  // Every call takes one draw, so the sequence does not depend on n.
  MersenneTwister twin;
  // An answer of 0 is fixed for n = 0 and n = 1, but both calls still advance the generator, which
  // the twin has to match below.
  EXPECT_EQ(run("return lib::ymb::next_rand(0)").as_int(), 0) << errorText();
  EXPECT_EQ(run("return lib::ymb::next_rand(1)").as_int(), 0);
  // These two discarded draws stand for the two calls above; without them the twin would lag and
  // the next comparison would use the wrong number.
  twin.next();
  twin.next();
  const std::uint32_t third = twin.next();
  // The 32-bit draw is scaled by multiplying and keeping the high word, not by a remainder: a draw
  // of 2147483648 with n = 1000 gives 500, and the largest draw gives 999. The product needs 64
  // bits.
  EXPECT_EQ(run("return lib::ymb::next_rand(1000)").as_int(),
            static_cast<int>((static_cast<std::uint64_t>(third) * 1000u) >> 32));
  EXPECT_EQ(run("return lib::ymb::next_rand(-5)").as_int(), 0);
  // The smallest Int is its own case because it has no positive counterpart: negating it would
  // overflow.
  EXPECT_EQ(run("return lib::ymb::next_rand(-2147483648)").as_int(), 0);
  for (int i = 0; i < 50; ++i) {
    const int v = Script::NextRand(7);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 7);
  }
}

TEST_F(GlobalFunctionsTest, ScrollStoresYTruncatedAndIgnoresValuesNoIntHolds) {
  // The horizontal part keeps its fraction, while the vertical part is cut toward zero: -31.7
  // becomes -31, where rounding down would give -32.
  Script::SetScrollPosition(-100.5, -31.7);
  EXPECT_DOUBLE_EQ(State().stage.drawValues.scrollX, -100.5);
  EXPECT_EQ(State().stage.drawValues.scrollY, -31);
  // One bad part refuses the whole call: the valid 5.0 beside NaN, and the valid 0.0 beside 1e12
  // or the infinity, must not be stored either. The checks below therefore still find the first
  // call's pair.
  Script::SetScrollPosition(NAN, 5.0);
  Script::SetScrollPosition(0.0, 1e12);
  Script::SetScrollPosition(-INFINITY, 0.0);
  EXPECT_DOUBLE_EQ(State().stage.drawValues.scrollX, -100.5);
  EXPECT_EQ(State().stage.drawValues.scrollY, -31);
}

TEST_F(GlobalFunctionsTest, ScrollWayAndCountFollowTheRoomTransition) {
  // Only modes 7 to 10 name a direction; 0, 11 and -1 cover the values outside that range on both
  // sides.
  const std::pair<int, const char*> table[] = {{0, "none"}, {7, "left"}, {8, "right"}, {9, "up"},
                                               {10, "down"}, {11, "none"}, {-1, "none"}};
  for (auto [mode, way] : table) {
    State().stage.gameMode = static_cast<GameMode>(mode);  // -1 is no mode at all
    EXPECT_EQ(text(run("return lib::ymb::scroll_way()")), way) << mode;
  }
  State().stage.transition.frame = 49;
  EXPECT_EQ(run("return lib::ymb::scroll_count()").as_int(), 49);
}

TEST_F(GlobalFunctionsTest, StageFlagsAndTheClearSequence) {
  State().stage.number = 12;
  // Both fields start away from their cleared values, so the checks after clear_stage can see that
  // it resets them.
  State().player.record.bossEntryF = true;
  State().player.record.clearStep = 7;
  run("lib::ymb::set_not_open_shutter(); lib::ymb::draw_flash(); lib::ymb::set_chip_light(true)");
  EXPECT_EQ(errorText(), "");
  EXPECT_TRUE(State().stage.shutterLock);
  EXPECT_TRUE(State().stage.flashRequest);
  EXPECT_TRUE(run("return lib::ymb::chip_light()").is_true());
  EXPECT_EQ(run("return lib::ymb::stage_num()").as_int(), 12);
  run("lib::ymb::set_open_shutter(); lib::ymb::clear_stage()");
  EXPECT_FALSE(State().stage.shutterLock);
  EXPECT_EQ(State().stage.gameMode, GameMode::StageClear);
  EXPECT_FALSE(State().player.record.bossEntryF);
  EXPECT_EQ(State().player.record.clearStep, 0);
}

TEST_F(GlobalFunctionsTest, ResetBrightWaitsForADrawnFrameOutsideASeek) {
  // Each flag is raised alone, first the frame skip and then the seek, so either one must be
  // enough to hold the call back. Only the third run, with both down, reaches the kit.
  State().shell.frameSkipFlag = 1;
  run("lib::ymb::reset_blight()");
  State().shell.frameSkipFlag = 0;
  State().replay.seekFlag = 1;
  run("lib::ymb::reset_blight()");
  EXPECT_EQ(kit.countOf("KitSetBright"), 0);
  State().replay.seekFlag = 0;
  run("lib::ymb::reset_blight()");
  EXPECT_EQ(kit.countOf("KitSetBright"), 1);
}

TEST_F(GlobalFunctionsTest, SoundFunctionsFadeAndStopTheMusic) {
  State().sound.bgmHandle = 77;
  run("lib::ymb::stop_bgm()");
  // The opening parenthesis in the prefix keeps longer kit names that merely begin the same way
  // out of the count.
  EXPECT_EQ(kit.callsStartingWith({"KitStopSound("}).size(), 1u);
  run("lib::ymb::fade_out_bgm()");
  EXPECT_EQ(errorText(), "");
  bool musicFade = false;
  for (const auto& fade : State().sound.fades)
    if (fade.key == Sound::kMusicFadeKey) musicFade = true;
  EXPECT_TRUE(musicFade);
}

TEST_F(GlobalFunctionsTest, LoadBmpFillsOnlyAKnownSlotFromASafeName) {
  EXPECT_EQ(Script::BackgroundSlot("LongCurrent"), 0);
  EXPECT_EQ(Script::BackgroundSlot("ShortNext"), 5);
  // Slot names are matched with their case, and an unknown name answers -1.
  EXPECT_EQ(Script::BackgroundSlot("longcurrent"), -1);

  kit.clearCalls();
  // Three names are refused for their path (a parent step, a backslash, a leading slash), and the
  // fourth call has a plain name but an unknown slot. None raises an error; they simply load
  // nothing.
  run("lib::ymb::load_bmp(\"../x.bmp\", \"LongCurrent\")");
  // The backslash is escaped for C++ and again for the script, so the script source holds two of
  // them.
  run("lib::ymb::load_bmp(\"a\\\\b.bmp\", \"LongNext\")");
  run("lib::ymb::load_bmp(\"/etc.bmp\", \"LongNext\")");
  run("lib::ymb::load_bmp(\"bg.bmp\", \"Elsewhere\")");
  EXPECT_EQ(errorText(), "");
  EXPECT_EQ(kit.callsStartingWith({"KitLoadImage"}).size(), 0u);
  for (int graph : State().stage.backgroundPictures.graphs) EXPECT_EQ(graph, -1);

  // The file exists but holds no image, so this test covers only that the kit is asked once to
  // load it, not what the slot holds afterwards.
  write("data/common/graphic/bg.bmp", "not a picture");
  run("lib::ymb::load_bmp(\"bg.bmp\", \"MiddleNext\")");
  EXPECT_EQ(kit.callsStartingWith({"KitLoadImage"}).size(), 1u);
}

TEST_F(GlobalFunctionsTest, TextureAddressingDefaultsToClampOnEveryStage) {
  run("lib::graphic::set_texture_address_mode_uv()");
  // Naming mode_v alone leaves the first mode at its default, so the kit receives 3, 1 where the
  // bare call gives 3, 3.
  run("lib::graphic::set_texture_address_mode_uv(mode_v: 1)");
  run("lib::graphic::set_fog_start_end(1, 2.5)");
  EXPECT_EQ(errorText(), "");
  auto calls = kit.callsStartingWith({"KitSetTextureAddressMode(", "KitSetFogRange("});
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "KitSetTextureAddressMode(3, 3, -1)");
  EXPECT_EQ(calls[1], "KitSetTextureAddressMode(3, 1, -1)");
}

TEST_F(GlobalFunctionsTest, WrongArgumentsRaiseBeforeTheFunctionRuns) {
  // The table mixes wrong types, missing arguments and one argument too many. An Int is not taken
  // for a Bool, nor a Float for an Int, even when it is whole as in 1.0.
  const char* table[] = {
      "lib::ymb::next_rand(1.5)",      "lib::ymb::next_rand()",          "lib::ymb::stage_num(1)",
      "lib::ymb::set_chip_light(1)",   "lib::ymb::set_chip_light(\"true\")", "lib::ymb::load_bmp(1, \"LongNext\")",
      "lib::math::sin(\"x\")",         "lib::graphic::set_fog_start_end(1)", "lib::debug::info(1.0)",
  };
  for (const char* snippet : table) {
    run(snippet);
    EXPECT_NE(errorText(), "") << snippet;
  }
  // The two refused set_chip_light calls must not have touched the state.
  EXPECT_FALSE(State().stage.chipLightFadeOut);
  EXPECT_FLOAT_EQ(run("return lib::debug::info(5)").as_float(), 0.0f);
}

// "ymb" holds the script root, the constants of the shared constants header
// in its order, then its functions, in that order of definition.
TEST_F(GlobalFunctionsTest, YmbDefinesItsMembersInOrder) {
  moss::Class* ymb = moss::as_class(run("return lib::ymb"));
  ASSERT_NE(ymb, nullptr) << errorText();
  ASSERT_NE(ymb->member_table(), nullptr);
  std::vector<std::pair<int, std::string>> found;
  ymb->member_table()->for_each(
      [&](const moss::MemberTable::Node& node) { found.emplace_back(node.index, text(node.primary)); });
  // Pairs compare by index first, so sorting restores the order of definition whatever order the
  // table is walked in.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [index, name] : found) names.push_back(name);

  std::vector<std::string> expected = {"SCRIPT_ROOT"};
// The constants' names come from the header's own list, so a constant added there is expected here
// without an edit. The written-out lists further down catch a reordering that this check would
// follow silently.
#define YMB_NAME_OF(name, value) expected.push_back(#name);
  YMB_CONST_YMB_NAMESPACE(YMB_NAME_OF)
#undef YMB_NAME_OF
  for (const char* function :
       {"import", "next_rand", "scroll_position", "set_scroll_position", "scroll_count", "scroll_way", "screen_square",
        "stop_all_sound", "fade_out_bgm", "stop_bgm", "clear_stage", "set_not_open_shutter", "set_open_shutter",
        "load_bmp", "draw_flash", "reset_blight", "chip_light", "set_chip_light", "stage_num"})
    expected.push_back(function);
  EXPECT_EQ(names, expected);
  // The header's lists begin as the scripts see them.
  const std::vector<std::string> head = {"SCRIPT_ROOT",  "SCREEN_X",      "SCREEN_Y",
                                         "KEY_FREE",     "KEY_PUSH",      "KEY_HOLD",
                                         "KEY_PULL",     "MAPCHECK_NONE", "MAPCHECK_OUT_SCREEN_SPACE",
                                         "MAPCHECK_NOT_MOVE_WALL", "MAPCHECK_NOT_PUSH", "MAPCHECK_NO_BOMBWALL",
                                         "MAPCHECK_QUAKE", "SPACE"};
  // The range built next would run past the end of a shorter list, so the test stops here first.
  ASSERT_GE(names.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(head.size())), head);
  EXPECT_EQ(run("return lib::ymb::E_O_WATER_UP").as_int(), 1123);
  EXPECT_EQ(run("return lib::ymb::LAYER_PEAK").as_int(), 76);

  // The chip codes as scripts list them: the base codes, their O_ forms, the
  // E_ forms, the two fall codes; then draw types, blends and the
  // invulnerability modes, up to the first priorities.
  const std::vector<std::string> chips = {
      "SPACE", "WALL", "NEEDLE", "LADDER", "LADDER_TOP", "FALL_P", "OUTSIDE", "SHUTTER_TOP", "SHUTTER", "BOSS",
      "WATER", "LADDER_CATCH", "SHUTTER_TOP_UP", "ICE", "DAMAGE_NEEDLE", "MAGMA", "WATER_UP", "SAND",
      "O_SPACE", "O_WALL", "O_NEEDLE", "O_LADDER", "O_LADDER_TOP", "O_FALL_P", "O_SHUTTER_TOP", "O_SHUTTER",
      "O_WATER", "O_SHUTTER_TOP_UP", "O_ICE", "O_DAMAGE_NEEDLE", "O_MAGMA", "O_WATER_UP", "O_SAND",
      "E_LADDER", "E_LADDER_TOP", "E_WATER", "E_WATER_UP", "E_O_LADDER", "E_O_LADDER_TOP", "E_O_WATER",
      "E_O_WATER_UP", "MAGMA_FALL_P", "SAND_FALL_P",
      "DRAW_FLAT", "DRAW_STRETCH", "DRAW_ROTATE", "DRAW_STRETCH_ROTATE", "DRAW_POLYGON", "DRAW_CURSOR",
      "DRAW_LOOP_X", "DRAW_LOOP_Y", "ALPHA_NONE", "ALPHA_NORMAL", "ALPHA_ADD", "ALPHA_DELETE", "ALPHA_MUL",
      "ALPHA_REVERSE", "ALPHA_DELETE_ADD", "NOLIFE_NONE", "NOLIFE_ONCE", "NOLIFE_ALWAYS", "NOLIFE_STRONG_ONE",
      "PRIORITY_EFFECT", "PRIORITY_BG"};
  const auto space = std::find(names.begin(), names.end(), "SPACE");
  // If "SPACE" were not found the distance would be 0, and this stops the test before the range is
  // read.
  ASSERT_GE(names.end() - space, static_cast<long>(chips.size()));
  EXPECT_EQ(std::vector<std::string>(space, space + static_cast<long>(chips.size())), chips);
  // 29 priorities and 76 layers, each group numbered from 1 in its order,
  // and the layers end the constants.
  const auto priorities = std::find(names.begin(), names.end(), "PRIORITY_EFFECT");
  // The extra 1 is the function name that must follow the last layer, read at offset 105 below.
  ASSERT_GE(names.end() - priorities, 29 + 76 + 1);
  for (int i = 0; i < 29 + 76; ++i) {
    const std::string& name = priorities[i];
    // Numbering restarts at the group border: i = 28 expects 29, the last priority, and i = 29
    // expects 1, the first layer.
    const int expected = i < 29 ? i + 1 : i - 29 + 1;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(name.rfind(i < 29 ? "PRIORITY_" : "LAYER_", 0), 0u) << name;
    EXPECT_EQ(run("return lib::ymb::" + name).as_int(), expected) << name;
  }
  EXPECT_EQ(priorities[29 + 76 - 1], "LAYER_PEAK");
  EXPECT_EQ(priorities[29 + 76], "import");
}

}  // namespace
}  // namespace YMB
