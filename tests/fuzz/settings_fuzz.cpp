// The engine's own settings file and user dictionaries in the per-user
// configuration directory, as another program or a damaged disk could leave
// them, read through the configuration calls.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz_engine.h"

namespace fs = std::filesystem;

namespace {

const fs::path& config_home() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("tralmek_fuzz_config_" + std::to_string(::getpid()));
        fs::create_directories(d / "Tralmek");
        ::setenv("XDG_CONFIG_HOME", d.c_str(), 1);
        return d;
    }();
    return dir;
}

const char* const kFiles[] = {"settings.json", "user.json", "spelling.json", "emoji.json",
                              "accents.json"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const fs::path dir = config_home() / "Tralmek";
    for (const char* name : kFiles) {
        fs::remove(dir / name);
        if (in.ConsumeBool()) std::ofstream(dir / name, std::ios::binary) << in.ConsumeRandomLengthString(4096);
    }
    fuzz::FreshHandle fresh;
    tralmek_load_user_config(fresh.h);
    char path[64];
    (void)tralmek_get_config_directory(path, sizeof path);
    for (const char* name : kFiles) {
        (void)tralmek_user_dictionary_exists(name);
        (void)tralmek_get_user_dictionary_path(name, path, sizeof path);
    }
    fuzz::speak(fresh.h, "Dobar dan 12:30");
    return 0;
}
