// Points ALSA's default device at a raw file for the whole test process, so
// sound tests run without a sound card. It must be set up before the first
// ALSA call of the process; ALSA reads its configuration once.
#pragma once

#include <cstdio>
#include <cstring>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tralmek::test {

class AlsaFileDevice {
public:
    AlsaFileDevice() {
        char pattern[] = "/tmp/tralmek-alsa-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir_ = made != nullptr ? made : "/tmp";
        output_ = dir_ / "out.raw";
        config_ = dir_ / "asound.conf";
        const auto& config = config_;
        std::ofstream(config) << "pcm.!default {\n"
                                 "  type file\n"
                                 "  slave.pcm { type null }\n"
                                 "  file \"" << output_.string() << "\"\n"
                                 "  format \"raw\"\n"
                                 "}\n";
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    }
    ~AlsaFileDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::filesystem::path& output() const { return output_; }
    // The configuration ALSA_CONFIG_PATH names, for a test that points it
    // elsewhere for a while.
    const std::filesystem::path& config() const { return config_; }
    const std::filesystem::path& dir() const { return dir_; }

    // The file's 32-bit float samples (what the player writes).
    std::vector<float> floatSamples() const {
        std::ifstream in(output_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path output_;
    std::filesystem::path config_;
};

}  // namespace tralmek::test
