/*
 * Supplies the scanner with characters decoded from a byte stream, using each first byte to tell
 * how many more to read.
 */
#include "script/runtime/peg/PegStreamScanner.h"

#include "script/runtime/Environment.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/String.h"

namespace moss::peg {

int StreamScanner::read_into(AnyRef* place, int max) {
  Stream* stream = as_stream(stream_);
  int count = 0;
  while (stream && count < max) {
    char bytes[8] = {};
    if (stream->read(bytes, 1) != 1) break;
    int n = char_length(static_cast<std::uint8_t>(bytes[0]));
    // An odd length is taken as one byte, which also keeps the next read inside the buffer.
    if (n < 1 || n > 4) n = 1;
    const int got = n > 1 ? stream->read(bytes + 1, n - 1) : 0;
    // A character cut off by the stream's end keeps the bytes that arrived.
    place[count++] = make_string(bytes, 1 + (got > 0 ? got : 0));
  }
  return count;
}

void StreamScanner::visit(int delta) const {
  Scanner::visit(delta);
  stream_.visit(delta);
}

}  // namespace moss::peg
