// Tests of files a user may not read. Root reads files of mode 000, so when
// the tests run as root the current test runs again in a child process as
// the unprivileged user "nobody" (through setpriv), whose result is the
// test's result.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tralmek_test {

enum class Privilege {
    unprivileged,  // this process cannot read others' (or its own) mode-000 files: do the test here
    rootOnly,      // root, and no way to drop privileges: do what needs no unreadable file
    childRan,      // root: the child did the test and its result is recorded
};

inline Privilege runUnprivileged()
{
    if (::geteuid() != 0 || std::getenv("TRALMEK_TEST_AS_NOBODY"))
        return ::geteuid() != 0 ? Privilege::unprivileged : Privilege::rootOnly;
    const std::string drop = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    if (std::system((drop + " true >/dev/null 2>&1").c_str()) != 0)
        return Privilege::rootOnly;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return Privilege::rootOnly;
    const std::string command = "TRALMEK_TEST_AS_NOBODY=1 TMPDIR=/tmp " + drop + " '" +
                                std::string(self, static_cast<std::size_t>(n)) + "' --gtest_filter='" +
                                test->test_suite_name() + "." + test->name() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "as nobody: " << command;
    return Privilege::childRan;
}

// Files that exist but cannot be read whole: a FIFO, an endless device
// behind a symlink, a folder, and a file holding `contents` that the user may
// not read (skip that one under Privilege::rootOnly: root reads it).
struct UnreadableFile {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
};

inline std::vector<UnreadableFile> filesNotReadWhole(const std::string& contents)
{
    return {
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"symlink to /dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"unreadable",
         [contents](const auto& p) {
             std::ofstream(p) << contents;
             ::chmod(p.c_str(), 0);
         }},
    };
}

}  // namespace tralmek_test
