// Recorded voice data from outside: a packed phoneme-data image from memory
// (seeded with our own packed voices), and a folder of PHONEME_*.wav files
// cut from the same input. A voice that loads also speaks a short text.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz_engine.h"

namespace fs = std::filesystem;

namespace {

const char* const kUnitFiles[] = {"PHONEME_A.wav", "PHONEME_E.wav", "PHONEME_M.wav",
                                  "PHONEME_S.wav", "PHONEME_T.wav", "-.wav"};

const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("tralmek_fuzz_units_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void try_speaking(tralmek_handle* h) {
    if (tralmek_is_initialized(h)) fuzz::speak(h, "mama ima sat");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        fuzz::FreshHandle fresh;
        if (tralmek_init_from_memory(fresh.h, data, size, nullptr, 0) == TRALMEK_OK)
            try_speaking(fresh.h);
    }
    FuzzedDataProvider in(data, size);
    fs::remove_all(folder());
    fs::create_directories(folder());
    for (const char* name : kUnitFiles) {
        if (in.remaining_bytes() == 0) break;
        const std::string bytes = in.ConsumeRandomLengthString(8192);
        std::ofstream(folder() / name, std::ios::binary) << bytes;
    }
    fuzz::FreshHandle fresh;
    if (tralmek_init_from_directory(fresh.h, folder().c_str()) == TRALMEK_OK) try_speaking(fresh.h);
    return 0;
}
