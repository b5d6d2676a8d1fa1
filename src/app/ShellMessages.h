#pragma once
// The application shell's own texts, in Shift-JIS as the game shows and logs them.

namespace YMB::ShellMessages {

// "初期化中のエラー"
inline constexpr char kInitFailed[] = "\x8f\x89\x8a\xfa\x89\xbb\x92\x86\x82\xcc\x83G\x83\x89\x81[";
// "エラー ([キャンセル]でゲームを終了します)"
inline constexpr char kWarnCaption[] =
    "\x83G\x83\x89\x81[ ([\x83L\x83\x83\x83\x93\x83Z\x83\x8b]\x82\xc5\x83Q\x81[\x83\x80\x82\xf0\x8fI\x97\xb9\x82\xb5"
    "\x82\xdc\x82\xb7)";
// "メッセージ"
inline constexpr char kInfoCaption[] = "\x83\x81\x83""b\x83Z\x81[\x83W";
// "キー入力処理中に割り込みが発生"
inline constexpr char kInputInterrupted[] =
    "\x83L\x81[\x93\xfc\x97\xcd\x8f\x88\x97\x9d\x92\x86\x82\xc9\x8a\x84\x82\xe8\x8d\x9e\x82\xdd\x82\xaa\x94\xad\x90"
    "\xb6";
// "エフェクト中の割り込み"
inline constexpr char kEffectInterrupted[] = "\x83G\x83t\x83""F\x83N\x83g\x92\x86\x82\xcc\x8a\x84\x82\xe8\x8d\x9e\x82\xdd";
// "コマンドライン引数が不正です。"
inline constexpr char kBadCommandLine[] =
    "\x83R\x83}\x83\x93\x83h\x83\x89\x83""C\x83\x93\x88\xf8\x90\x94\x82\xaa\x95s\x90\xb3\x82\xc5\x82\xb7\x81""B";
// "メイリオ", the font of the stage-reload notice.
inline constexpr char kReloadFont[] = "\x83\x81\x83""C\x83\x8a\x83I";
// "%.2f倍 (%d×%d)", the F5 window-scale notice.
inline constexpr char kScaleNotice[] = "%.2f\x94{ (%d\x81~%d)";

}  // namespace YMB::ShellMessages
