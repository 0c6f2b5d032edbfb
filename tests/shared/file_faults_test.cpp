// The log of faulty dictionary files: a fault is logged once for the file as
// it is, and again whenever the file or the fault changes.
#include "tralmek/shared/file_faults.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/foundation/temp_dir.h"

using tralmek::shared::FileFaults;

namespace {

TEST(FileFaults, LoggedOncePerStateOfTheFileAndReason)
{
    TempDir dir;
    const auto file = dir.path / "user.json";
    const auto other = dir.path / "emoji.json";
    // The ofstream is a temporary, so the text is written and the file closed at the end of this
    // statement, before report() looks at the file.
    const auto write = [](const std::filesystem::path& p, const char* text) { std::ofstream(p) << text; };
    // Leaves the file as it is, so the step checks that an unchanged file with an unchanged reason
    // is not logged again.
    const auto keep = [](const std::filesystem::path&) {};

    struct Step {
        const char* what;
        std::filesystem::path file;
        std::function<void(const std::filesystem::path&)> change;
        const char* reason;
        bool logged;
    };
    // The steps run in order, and each one relies on the state the earlier ones left: "rewritten"
    // is logged only because the content changed, and "back, broken as at first" is logged because
    // the removal came in between. The second path is logged on its own, so the log is kept per
    // file.
    const std::vector<Step> steps = {
        {"a first fault", file, [&](const auto& p) { write(p, "{"); }, "not valid JSON", true},
        {"the same file again", file, keep, "not valid JSON", false},
        {"rewritten, still broken the same way", file, [&](const auto& p) { write(p, "{\"entries\":"); },
         "not valid JSON", true},
        {"that file again", file, keep, "not valid JSON", false},
        {"the same file refused for another reason", file, keep, "not a dictionary the engine can read", true},
        {"another file with the first reason", other, [&](const auto& p) { write(p, "{"); }, "not valid JSON",
         true},
        {"removed", file, [](const auto& p) { std::filesystem::remove(p); }, "No such file or directory", true},
        {"still gone", file, keep, "No such file or directory", false},
        {"back, broken as at first", file, [&](const auto& p) { write(p, "{"); }, "not valid JSON", true},
    };

    std::vector<std::string> lines;
    FileFaults faults([&lines](const std::string& line) { lines.push_back(line); });
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(step.file);
        // Cleared before each report, so only the lines from this step are compared.
        lines.clear();
        faults.report(step.file, step.reason);
        // A logged fault is exactly one line of the form "<path> cannot be used (<reason>);
        // speaking without it". An unlogged one leaves no line at all.
        const std::vector<std::string> expected =
            step.logged ? std::vector<std::string>{step.file.string() + " cannot be used (" + step.reason +
                                                   "); speaking without it"}
                        : std::vector<std::string>{};
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
