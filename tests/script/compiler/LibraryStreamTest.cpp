// Streams seen from scripts: byte order of the fixed-size reads and writes,
// reads past the end, streams used as blocks, and positions of streams that
// have none.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "script/compiler/LibraryFixture.h"

namespace moss {
namespace {

// Runs short scripts through the library fixture and compares what they print or raise with fixed
// text. Memory streams are written, rewound with seek(0) and read back, while the file cases also
// check the fixture's count of open files.
class LibraryStream : public test::LibraryFixture {};

TEST_F(LibraryStream, FixedSizeValuesInBothByteOrders) {
  // Bytes 255 and 254 are 0xFFFE big-endian, so -2 signed and 65534 unsigned, but 0xFEFF
  // little-endian, so -257. 16909060 is 0x01020304, whose two orders print 1234 and 4321.
  expect_all({
      {"s: MemoryStream(); s.put_u8(255); s.put_u8(254); s.seek(0); println(s.get_i16be); s.seek(0); "
       "println(s.get_u16be); s.seek(0); println(s.get_i16le)",
       "-2\n65534\n-257\n"},
      {"s: MemoryStream(); s.put_u32be(16909060); s.put_u32le(16909060); s.seek(0); 8 { print(s.get_i8) }",
       "12344321"},
      {"s: MemoryStream(); s.put_f32le(1.5); s.seek(0); println(s.get_f32le); println(s.size)", "1.5\n4\n"},
  });
  // Three bytes cannot fill a four-byte read, which raises instead of giving a partial value.
  EXPECT_EQ(run("s: MemoryStream(); s.put_s(\"abc\"); s.seek(0); s.get_i32le"),
            "raised: " + message_text("MRE1033", {}));
}

TEST_F(LibraryStream, AStreamUsedAsABlockIsClosedAfterIt) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("moss_block_" + std::to_string(::getpid()))).string();
  // The second block leaves by break, so that way out has to close the file too.
  EXPECT_EQ(run("open(\"" + path + "\", \"w\") { |f| f.put_s(\"x\") }\n"
                "open(\"" + path + "\") { |f| print(f.get_s(1)); break }\n"
                "f: open(\"" + path + "\"); println(f.size); f.close"),
            "x1\n");
  std::filesystem::remove(path);
  EXPECT_EQ(files_.open_files, 0);
}

TEST_F(LibraryStream, PositionsOfStreamsWithoutOne) {
  EXPECT_EQ(run("println(FileStream(\"/nonexistent/none\", \"r\").tell)"), "0\n");
  // Asked of a script, so the expected message does not fix the class name.
  const std::string class_name = run("print(stdout.class.object_name)");
  EXPECT_EQ(run("try { stdout.tell } catch (e) { println(e.class); print(e.message) }"),
            "<UnsupportedError>\n" + message_text("MRE1015", {{"object", make_string(class_name + "::tell")}}));
}

}  // namespace
}  // namespace moss
