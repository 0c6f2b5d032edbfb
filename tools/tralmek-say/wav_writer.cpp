/*
 * Writes 16-bit PCM WAV as a stream. The constructor writes the header from encode_wav with no
 * samples and overwrites its RIFF and data sizes with 0xFFFFFFFF. It records the header's offset
 * only for a regular file opened without O_APPEND. write appends little-endian samples and counts
 * their bytes until a write fails or the size cap is reached. finish rewrites both size fields at
 * the recorded offset and seeks back to the end.
 */
#include "wav_writer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "synth/wav_io.h"

namespace tralmek_say {

namespace {

constexpr std::uint32_t kStreamSize = 0xFFFFFFFFu;
// 36 plus the data size must fit in 32 bits, so 0xFFFFFFDB data bytes give a RIFF size of exactly
// 0xFFFFFFFF.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFu - 36u;  // RIFF size counts from "WAVE"
constexpr long kRiffSizeAt = 4;
constexpr long kDataSizeAt = 40;

// Stores v lowest byte first, as WAV fields are little-endian.
void put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The header can be fixed at the end only in a regular file opened without
// O_APPEND (which would add the sizes at the end instead).
long fixable_header_offset(std::FILE* out) {
    const int fd = fileno(out);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_APPEND) != 0) return -1;
    // The header starts at the current position, which may be past existing content; an ftell
    // failure returns -1 and so also marks the header as not fixable.
    return std::ftell(out);
}

bool write_at(std::FILE* out, long offset, std::uint32_t value) {
    unsigned char bytes[4];
    put32(bytes, value);
    return std::fseek(out, offset, SEEK_SET) == 0 && std::fwrite(bytes, 1, 4, out) == 4;
}

}  // namespace

WavWriter::WavWriter(std::FILE* out, std::uint32_t sample_rate)
    : out_(out), header_at_(fixable_header_offset(out)) {
    std::vector<std::uint8_t> header = tralmek::encode_wav({}, sample_rate);
    put32(header.data() + kRiffSizeAt, kStreamSize);
    put32(header.data() + kDataSizeAt, kStreamSize);
    ok_ = std::fwrite(header.data(), 1, header.size(), out_) == header.size();
}

bool WavWriter::write(const std::int16_t* samples, std::size_t count) {
    if (!ok_) return false;
    // Comparing against the remaining room in samples avoids overflow in count * 2; with 3 bytes
    // left, one sample fits and two do not. The failure is sticky.
    if (count > (kMaxDataBytes - data_bytes_) / 2) {
        too_long_ = true;
        ok_ = false;
        return false;
    }
    // On a little-endian host the samples' memory layout already matches the file. Otherwise they
    // are converted in chunks of 4096 samples.
    if constexpr (std::endian::native == std::endian::little) {
        ok_ = std::fwrite(samples, sizeof *samples, count, out_) == count;
    } else {
        std::array<unsigned char, 8192> bytes;
        for (std::size_t done = 0; ok_ && done < count;) {
            const std::size_t n = std::min(count - done, bytes.size() / 2);
            for (std::size_t i = 0; i < n; ++i) {
                const auto v = static_cast<std::uint16_t>(samples[done + i]);
                bytes[2 * i] = static_cast<unsigned char>(v & 0xFF);
                bytes[2 * i + 1] = static_cast<unsigned char>(v >> 8);
            }
            ok_ = std::fwrite(bytes.data(), 1, 2 * n, out_) == 2 * n;
            done += n;
        }
    }
    // Bytes are counted only after the whole block was written.
    if (ok_) data_bytes_ += 2 * static_cast<std::uint64_t>(count);
    return ok_;
}

bool WavWriter::finish() {
    if (!ok_ || std::fflush(out_) != 0) return false;
    // A pipe or an append-mode file keeps the endless-stream sizes, already flushed.
    if (header_at_ < 0) return true;
    // The cast cannot truncate, because write keeps data_bytes_ at or below kMaxDataBytes.
    const auto data = static_cast<std::uint32_t>(data_bytes_);
    const long end = std::ftell(out_);
    // Seeking back to the end after patching lets the owner go on writing after the audio.
    return end >= 0 && write_at(out_, header_at_ + kRiffSizeAt, 36u + data) &&
           write_at(out_, header_at_ + kDataSizeAt, data) && std::fseek(out_, end, SEEK_SET) == 0 &&
           std::fflush(out_) == 0;
}

}  // namespace tralmek_say
