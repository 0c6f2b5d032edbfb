// Helpers shared by the recorded-voice tests: temporary folders, byte images
// and synthetic recordings.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

namespace tralmek::test {

// A fresh folder under the system temporary directory, removed afterwards.
class TempDir {
public:
    // The folder name joins the process id with a counter shared by every TempDir in the process,
    // so parallel test processes and several live TempDirs never collide. For example, the third
    // TempDir made in process 4321 is tralmek_voice_4321_2. Anything left at that path from an
    // earlier run is removed first.
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("tralmek_voice_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload of remove_all is used so that a failed cleanup cannot throw out
        // of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted because both copies would remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string(); }
    // Only joins the name onto the folder path; no file is created.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Truncating lets tests rewrite one path in a loop without leftover bytes from a longer
    // earlier image. Write errors are not reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes little-endian, low byte first, with no bounds check: at + 1 must already be inside b. For
// example, 0x1234 becomes 0x34 then 0x12.
inline void put_u16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void put_u32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

inline void append_u16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    // Grows the buffer first and then fills the new tail, so the value lands at the end.
    b.resize(b.size() + 2);
    put_u16(b, b.size() - 2, v);
}

inline void append_u32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.resize(b.size() + 4);
    put_u32(b, b.size() - 4, v);
}

inline void append_tag(std::vector<std::uint8_t>& b, const char* tag) {
    // Copies exactly four characters and no terminator, so tag must have at least four.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A steady vowel-like tone: harmonics of f0 with falling amplitudes, so that
// each period has one clear low-frequency peak.
inline std::vector<std::int16_t> vowel(double f0, std::uint32_t rate, std::size_t n,
                                       double amplitude = 8000.0) {
    std::vector<std::int16_t> out(n);
    for (std::size_t k = 0; k < n; ++k) {
        double v = 0.0;
        // Adds each harmonic below 3000 Hz with amplitude 1/h; for f0 = 200 that is h = 1 to 14.
        // If f0 is 3000 or more, no harmonic qualifies and the output is silent.
        for (int h = 1; h * f0 < 3000.0; ++h) {
            v += std::sin(2.0 * std::numbers::pi * h * f0 * static_cast<double>(k) / rate) / h;
        }
        out[k] = static_cast<std::int16_t>(std::lround(amplitude * v / 2.0));
    }
    return out;
}

// Deterministic white noise in -amplitude ... amplitude.
inline std::vector<std::int16_t> noise(std::size_t n, double amplitude, std::uint32_t seed = 1) {
    std::vector<std::int16_t> out(n);
    std::uint32_t s = seed;
    for (std::size_t k = 0; k < n; ++k) {
        // A linear congruential step whose wraparound is modulo 2^32, so one seed always gives the
        // same sequence.
        s = s * 1664525u + 1013904223u;
        // Keeps the top 24 bits and maps them onto -1 up to just under 1.
        const double u = (s >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        out[k] = static_cast<std::int16_t>(std::lround(amplitude * u));
    }
    return out;
}

}  // namespace tralmek::test
