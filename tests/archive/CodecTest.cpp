// Key expansion, the positional scramble and the LZ blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <random>

#include "archive/Lz.h"
#include "archive/ScrambleKey.h"

namespace YMB::Archive {
namespace {

ScrambleKey Expand(std::string_view text) { return ExpandKey(text); }

// Keys come out twelve bytes long. "abcde" runs twice for ten characters and its first two fill
// the rest, giving "abcdeabcdeab".
TEST(ScrambleKeyTest, ShortKeysRepeatThenFillWithTheirFirstCharacters) {
  EXPECT_EQ(Expand("abcde"), Expand("abcdeabcdeab"));
  EXPECT_EQ(Expand("abcd"), Expand("abcdabcdabcd"));
  // Characters after the twelfth have no effect, while the next check shows that the twelfth
  // itself still counts.
  EXPECT_EQ(Expand("abcdefghijkl"), Expand("abcdefghijklmn"));
  EXPECT_NE(Expand("abcdefghijkl"), Expand("abcdefghijkm"));
  EXPECT_EQ(ExpandKey(std::string_view()), ExpandKey(std::nullopt));  // empty means no key
  EXPECT_NE(ExpandKey(std::nullopt), DefaultKey());
}

TEST(ScrambleKeyTest, PositionOperationsAreBijections) {
  // Two strings differing in one position give keys differing in that position only.
  for (std::size_t position = 0; position < kKeyLength; ++position) {
    std::string a(kKeyLength, 'a');
    std::string b = a;
    b[position] = 'b';
    const ScrambleKey ka = Expand(a);
    const ScrambleKey kb = Expand(b);
    // The two keys must be equal at i exactly when i is not the changed position, so one loop
    // checks both the difference and the absence of any spill into neighbours.
    for (std::size_t i = 0; i < kKeyLength; ++i) EXPECT_EQ(ka[i] == kb[i], i != position) << i;
  }
}

TEST(ScrambleKeyTest, UnscrambleUsesTheKeyByFileOffset) {
  ScrambleKey key;
  std::iota(key.begin(), key.end(), std::uint8_t{0x10});
  std::uint8_t bytes[5] = {};
  // Zero bytes turn into the key bytes themselves. Offset 10 takes indexes 10 and 11, then wraps
  // to 0, 1 and 2, giving 1A 1B 10 11 12. The same call again restores the zeros, since the
  // operation is an XOR.
  Unscramble(bytes, sizeof bytes, 10, key);
  const std::uint8_t expected[5] = {key[10], key[11], key[0], key[1], key[2]};
  EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
  Unscramble(bytes, sizeof bytes, 10, key);
  for (std::uint8_t byte : bytes) EXPECT_EQ(0, byte);
}

TEST(ScrambleKeyTest, FastPathAgreesWithBytewiseScrambleAtEveryAlignment) {
  const ScrambleKey key = Expand(BuiltInKeyString());
  std::vector<std::uint8_t> data(301);
  std::iota(data.begin(), data.end(), std::uint8_t{0});
  // The offsets lie at and around one key length. The last needs more than 32 bits: 0x100000001 %
  // 12 is 5, whereas an offset cut to 32 bits would start at key index 1.
  for (std::uint64_t position : {0ull, 1ull, 11ull, 12ull, 13ull, 0x100000001ull}) {
    // 23, 24 and 25 lie around two whole keys, and 301 is 25 keys plus one byte, so runs with and
    // without a leftover tail are covered.
    for (std::size_t length : {0u, 1u, 23u, 24u, 25u, 301u}) {
      std::vector<std::uint8_t> fast(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
      Unscramble(fast.data(), fast.size(), position, key);
      for (std::size_t i = 0; i < length; ++i)
        ASSERT_EQ(fast[i], data[i] ^ key[(position + i) % kKeyLength]) << position << " " << length << " " << i;
    }
  }
}

// Assembles a block by hand, so the decoder is tested without relying on Compress. The code bytes
// are taken as they are, which lets the malformed cases through.
std::vector<std::uint8_t> Block(std::uint32_t size, std::uint8_t escape, std::vector<std::uint8_t> code) {
  std::vector<std::uint8_t> block(kLzHeaderSize);
  const auto packed = static_cast<std::uint32_t>(kLzHeaderSize + code.size());
  // Both sizes are stored low byte first, so 300 becomes 2C 01 00 00. The packed size counts the
  // header as well as the code.
  for (int i = 0; i < 4; ++i) {
    block[i] = static_cast<std::uint8_t>(size >> (8 * i));
    block[4 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
  }
  block[8] = escape;
  block.insert(block.end(), code.begin(), code.end());
  return block;
}

// Failure comes back as the bytes DE AD, which no test expects as output. An empty result would
// not do, because an empty input decodes to that rightfully.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& block, std::size_t capacity) {
  std::vector<std::uint8_t> out(capacity);
  const std::int64_t size = Decompress(block, out);
  if (size < 0) return {0xDE, 0xAD};
  out.resize(static_cast<std::size_t>(size));
  return out;
}

// After the escape comes a code byte C: its low two bits choose the width of the distance, bit 2
// announces a length byte, and C >> 3 is the length less 4. Distances are stored less one. In the
// first case FE 00 02 means length 4 at distance 3, so A, B, C and the A just written are copied.
TEST(LzTest, DecodesTheFormatsCases) {
  // An overlapping back-reference repeats the last bytes.
  EXPECT_EQ(Decode(Block(7, 0xFE, {0x41, 0x42, 0x43, 0xFE, 0x00, 0x02}), 7),
            (std::vector<std::uint8_t>{0x41, 0x42, 0x43, 0x41, 0x42, 0x43, 0x41}));
  // The escape twice is the escape byte itself.
  EXPECT_EQ(Decode(Block(1, 0xFE, {0xFE, 0xFE}), 1), (std::vector<std::uint8_t>{0xFE}));
  // Under escape 0x10 the code 0x11 stands for 0x10: length 6, one-byte distance.
  EXPECT_EQ(Decode(Block(7, 0x10, {0x61, 0x10, 0x11, 0x00}), 7), std::vector<std::uint8_t>(7, 0x61));
  // A length byte X supplies the high bits: ((C >> 3) | X << 5) + 4.
  EXPECT_EQ(Decode(Block(1 + 36, 0xFE, {0x61, 0xFE, 0x04, 0x01, 0x00}), 37), std::vector<std::uint8_t>(37, 0x61));
  // Two- and three-byte distances.
  std::vector<std::uint8_t> far(300, 0x00);
  // The only nonzero byte sits 300 back from the end, so a shorter distance would copy zeros and
  // be noticed.
  far[0] = 0x77;
  std::vector<std::uint8_t> code(far.begin(), far.end());
  code.insert(code.end(), {0xFE, 0x01, 0x2B, 0x01});  // distance 0x12C = 300, length 4
  auto expected = far;
  expected.insert(expected.end(), {0x77, 0x00, 0x00, 0x00});
  EXPECT_EQ(Decode(Block(304, 0xFE, code), 304), expected);
}

TEST(LzTest, RejectsMalformedBlocks) {
  // Except for "size above the buffer", the capacity equals the size the block declares, so the
  // refusal comes from the named fault. For the distance case, one byte has been written and 05
  // asks for distance 6.
  const struct {
    const char* what;
    std::vector<std::uint8_t> block;
    std::size_t capacity;
  } cases[] = {
      {"width code 3", Block(4, 0xFE, {0x41, 0xFE, 0x03, 0x00, 0x00, 0x00}), 4},
      {"distance before the start", Block(8, 0xFE, {0x41, 0xFE, 0x00, 0x05}), 8},
      {"length past the output", Block(3, 0xFE, {0x41, 0xFE, 0x00, 0x00}), 3},
      {"literals past the output", Block(2, 0xFE, {1, 2, 3}), 2},
      {"output left short", Block(5, 0xFE, {1, 2, 3}), 5},
      {"escape at the end", Block(1, 0xFE, {0x41, 0xFE}), 1},
      {"escaped escape past the output", Block(1, 0xFE, {0x41, 0xFE, 0xFE}), 1},
      {"distance field cut off", Block(8, 0xFE, {0x41, 0xFE, 0x01, 0x00}), 8},
      {"size above the buffer", Block(3, 0xFE, {1, 2, 3}), 2},
      {"short header", {1, 0, 0, 0, 9, 0}, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> out(c.capacity);
    EXPECT_EQ(-1, Decompress(c.block, out)) << c.what;
  }
  auto packedTooBig = Block(3, 0xFE, {1, 2, 3});
  // Byte 4 is the low byte of the packed size, which now claims more bytes than the block holds.
  packedTooBig[4] = 50;
  std::vector<std::uint8_t> out(3);
  EXPECT_EQ(-1, Decompress(packedTooBig, out));
}

TEST(LzTest, EncoderOutputDecodesToItsInput) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::vector<std::uint8_t>> inputs;
  // Even an empty input must yield a block with a readable header.
  inputs.emplace_back();
  inputs.push_back({0x42});
  inputs.emplace_back(20000, 0xAA);  // long runs, lengths past 8195
  std::vector<std::uint8_t> noise(70000);
  for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
  inputs.push_back(noise);
  std::vector<std::uint8_t> text;
  for (int i = 0; i < 5000; ++i) {
    const std::string word = "word" + std::to_string(random() % 300) + (i % 7 ? " " : "\r\n");
    text.insert(text.end(), word.begin(), word.end());
  }
  text.insert(text.end(), noise.begin(), noise.end());
  text.insert(text.end(), noise.begin(), noise.end());  // distances past 65536
  inputs.push_back(text);
  // All 256 values occur, so whichever escape the encoder picks is also in the data. The first 256
  // bytes hold no repeats to refer back to, so there it has to be written as a doubled escape.
  std::vector<std::uint8_t> everyByte(256 * 8);
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<std::uint8_t>(i);
  inputs.push_back(everyByte);
  for (const auto& input : inputs) {
    const auto block = Compress(input);
    LzHeader header;
    ASSERT_TRUE(ReadLzHeader(block, header));
    EXPECT_EQ(header.packedSize, block.size());
    EXPECT_EQ(Decode(block, input.size()), input) << input.size();
  }
  // Index 2 is the run of 0xAA; inserting an input before it would break this check.
  EXPECT_LT(Compress(inputs[2]).size(), 100u);
  // The words make up only about 39,000 of some 179,000 bytes, less than the quarter to be saved,
  // and noise does not shrink by itself. The bound is met only if the second copy of the noise is
  // found 70,000 bytes back.
  EXPECT_LT(Compress(text).size(), text.size() * 3 / 4);
}

}  // namespace
}  // namespace YMB::Archive
