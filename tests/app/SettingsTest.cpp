// "config.dat": the exact default image, round trips, and damaged files.
#include "ShellFixture.h"
#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

// The file image of a list of 32-bit fields and the 9-byte name.
std::string FileImage(const std::vector<int>& fields, const std::string& name9) {
  std::string bytes;
  for (int field : fields)
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<std::uint32_t>(field) >> (8 * i)) & 0xFF);
  return bytes + name9;
}

const std::vector<int> kDefaultFields = {
    0, 2, 1, 0, 0, 0, 0, 100, 100, 100, 100, 0,         // screen, pacing, volumes, scale, frequency
    203, 205, 200, 208, 44, 45, 28, 57, 30, 31, 44, 45,  // key codes
    16, 32, 2048, 1024, 256, 512, 16, 32,                // pad masks
};
const std::string kDefaultName("        \0", 9);

using SettingsTest = ShellFixture;

TEST_F(SettingsTest, FreshStartWritesTheDefaultImage) {
  System::LoadConfig();
  const std::string written = ReadFile("config.dat");
  ASSERT_EQ(written.size(), 137u);
  EXPECT_EQ(written, FileImage(kDefaultFields, kDefaultName));
}

TEST_F(SettingsTest, VolumesAreStoredAsRoundedPercentages) {
  State().shell.settings.musicVolume = 0.495f;
  State().shell.settings.soundVolume = 1.0f;
  State().shell.settings.voiceVolume = 0.0f;
  System::SaveConfig();
  const std::string written = ReadFile("config.dat");
  EXPECT_EQ(static_cast<unsigned char>(written[28]), 50);
  EXPECT_EQ(static_cast<unsigned char>(written[32]), 100);
  EXPECT_EQ(static_cast<unsigned char>(written[36]), 0);

  State().shell.settings = System::Settings{};
  System::LoadConfig();
  EXPECT_FLOAT_EQ(State().shell.settings.musicVolume, 0.5f);
  EXPECT_FLOAT_EQ(State().shell.settings.soundVolume, 1.0f);
  EXPECT_FLOAT_EQ(State().shell.settings.voiceVolume, 0.0f);
}

TEST_F(SettingsTest, EveryFieldRoundTrips) {
  auto& s = State().shell.settings;
  s.fullScreen = 1;
  s.pacingMode = 1;
  s.directInput = 0;
  s.backgroundRun = 1;
  s.colour16 = 1;
  s.resizableWindow = 1;
  s.fpsDisplay = 1;
  s.windowScale = 160;
  s.drawFrequency = 2;
  s.keyCodes[3] = 17;
  s.padMasks[7] = 4096;
  s.replayName = "ABCDEFGH";
  const System::Settings saved = s;
  System::SaveConfig();
  s = System::Settings{};
  System::LoadConfig();
  EXPECT_EQ(System::EncodeConfig(s), System::EncodeConfig(saved));
  EXPECT_EQ(s.replayName, "ABCDEFGH");
}

TEST_F(SettingsTest, ShortReplayNameIsNotTakenOver) {
  auto fields = kDefaultFields;
  WriteFile("config.dat", FileImage(fields, std::string("ABC\0\0\0\0\0\0", 9)));
  State().shell.settings.replayName = "KEEPNAME";
  System::LoadConfig();
  EXPECT_EQ(State().shell.settings.replayName, "KEEPNAME");
  // A name without its zero byte is measured within its field: not 8 long.
  WriteFile("config.dat", FileImage(fields, "NINECHARS"));
  System::LoadConfig();
  EXPECT_EQ(State().shell.settings.replayName, "KEEPNAME");
}

TEST_F(SettingsTest, OutOfRangeFieldsFallBackToTheirDefaults) {
  struct Case {
    int offset;  // field index
    int value;
  };
  for (const Case& c : {Case{1, 3}, Case{7, 101}, Case{8, -1}, Case{10, 99}, Case{11, 3}, Case{12, 256},
                        Case{15, -5}}) {
    auto fields = kDefaultFields;
    fields[static_cast<std::size_t>(c.offset)] = c.value;
    WriteFile("config.dat", FileImage(fields, kDefaultName));
    State().shell.settings = System::Settings{};
    State().shell.settings.fpsDisplay = 1;  // taken from the file: 0
    System::LoadConfig();
    EXPECT_EQ(System::EncodeConfig(State().shell.settings), System::EncodeConfig(System::Settings{})) << c.offset;
    // The corrected file is written back.
    EXPECT_EQ(ReadFile("config.dat"), FileImage(kDefaultFields, kDefaultName)) << c.offset;
  }
  EXPECT_TRUE(logged("out of range"));
}

// Every field away from its default, and all in range.
const std::vector<int> kChangedFields = {
    1,  1,  0,  1,  1,  1,  1,  25, 50, 75, 200, 2,  // screen, pacing, volumes, scale, frequency
    30, 31, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,  // key codes
    32, 16, 1024, 2048, 64, 128, 4096, 32768,        // pad masks (one button each)
};
const std::string kChangedName("ABCDEFGH\0", 9);

