// A private speech-dispatcher for one test: its own configuration folder,
// socket, pid file and home, our module as the only one, sound into a file.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tralmek::test {

class SpeechdServer {
public:
    // Starts the server with the module at `module`; running() tells whether
    // it came up (false where speech-dispatcher is not installed).
    SpeechdServer(const std::filesystem::path& module, const std::filesystem::path& resources) {
        char pattern[] = "/tmp/tralmek-speechd-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir_ = made != nullptr ? made : "/tmp";
        std::filesystem::create_directories(dir_ / "conf/modules");
        std::filesystem::create_directories(dir_ / "log");
        std::filesystem::create_directories(dir_ / "home");
        std::ofstream(dir_ / "asound.conf") << "pcm.!default {\n  type file\n  slave.pcm { type null }\n"
                                               "  file \"" << (dir_ / "out.raw").string() << "\"\n"
                                               "  format \"raw\"\n}\n";
        std::ofstream(dir_ / "conf/speechd.conf")
            << "LogLevel 5\nLogDir \"" << (dir_ / "log").string() << "\"\nAudioOutputMethod \"alsa\"\n"
            << "AddModule \"tralmek\" \"" << module.string() << "\" \"tralmek.conf\"\nDefaultModule tralmek\n";
        std::ofstream(dir_ / "conf/modules/tralmek.conf");

        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
        const auto home = (dir_ / "home").string();
        environment.push_back("ALSA_CONFIG_PATH=" + (dir_ / "asound.conf").string());
        environment.push_back("HOME=" + home);
        environment.push_back("XDG_CONFIG_HOME=" + home + "/config");
        environment.push_back("XDG_DATA_HOME=" + home + "/data");
        environment.push_back("TRALMEK_RESOURCES=" + resources.string());
        std::vector<std::string> arguments{"speech-dispatcher", "-s", "-t", "5",
                                           "-C", (dir_ / "conf").string(),
                                           "-S", socket().string(),
                                           "-P", (dir_ / "pid").string(),
                                           "-c", "unix_socket"};
        std::vector<char*> argv, envp;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&pid_, "speech-dispatcher", nullptr, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
            return;
        }
        // A busy machine can take many seconds to start it; one that ended
        // is not waited for.
        for (int i = 0; i < 600 && !std::filesystem::exists(socket()); ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~SpeechdServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    SpeechdServer(const SpeechdServer&) = delete;
    SpeechdServer& operator=(const SpeechdServer&) = delete;

    // How often the server has asked its output module for the voice list
    // (its log at level 5 shows each command sent to a module).
    int moduleVoiceListings() const {
        std::ifstream log(dir_ / "log/speech-dispatcher.log");
        int count = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find("Command sent to output module: |LIST VOICES") != std::string::npos) ++count;
        return count;
    }

    bool running() const { return pid_ > 0 && std::filesystem::exists(socket()); }
    std::filesystem::path socket() const { return dir_ / "sock"; }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
};

}  // namespace tralmek::test
