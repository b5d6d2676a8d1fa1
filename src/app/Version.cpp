/*
 * Splits a numeric version code into its parts: 10400 gives major 1, minor 4 and letter 'a'.
 */
#include "app/Version.h"

namespace YMB::Start {

void DecodeVersion(Version& out, int code) {
  out.major = code / 10000;
  out.minor = (code / 100) % 100;
  const int letter = code % 100;
  if (letter >= 0 && letter <= 25) {
    out.letter[0] = static_cast<char>('a' + letter);
    out.letter[1] = '\0';
  }
}

}  // namespace YMB::Start