// Each field of the file with a value out of its range: that field alone gets
// its default, one log line names it, every other field is kept.
TEST_F(SettingsTest, EachFieldOutOfRangeIsResetAloneAndNamed) {
  struct Case {
    std::size_t field;
    int value;
    const char* name;
  };
  const Case cases[] = {
      {0, 2, "full screen"},          {0, -1, "full screen"},         {1, 0, "pacing mode"},
      {1, 3, "pacing mode"},          {2, 7, "DirectInput"},          {3, 2, "background run"},
      {4, 16, "16-bit colour"},       {5, -2, "resizable window"},    {6, 100, "frame-rate display"},
      {7, 101, "music volume"},       {8, -1, "sound-effect volume"}, {9, 255, "voice volume"},
      {10, 0, "window scale"},        {10, 99, "window scale"},       {11, 3, "draw frequency"},
      {11, -1, "draw frequency"},     {12, 256, "key code 1"},        {23, -5, "key code 12"},
      {24, 0, "pad mask 1"},          {31, -1, "pad mask 8"},
      // A pad binding is one button: not a direction, not two buttons, not
      // past the pad's twelve.
      {25, 4, "pad mask 2"},          {28, 8, "pad mask 5"},          {29, 48, "pad mask 6"},
      {30, 65536, "pad mask 7"},      {31, 1, "pad mask 8"},          {27, 0x7fffffff, "pad mask 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.value));
    auto fields = kChangedFields;
    fields[c.field] = c.value;
    WriteFile("config.dat", FileImage(fields, kChangedName));
    State().shell.settings = System::Settings{};
    const std::size_t linesBefore = kit.logLines().size();
    System::LoadConfig();

    auto expectedFields = kChangedFields;
    expectedFields[c.field] = kDefaultFields[c.field];
    const std::string expected = FileImage(expectedFields, kChangedName);
    const auto encoded = System::EncodeConfig(State().shell.settings);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), expected);
    EXPECT_EQ(ReadFile("config.dat"), expected) << "written back corrected";
    const std::string line = std::string(c.name) + " " + std::to_string(c.value) + " is out of range";
    int lines = 0;
    for (std::size_t i = linesBefore; i < kit.logLines().size(); ++i)
      if (const std::string& logLine = kit.logLines()[i]; logLine.find("out of range") != std::string::npos) {
        ++lines;
        EXPECT_NE(logLine.find(line), std::string::npos) << logLine;
      }
    EXPECT_EQ(lines, 1);
  }
}

TEST_F(SettingsTest, FiveRandomBytesLeaveTheWindowModeAlone) {
  // The first field takes the bytes present only when they are a whole field
  // in range; a value like 2630457363 never turns full screen on.
  for (const std::string& bytes : {std::string("\x13\xa6\xc9\x9c\x55", 5), std::string("\x01\0\0\0\x55", 5)}) {
    WriteFile("config.dat", bytes);
    State().shell.settings = System::Settings{};
    System::LoadConfig();
    const int expected = bytes[0] == 1 ? 1 : 0;
    EXPECT_EQ(State().shell.settings.fullScreen, expected);
    EXPECT_EQ(static_cast<unsigned char>(ReadFile("config.dat")[0]), expected);
  }
}

TEST_F(SettingsTest, CutOrExtendedFileKeepsExactlyTheFieldsPresentAndValid) {
  const std::string changed = FileImage(kChangedFields, kChangedName);
  const std::string defaults = FileImage(kDefaultFields, kDefaultName);
  struct Case {
    std::size_t size;
    int badField;  // set out of range before cutting; -1 for none
  };
  for (const Case& c : {Case{0, -1}, Case{3, -1}, Case{40, -1}, Case{100, -1}, Case{136, -1}, Case{138, -1},
                        Case{5000, -1}, Case{100, 1}, Case{138, 11}}) {
    auto fields = kChangedFields;
    if (c.badField >= 0) fields[static_cast<std::size_t>(c.badField)] = 99;
    std::string file = FileImage(fields, kChangedName);
    file.resize(c.size, 'x');
    WriteFile("config.dat", file);
    State().shell.settings = System::Settings{};
    System::LoadConfig();

    // Whole fields present come from the file; the name only with its zero byte.
    const std::size_t wholeFields = std::min<std::size_t>(c.size, 128) / 4 * 4;
    std::string expected = changed.substr(0, wholeFields) + defaults.substr(wholeFields, 128 - wholeFields);
    expected += c.size >= 137 ? kChangedName : kDefaultName;
    if (c.badField >= 0 && static_cast<std::size_t>(c.badField) * 4 < wholeFields)
      expected.replace(static_cast<std::size_t>(c.badField) * 4, 4, defaults.substr(c.badField * 4, 4));
    const auto encoded = System::EncodeConfig(State().shell.settings);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), expected) << c.size << " " << c.badField;
    EXPECT_EQ(ReadFile("config.dat"), expected) << c.size << " " << c.badField;
  }
  EXPECT_TRUE(logged("config.dat is shorter than 137 bytes"));
  EXPECT_TRUE(logged("config.dat is longer than 137 bytes"));
}

TEST_F(SettingsTest, GarbageOfTheRightSizeNeverCrashesAndKeepsValuesInRange) {
  std::string bytes(137, '\0');
  std::uint32_t state = 12345;
  for (int round = 0; round < 50; ++round) {
    for (char& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    WriteFile("config.dat", bytes);
    System::LoadConfig();
    const auto& s = State().shell.settings;
    EXPECT_TRUE(s.pacingMode == 1 || s.pacingMode == 2);
    EXPECT_GE(s.drawFrequency, 0);
    EXPECT_LE(s.drawFrequency, 2);
    EXPECT_GE(s.musicVolume, 0.0f);
    EXPECT_LE(s.musicVolume, 1.0f);
    for (int code : s.keyCodes) {
      EXPECT_GE(code, 0);
      EXPECT_LE(code, 255);
    }
  }
}

TEST_F(SettingsTest, FailedSaveIsLoggedAndReported) {
  EXPECT_TRUE(System::SaveConfig());
  std::filesystem::remove("config.dat");
  std::filesystem::create_directory("config.dat");  // a folder cannot be replaced by the file
  EXPECT_FALSE(System::SaveConfig());
  EXPECT_TRUE(logged("ERROR"));
  EXPECT_TRUE(logged("config.dat could not be written"));
}

}  // namespace
}  // namespace YMB::Testing
