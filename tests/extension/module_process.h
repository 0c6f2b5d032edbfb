// A running sd_tralmek driven as speech-dispatcher drives it: commands on its
// standard input, replies, events and audio read from its standard output.
// Used by the module's tests and its benchmark.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace tralmek_test {

class ModuleProcess {
public:
    // Starts the module with its configuration path and these extra
    // environment entries ("NAME=value"); its standard error goes to
    // `errorFile` when one is named.
    ModuleProcess(const std::string& program, const std::vector<std::string>& environment,
                  const std::string& errorFile = {}) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!errorFile.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> env = environment;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string config = "/dev/null";
        char* argv[] = {const_cast<char*>(program.c_str()), config.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }

    ~ModuleProcess() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            ssize_t n = write(in_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    // Reads until the output received since the last mark holds `what`;
    // false after the time-out or at the end of the output.
    bool waitFor(const std::string& what, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (output_.find(what, mark_) != std::string::npos) return true;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[65536];
            ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) return false;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // As waitFor, keeping none of what came before `what`, for a message whose
    // audio is too long to keep.
    bool skipTo(const std::string& what, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (waitFor(what, std::chrono::milliseconds(200))) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            // Keep enough of the end for `what` to be found across reads.
            const std::size_t keep = std::min(output_.size() - mark_, what.size());
            output_.erase(0, output_.size() - keep);
            mark_ = 0;
        }
    }

    // What came since the last mark; later waits look only past the new mark.
    std::string take() {
        std::string since = output_.substr(mark_);
        mark_ = output_.size();
        return since;
    }

    // Resident memory in kilobytes, from /proc: now, and the most so far.
    long residentKilobytes() const { return statusKilobytes("VmRSS:"); }
    long peakKilobytes() const { return statusKilobytes("VmHWM:"); }

private:
    long statusKilobytes(const std::string& field) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
        return -1;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string output_;
    std::size_t mark_ = 0;
};

}  // namespace tralmek_test
