/*
 * Turns the command line into Options and a buttons text into one word per frame. ParseOptions
 * reads arguments from left to right, then checks which ones may stand together, so their order
 * does not matter to those checks. Both parsers answer false with a reason in the error string,
 * and may by then have written part of their result, so a caller should use it only after true.
 * Numbers in either go through ParseNumber, which enforces the range before anything is narrowed
 * to a smaller type.
 */
#include "SimOptions.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "app/state/Progress.h"

namespace YMB::Sim {
namespace {

// Bits 24 to 31 of a button word are always 0.
constexpr std::uint64_t kButtonWordLimit = 1u << 24;

// A file holds at most this many frames, repeats included (about nineteen
// hours of play, 16 MiB of words): a count cannot make the reader ask for
// gigabytes.
constexpr long long kMaxButtonFrames = 1LL << 22;

// Accepts a whole decimal number and nothing around it: "12x", " 12", "+12" and an empty text
// fail, and so does a number too large for long long. The value may already be overwritten when
// the range test fails, so it counts only after true.
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end && !text.empty() && value >= low && value <= high;
}

// The carriage return is among the trimmed characters, so lines ending in CR LF parse like the
// others. A text of blanks alone gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

// Like Help, returns a string literal, which lives as long as the program and must not be freed.
const char* Usage() {
  return "usage: ymb-sim [--data DIR] [--kind 0|1|2] [--start stage|title|logo|get|opening|epilogue] [--stage N]\n"
         "               [--point p1|p2|p3|pb] [--frames N] [--buttons FILE | --replay FILE.rpy]\n"
         "               [--record FILE.rpy] [--draw-interval 1|2|3] [--digest] [--story] [--pad]\n"
         "               [--script-output FILE] [--saved-replays]\n"
         "       ymb-sim --stage-start TEXT [--frames N] [--buttons FILE] ... (no --stage, --kind, --point,\n"
         "               --story, --start or --replay)\n"
         "       ymb-sim --help\n";
}

// The ranges and accepted names given here are plain text, not taken from the checks in
// ParseOptions, so a change to an option has to be made in both places and in Usage.
const char* Help() {
  return "ymb-sim: runs the game on a stage without a window or sound, at full speed,\n"
         "starting at the stage-play scene, and prints what happened.\n"
         "\n"
         "usage: ymb-sim [options]\n"
         "  --data DIR            the game folder (default: the working folder); only read\n"
         "  --kind 0|1|2          the player kind (default 0)\n"
         "  --start stage|title|logo|get|opening|epilogue\n"
         "                        the scene to start at (default stage; get: the weapon get\n"
         "                        after the boss of --stage)\n"
         "  --stage N             the stage to start (default 1)\n"
         "  --point p1|p2|p3|pb   its start point in stage_point.csv (default p1; pb the boss room)\n"
         "  --frames N            stop after N frames\n"
         "  --buttons FILE        the buttons, one frame a line: the twelve-button word in decimal\n"
         "                        (button i held: bits 2i and 2i+1; left, right, up, down, JUMP,\n"
         "                        SHOT, START, PAUSE, WeaponChange L, R, OK, CANCEL); '#' comments;\n"
         "                        \"WORD *N\" holds WORD for N frames\n"
         "  --replay FILE.rpy     play a saved replay as the replay list does, in its own player\n"
         "                        kind, from where its game began\n"
         "  --record FILE.rpy     save the run as a replay\n"
         "  --draw-interval 1|2|3 draw every 1st, 2nd or 3rd frame (default: as the data folder's\n"
         "                        config.dat says); the game's blink period stays the stored one\n"
         "  --digest              a digest line after every world frame (else only the last):\n"
         "                        frame scene player_x player_y life game_mode tasks hash\n"
         "  --story               story mode (the game's /story): story talks run\n"
         "  --pad                 the buttons are held on joypad 1 (the directions on its fixed\n"
         "                        bits, the others on the pad buttons the settings give them)\n"
         "                        instead of the keyboard\n"
         "  --script-output FILE  the scripts' standard output to FILE instead of standard output\n"
         "  --saved-replays       the replays saved in the data folder's slots (replay/ymb001.rpy\n"
         "                        ...) are in the run's replay list too (default: only the\n"
         "                        folder's other replays, the sample's, so saves change no run)\n"
         "  --stage-start TEXT    start a stage on the state a game gave it: TEXT is what a run\n"
         "                        prints on standard error as a stage starts, after \"stage-start\"\n"
         "                        (the stage, the kind, the mode, the weapons and flags owned,\n"
         "                        lives, both random generators, the clock, the buttons held);\n"
         "                        --buttons is then that game's whole buttons file: its first\n"
         "                        input=N frames are passed over, and the stage plays on\n"
         "                        from the next; a line printed while a replay played back\n"
         "                        (playback=1) is refused, as no buttons file holds its input\n"
         "  --help                this text\n"
         "\n"
         "The run stops after --frames, at the end of the input (a stage cleared goes on into\n"
         "the scene that follows it), or when the scenes end; with no input at all it runs 600\n"
         "frames. Its last line on standard output is the outcome:\n"
         "  outcome frames=N scene=ID stage_cleared=yes|no boss_defeated=yes|no end=REASON\n"
         "          written=FILE,FILE... (the files the game wrote: config.dat, saved replays; - none)\n"
         "          boss_life=N (the current boss's life on the last stage frame; -1 none)\n"
         "          missing=PATH,PATH... (the data files the game asked for and could not load:\n"
         "          pictures, sounds, music, stage files, scripts; - none)\n"
         "A name holding a blank, a comma, a quote, a backslash or a control character (or\n"
         "one that is \"-\") is written in double quotes, with \\\" for a quote, \\\\ for a\n"
         "backslash and \\xHH for a control character.\n"
         "A script's output appears as \"script FRAME: text\"; the game's ERROR lines, warnings\n"
         "and message boxes go to standard error with their frame.\n"
         "Exit 0 after a run, 1 when the stage does not load or a replay is refused, 2 for bad\n"
         "arguments or unreadable input.\n";
}

// Writes into the options it is given, so an option not named keeps the value it had, and one
// given twice keeps the later value. Help does not end the parse: a bad argument after --help
// still makes it return false, with the help flag already set.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  // The stage-start text names these itself.
  bool stageGiven = false, kindGiven = false, pointGiven = false, storyGiven = false, startGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Options without a value are handled first and continue. The rest of the loop can then assume
    // that a value must follow, so a new flag belongs above that check.
    if (name == "--digest") {
      options.digest = true;
      continue;
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name == "--story") {
      options.story = true;
      storyGiven = true;
      continue;
    }
    if (name == "--pad") {
      options.pad = true;
      continue;
    }
    if (name == "--saved-replays") {
      options.savedReplays = true;
      continue;
    }
    // Reached when the last argument is no flag. A lone "--stage" is told that it needs a value,
    // while a lone "foo" is an unexpected argument.
    if (i + 1 >= arguments.size()) {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unexpected argument " + name;
      return false;
    }
    // The next argument is taken as the value whatever it looks like, so a file name may begin
    // with dashes. Advancing i here keeps the loop from reading it as an option.
    const std::string& value = arguments[++i];
    long long number = 0;
    if (name == "--data") {
      options.dataDir = value;
    } else if (name == "--buttons") {
      options.buttonsFile = value;
    } else if (name == "--replay") {
      options.replayFile = value;
    } else if (name == "--record") {
      options.recordFile = value;
    } else if (name == "--script-output") {
      options.scriptOutputFile = value;
    } else if (name == "--point") {
      // The comma in the return below sets the error and then yields false, a form the other value
      // checks share.
      if (value != "p1" && value != "p2" && value != "p3" && value != "pb")
        return error = "--point takes p1, p2, p3 or pb", false;
      options.startPoint = value;
      pointGiven = true;
    } else if (name == "--kind") {
      if (!ParseNumber(value, 0, 2, number)) return error = "--kind takes 0, 1 or 2", false;
      options.playerKind = static_cast<int>(number);
      kindGiven = true;
    } else if (name == "--start") {
      if (value == "stage") options.start = StartScene::Stage;
      else if (value == "title") options.start = StartScene::Title;
      else if (value == "logo") options.start = StartScene::Logo;
      else if (value == "get") options.start = StartScene::Get;
      else if (value == "opening") options.start = StartScene::Opening;
      else if (value == "epilogue") options.start = StartScene::Epilogue;
      else return error = "--start takes stage, title, logo, get, opening or epilogue", false;
      // Naming the default scene does not count as given, so "--start stage" may stand beside
      // --stage-start while "--start title" may not. A later --start also resets this, in step
      // with the scene it selects.
      startGiven = options.start != StartScene::Stage;
    } else if (name == "--stage") {
      // The stage file names hold three digits.
      if (!ParseNumber(value, 0, 999, number)) return error = "--stage takes 0 to 999", false;
      options.stage = static_cast<int>(number);
      stageGiven = true;
    } else if (name == "--frames") {
      // Zero is accepted. The upper bound is 2 to the 40th, which needs the long long field and
      // would not fit an int.
      if (!ParseNumber(value, 0, 1LL << 40, number)) return error = "--frames takes a count of frames", false;
      options.frames = number;
    } else if (name == "--draw-interval") {
      if (!ParseNumber(value, 1, 3, number)) return error = "--draw-interval takes 1, 2 or 3", false;
      options.drawInterval = static_cast<int>(number);
    } else if (name == "--stage-start") {
      // Parsed into a local first, so a text that fails leaves the option unset. The parser's own
      // reason is kept, with the option's name put before it.
      StageStart start;
      if (!ParseStageStart(value, start, error)) return error = "--stage-start: " + error, false;
      options.stageStart = start;
    } else {
      error = "unknown option " + name;
      return false;
    }
  }
  // Checked after the loop because a conflicting option may come before or after --stage-start on
  // the command line.
  if (options.stageStart) {
    if (stageGiven || kindGiven || pointGiven || storyGiven || startGiven || !options.replayFile.empty()) {
      error = "--stage-start names the stage, the kind and the mode itself: no --stage, --kind, --point, --story, "
              "--start or --replay with it";
      return false;
    }
    // Copied into the ordinary fields, so code that reads the stage, kind or story mode finds the
    // same values as in the stage-start text. The conflict check above guarantees that this
    // overwrites nothing the user asked for.
    options.stage = options.stageStart->stage;
    options.playerKind = options.stageStart->kind;
    options.story = (options.stageStart->progress & Progress::kStoryModeBit) != 0;
  }
  if (!options.buttonsFile.empty() && !options.replayFile.empty()) {
    error = "--buttons and --replay exclude each other";
    return false;
  }
  if (!options.replayFile.empty() && options.start != StartScene::Stage) {
    error = "--replay plays from the scene its recording starts in; --start takes no replay";
    return false;
  }
  if (!options.replayFile.empty() && !options.recordFile.empty()) {
    error = "--record records a run fed by --buttons, not a replay";
    return false;
  }
  return true;
}

