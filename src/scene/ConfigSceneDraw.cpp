// The options and key screens' drawing: the picture, the values, the bars,
// the cursor, the guide band with its running help line, and the fades
// between the two screens.
#include <cmath>
#include <string>

#include "app/FrameTiming.h"
#include "app/draw/Cursor.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/GraphicsState.h"
#include "app/draw/ScreenTransition.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/ShiftJis.h"
#include "scene/ConfigKeys.h"
#include "scene/ConfigScene.h"

namespace YMB {
namespace {

constexpr int kBarMode = 2;

// drawOptions indexes this table directly with cursor, so its entries must follow the order of the
// Row enum. A row added there without a text here would leave a null pointer at the end.
const char* const kOptionsHelp[ConfigScene::Impl::kRowCount] = {
    "画面モードを変更します。[Alt+Enter]",
    "フルスクリーン時のカラーモードを変更します。（32bit:高画質／重　16bit:低画質／軽）",
    "画面の垂直同期待ちを変更します。　※ゲーム再起動後に変更が反映されます。",
    "キーコンフィグ画面に移ります。",
    "画面の左上にFPSを表示します。[F1]",
    "BGM音量を変更します。[Ins/Del]",
    "SE音量を変更します。[Home/End]　※決定ボタンで試聴",
    "Voice音量を変更します。[PageUp/PageDown]　※決定ボタンで試聴",
    "バックグラウンドになった時の動作です。[F3]",
    "ウィンドウモード時のウィンドウサイズを変更します。[F5]",
    "描画頻度を変更します。[F11]　※FULL推奨",
    "初期設定に戻します。",
    "タイトル画面に戻ります。",
};

// The row counts down the key list, so 4 is the first row that also has a pad button. Row 12, the
// exit row, falls to the default text, as would a row below 4.
const char* KeysHelp(int row) {
  switch (row) {
    case 4:
      return "JUMP：ジャンプします。↓と同時押しでスライディング。";
    case 5:
      return "SHOT：ショットを撃ちます。押し続けて離すとチャージショット。";
    case 6:
      return "START：スタートボタン。ゲームを開始したり、武器メニューを開きます。";
    case 7:
      return "PAUSE：ポーズボタン。一時停止メニューを開きます。";
    case 8:
      return "WeaponChange L：武器変更（前）";
    case 9:
      return "WeaponChange R：武器変更（後）";
    case 10:
      return "OK：決定ボタン。※他のボタンと重複して設定できます（CANCEL/START/PAUSEを除く）";
    case 11:
      return "CANCEL：キャンセルボタン。※他のボタンと重複して設定できます（OK/START/PAUSEを除く）";
    default:
      return "EXIT：設定を保存して前の画面に戻ります。";
  }
}

// The pitch is fractional and floored, so rows are 27 or 28 pixels apart. Row 9 gives 27.7 x 9 =
// 249.3, so 91 + 249 = 340, the y that drawOptions writes out for the window scale values.
int RowY(int row) { return 91 + static_cast<int>(std::floor(27.7 * row)); }

}  // namespace

void ConfigScene::Impl::draw() {
  // previousState, not state, picks the screen. On the first frame of either screen the matching
  // draw method also runs the fade and moves state on, so drawing takes part in the state changes.
  if (previousState == kEnteringKeys || previousState == kKeys) drawKeys();
  else drawOptions();
  // The capture comes after the screen is drawn so that it holds the finished picture. Setting
  // helpScroll to -640 puts the help line just past the right edge, ready to run in afresh.
  if (captureFlag) {
    KitCaptureScreen(0, 0, 640, 480, State().graphics.capturedScreen);
    helpScroll = -640;
  }
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kFadeFromBlack, *this, 5);
}

// The current choice is drawn at full brightness and the others at half. Text is skipped on frames
// that are not shown, and passing it through "%s" keeps a percent sign in it from being read as a
// format.
void ConfigScene::Impl::drawValue(const char* text, int x, int y, bool current) {
  if (!System::IsFrameDrawn()) return;
  const int level = current ? 255 : 127;
  KitDrawFormattedTextWithFont(x, y, KitMakeColor(level, level, level), State().graphics.fontEdged18, "%s", text);
}

// Two copies of the line run left, 640 pixels apart. From -640 the first enters at x = 640; once
// helpScroll passes 640 the second copy has reached x = 0, and going back to 0 puts the first copy
// there without a jump. A line wider than 640 pixels would overlap its copy. The scroll also
// advances on frames that are not drawn, so its speed does not depend on the draw frequency.
void ConfigScene::Impl::drawHelp(const std::string& shiftJis) {
  Draw::SetTextureFilter(Draw::kFilterBilinear);
  Draw::SetBlend(204, ALPHA_NORMAL);
  Draw::StretchGraph(0, 444, 640, 32, guide_.handle(), 0, 0, 0);
  Draw::ResetBlend();
  Draw::SetTextureFilter(Draw::kFilterNearest);
  if (System::IsFrameDrawn()) {
    const KitColor white = KitMakeColor(255, 255, 255);
    KitDrawFormattedTextWithFont(-helpScroll, 452, white, State().graphics.font14, "%s", shiftJis.c_str());
    KitDrawFormattedTextWithFont(640 - helpScroll, 452, white, State().graphics.font14, "%s", shiftJis.c_str());
  }
  helpScroll += 2;
  if (helpScroll > 640) helpScroll = 0;
}

