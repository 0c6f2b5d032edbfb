// The files another process (or a damaged disk) could leave for the shared
// layer: the settings suite and the four dictionary files, read, loaded as a
// settings snapshot, written back and read again.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tralmek/platform/defaults.h"
#include "tralmek/shared/dictionary_store.h"
#include "tralmek/shared/settings.h"

namespace fs = std::filesystem;
using namespace tralmek;

namespace {

const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("tralmek_fuzz_stores_" + std::to_string(::getpid()));
        fs::create_directories(d / "Dictionaries");
        return d;
    }();
    return dir;
}

const shared::DictionaryType kTypes[] = {shared::DictionaryType::main, shared::DictionaryType::spelling,
                                         shared::DictionaryType::emoji, shared::DictionaryType::accents};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const fs::path suiteFile = folder() / "suite.json";
    std::ofstream(suiteFile, std::ios::binary | std::ios::trunc) << in.ConsumeRandomLengthString(4096);
    {
        platform::JsonFileDefaults suite(suiteFile);
        shared::SettingsSnapshot snapshot = shared::SettingsSnapshot::load(suite);
        snapshot.normalize();
        // A write must leave a suite that reads back.
        suite.setFloat(shared::settings_key::speed, snapshot.speed);
        if (suite.floatValue(shared::settings_key::speed) != snapshot.speed && snapshot.speed == snapshot.speed)
            __builtin_trap();
    }

    shared::DictionaryStore store(folder() / "Dictionaries");
    for (const auto type : kTypes) {
        fs::remove(store.fileURL(type));
        if (in.ConsumeBool())
            std::ofstream(store.fileURL(type), std::ios::binary) << in.ConsumeRandomLengthString(4096);
    }
    (void)store.state(true);
    for (const auto type : kTypes) {
        std::vector<shared::DictionaryEntry> rows;
        try {
            rows = store.entries(type);
        } catch (const std::exception&) {
            continue;  // a file that is not JSON is reported to the user, not read
        }
        // Rows read from a file always save and read back.
        store.save(rows, type);
        if (store.entries(type).size() != rows.size()) __builtin_trap();
    }
    return 0;
}