// Appends to the words already there instead of replacing them, and the frame limit counts those
// too. A line "3 *4 # run" adds the word 3 four times, holding button 0 for four frames. When a
// line is refused, the words of the lines before it stay in the vector.
bool ParseButtonsText(const std::string& text, std::vector<std::uint32_t>& words, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines advance the number without adding a frame, so an error names the line
  // as an editor shows it.
  for (int number = 1; std::getline(lines, line); ++number) {
    // Without a '#', find returns npos and substr keeps the whole line.
    const std::string content = Trimmed(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    const auto fail = [&](const std::string& reason) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    };
    // "WORD *N": the word held for N frames.
    const auto star = content.find('*');
    // With no star this is the whole line. A line such as "*3" leaves an empty word, which is
    // refused and not read as 0.
    const std::string word = Trimmed(content.substr(0, star));
    long long value = 0;
    // Twelve buttons of two bits each fill 24 bits, so the largest word is 2 to the 24th less 1,
    // or 16777215.
    if (!ParseNumber(word, 0, static_cast<long long>(kButtonWordLimit) - 1, value))
      return fail("\"" + word + "\" is no button word (0 to 16777215)");
    long long count = 1;
    // Blanks around the star are optional, so "5*3" equals "5 * 3". A star with nothing after it,
    // or with 0, is an error.
    if (star != std::string::npos) {
      const std::string repeat = Trimmed(content.substr(star + 1));
      if (!ParseNumber(repeat, 1, kMaxButtonFrames, count))
        return fail("\"*" + repeat + "\" is no repeat count (1 to " + std::to_string(kMaxButtonFrames) + ")");
    }
    // Tested before the insert, so an oversized repeat allocates nothing. With 4194000 words held,
    // "*304" just reaches the limit of 4194304 and "*305" is refused. The count is itself capped
    // at the limit, so the sum cannot overflow.
    if (static_cast<long long>(words.size()) + count > kMaxButtonFrames)
      return fail("the file holds more than " + std::to_string(kMaxButtonFrames) + " frames");
    words.insert(words.end(), static_cast<std::size_t>(count), static_cast<std::uint32_t>(value));
  }
  return true;
}

// Binary mode keeps the bytes as they are on disk, with no newline translation. If the file cannot
// be opened, the text is left as it was.
bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  // Asks the input stream, not the string stream: inserting an empty file sets the fail bit on the
  // latter, yet an empty file is a valid read that gives an empty text.
  return !file.bad();
}

}  // namespace YMB::Sim