// Must be called after everything else on the screen is drawn, because it copies the current
// picture as the one to fade to.
void ConfigScene::Impl::fadeIn() {
  KitCaptureScreen(0, 0, 640, 480, State().graphics.extraWorkScreen);
  Draw::FadeCapturedScreen(*this);
}

void ConfigScene::Impl::drawOptions() {
  const System::Settings& settings = State().shell.settings;
  Draw::RectGraph(0, 0, 640, 480, 0, 0, screen_.handle(), 0, 0, 0);
  const float volumes[3] = {settings.musicVolume, settings.soundVolume, settings.voiceVolume};
  for (int j = 0; j < 3; ++j) {
    // The result matches RowY for rows 5 to 7: 229, 257 and 284.
    const int y = static_cast<int>(std::floor(229.5 + 27.7 * j));
    const int bar = State().graphics.seekBar;
    Draw::RectGraph(0, 0, 219, 18, 300, y, bar, 1, 0, 0);
    // The filled part is cut from the lower half of the bar picture and set 2 pixels inside the
    // frame. A volume of 0.5 gives floor(107.5) = 107 pixels, and 0 gives an empty strip.
    Draw::RectGraph(0, 18, static_cast<int>(std::floor(volumes[j] * 215)), 32, 302, y + 2, bar, 1, 0, 0);
    // Half is added before the floor to round the percentage: 0.2899 becomes 29.49 and shows 29%,
    // not 28%.
    if (System::IsFrameDrawn())
      KitDrawFormattedTextWithFont(525, y + 2, KitMakeColor(255, 255, 255), State().graphics.font14, "%3d%%",
                                   static_cast<int>(std::floor(volumes[j] * 100 + 0.5f)));
  }
  Draw::CursorBar(18, RowY(cursor), 100, 460, kBarMode);
  // This row shows windowChoice, the pending choice, where the other rows read the saved settings,
  // because the mode is applied only on leaving.
  drawValue("FullScreen", 300, RowY(kScreenMode), windowChoice == 0);
  drawValue("Window", 450, RowY(kScreenMode), windowChoice == 1);
  drawValue("32bit", 300, RowY(kColourDepth), settings.colour16 == 0);
  drawValue("16bit", 450, RowY(kColourDepth), settings.colour16 != 0);
  drawValue("ON", 300, RowY(kVerticalSync), settings.pacingMode == 2);
  drawValue("OFF", 450, RowY(kVerticalSync), settings.pacingMode != 2);
  drawValue("ON", 300, RowY(kFpsDisplay), settings.fpsDisplay != 0);
  drawValue("OFF", 450, RowY(kFpsDisplay), settings.fpsDisplay == 0);
  drawValue("Run", 300, RowY(kBackground), settings.backgroundRun != 0);
  drawValue("Stop", 450, RowY(kBackground), settings.backgroundRun == 0);
  drawValue("x1.0", 300, 340, settings.windowScale == 100);
  drawValue("x1.25", 354, 340, settings.windowScale == 125);
  drawValue("x1.6", 426, 340, settings.windowScale == 160);
  drawValue("x2.0", 480, 340, settings.windowScale == 200);
  drawValue("FULL", 300, 368, settings.drawFrequency == 0);
  drawValue("1/2", 394, 368, settings.drawFrequency == 1);
  drawValue("1/3", 470, 368, settings.drawFrequency == 2);
  drawHelp(ShiftJisFromUtf8(kOptionsHelp[cursor]));
  if (previousState == kReturning) {
    fadeIn();
    state = kOptions;
  }
}

void ConfigScene::Impl::drawKeys() {
  Draw::RectGraph(0, 0, 640, 480, 0, 0, screen_.handle(), 0, 0, 0);
  Draw::CursorBar(20, 100 + 27 * keyIndex, 240, 100, kBarMode);
  // 208 is 100 + 27 x 4, so pad row p lies level with key row p + 4. Both exit rows, key 12 and
  // pad 8, come to y = 424.
  Draw::CursorBar(20, 208 + 27 * padIndex, 390, 100, kBarMode);
  if (System::IsFrameDrawn()) {
    const int font = State().graphics.fontEdged18;
    for (int row = 0; row < System::kButtonCount; ++row) {
      const KitColor color = row >= 10 ? KitMakeColor(255, 255, 160) : KitMakeColor(255, 255, 255);
      KitDrawFormattedTextWithFont(250, 100 + 27 * row, color, font, "%s",
                                   ConfigKeys::KeyName(keyCodes[static_cast<std::size_t>(row)]).c_str());
      if (row >= 4)
        KitDrawFormattedTextWithFont(400, 100 + 27 * row, color, font, "%s",
                                     ConfigKeys::PadButtonName(padMasks[static_cast<std::size_t>(row - 4)]).c_str());
    }
  }
  // The lower of the two cursors on the screen picks the text: keyIndex 6 with padIndex 0 gives
  // row 6, while keyIndex 2 with padIndex 0 gives row 4.
  drawHelp(ShiftJisFromUtf8(KeysHelp(std::max(keyIndex, padIndex + 4))));
  if (previousState == kEnteringKeys) {
    fadeIn();
    state = kKeys;
  }
}

}  // namespace YMB
