// Runs GoogleTest cases inside one offscreen QApplication.
#include <QApplication>

#include "tralmek/platform/localization.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A private runtime folder keeps Qt from warning about a missing one.
    const auto runtime = std::filesystem::temp_directory_path() / ("tralmek-qt-" + std::to_string(getuid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
    // The tests read the English texts whatever the machine's language.
    tralmek::platform::setPreferredLanguages(std::vector<std::string>{"en-US"});
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
