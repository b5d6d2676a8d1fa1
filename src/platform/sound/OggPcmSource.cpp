/*
 * Decodes an Ogg Vorbis file held in memory into interleaved 16-bit samples. Open hands vorbisfile
 * a set of callbacks over the byte vector, checks the stream and returns a source only if it is
 * playable. read and seek then share that one decoder and its position, so a read continues where
 * the last read or seek left off.
 */
#include "platform/sound/OggPcmSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace YMB {

// vorbisfile keeps this object's address for its callbacks, so it has to stay put on the heap;
// moving the unique_ptr does not move it.
struct OggPcmSource::Impl {
  std::vector<std::uint8_t> bytes;
  std::size_t cursor = 0;
  OggVorbis_File file{};
  bool opened = false;
  int channels = 0;
  int rate = 0;
  std::int64_t totalFrames = 0;

  ~Impl() {
    if (opened) ov_clear(&file);
  }

  // vorbisfile reads the memory image through these, as it would a FILE.
  static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
    auto& impl = *static_cast<Impl*>(self);
    if (size == 0) return 0;
    const std::size_t left = impl.bytes.size() - impl.cursor;
    // Only whole items are delivered: with 10 bytes left and a size of 4, two items are copied and
    // the cursor advances by 8. At the end this gives 0, which vorbisfile takes as end of file.
    const std::size_t items = std::min(count, left / size);
    std::memcpy(out, impl.bytes.data() + impl.cursor, items * size);
    impl.cursor += items * size;
    return items;
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto& impl = *static_cast<Impl*>(self);
    const auto size = static_cast<ogg_int64_t>(impl.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(impl.cursor);
    else if (whence == SEEK_END) base = size;
    else if (whence != SEEK_SET) return -1;
    // Comparing against the room on either side avoids overflow in base + offset. With 100 bytes
    // and the cursor at 40, offsets from -40 to 60 are accepted; a refused seek leaves the cursor
    // alone.
    if (offset > size - base || offset < -base) return -1;
    impl.cursor = static_cast<std::size_t>(base + offset);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<Impl*>(self)->cursor); }
};

std::unique_ptr<OggPcmSource> OggPcmSource::Open(std::vector<std::uint8_t> bytes, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  // There is no close callback because the bytes belong to Impl and go with it.
  const ov_callbacks callbacks{&Impl::Read, &Impl::Seek, nullptr, &Impl::Tell};
  if (ov_open_callbacks(impl.get(), &impl->file, nullptr, 0, callbacks) != 0) {
    error = "not an Ogg Vorbis stream";
    return nullptr;
  }
  // Set before the checks below, so that their early returns still release the decoder through the
  // destructor.
  impl->opened = true;
  const vorbis_info* info = ov_info(&impl->file, -1);
  const ogg_int64_t total = ov_pcm_total(&impl->file, -1);
  if (info == nullptr || total < 0) {
    error = "damaged Ogg Vorbis stream";
    return nullptr;
  }
  if (info->channels < 1 || info->channels > 2 || info->rate < 1 || info->rate > 384000) {
    error = "unsupported channel count or sample rate";
    return nullptr;
  }
  impl->channels = info->channels;
  impl->rate = static_cast<int>(info->rate);
  impl->totalFrames = total;
  return std::unique_ptr<OggPcmSource>(new OggPcmSource(std::move(impl)));
}

OggPcmSource::OggPcmSource(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
OggPcmSource::~OggPcmSource() = default;

int OggPcmSource::channels() const { return impl_->channels; }
int OggPcmSource::rate() const { return impl_->rate; }
std::int64_t OggPcmSource::totalFrames() const { return impl_->totalFrames; }

long OggPcmSource::read(std::int16_t* out, long frames) {
  // A frame is one sample for each channel, so 2 bytes in mono and 4 in stereo. The result is in
  // frames: less than asked at the end of the stream, 0 once nothing is left, -1 on an error.
  const long frameBytes = 2L * impl_->channels;
  long done = 0;
  while (done < frames) {
    int link = 0;
    // ov_read may return far less than requested, hence the loop. The 1 << 20 cap keeps the size
    // within an int and is a whole number of frames in mono and stereo alike. After 100 stereo
    // frames, writing resumes at sample 200.
    const long got = ov_read(&impl_->file, reinterpret_cast<char*>(out + done * impl_->channels),
                             static_cast<int>(std::min<long>((frames - done) * frameBytes, 1 << 20)),
                             0 /* little-endian */, 2, 1, &link);
    if (got == OV_HOLE) continue;  // a gap in the stream: skip it, as players do
    if (got < 0) return -1;
    if (got == 0) break;
    // A chained stream whose later link changes the layout cannot go on in one buffer.
    const vorbis_info* info = ov_info(&impl_->file, link);
    if (info == nullptr || info->channels != impl_->channels) return -1;
    done += got / frameBytes;
  }
  return done;
}

// The position is in frames from the start, whatever the channel count; false means vorbisfile
// refused it.
bool OggPcmSource::seek(std::int64_t frame) { return ov_pcm_seek(&impl_->file, frame) == 0; }

}  // namespace YMB
