/*
 * Starts aplay as a child process that reads WAV from a pipe, checking PATH first so a missing
 * program returns null before any pipe exists. Player owns the pipe's write end as a FILE and the
 * child's pid. finish closes that stream so aplay sees end of input, then reaps the child.
 * make_temp_wav creates a uniquely named empty .wav file under TMPDIR or /tmp.
 */
#include "playback.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

extern char** environ;

namespace tralmek_say {

namespace {

// Tries PATH entries in order and stops at the first executable match; "/usr/bin::/bin" tries
// /usr/bin/aplay, ./aplay, then /bin/aplay.
bool on_path(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    while (true) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);  // empty: the working directory
        const std::filesystem::path candidate =
            std::filesystem::path(dir.empty() ? std::string_view(".") : dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

std::unique_ptr<Player> Player::start() {
    if (!on_path("aplay")) return nullptr;
    int fds[2];
    // O_CLOEXEC keeps both ends out of the child except the dup2 copy on its stdin, which loses
    // the flag; a stray write end in the child would keep aplay from ever seeing end of input.
    if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        close(fds[0]);
        close(fds[1]);
        return nullptr;
    }
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // The player's own complaints (no device, busy device) stay quiet: the
    // caller reports the outcome in one line.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char prog[] = "aplay";
    char quiet[] = "-q";
    char from_stdin[] = "-";
    char* argv[] = {prog, quiet, from_stdin, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "aplay", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its read end on every path, so the child holds the only reader.
    close(fds[0]);
    std::FILE* input = spawned == 0 ? fdopen(fds[1], "wb") : nullptr;
    if (!input) {
        close(fds[1]);
        if (spawned == 0) {
            int status = 0;
            // Closing the write end first lets aplay reach end of input and exit; it is then
            // reaped, retrying on EINTR, so no zombie remains.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        return nullptr;
    }
    return std::unique_ptr<Player>(new Player(pid, input));
}

bool Player::finish() {
    const bool closed = std::fclose(input_) == 0;
    input_ = nullptr;
    int status = 0;
    // Retries only on interruption; any other waitpid error returns false without looking at an
    // exit status.
    while (waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    pid_ = -1;
    // Success needs a clean fclose, which flushes buffered audio, and a normal exit with status 0;
    // a player killed by a signal counts as failure.
    return closed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Player::~Player() {
    // finish nulls input_, so a player already finished is not waited for twice.
    if (input_) finish();
}

std::string make_temp_wav() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tralmek-say-XXXXXX.wav";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // The suffix length 4 keeps ".wav" in place while mkstemps replaces the XXXXXX; the descriptor
    // is closed, and the file stays for the caller.
    const int fd = mkstemps(buf.data(), 4);
    if (fd < 0) return {};
    close(fd);
    return std::string(buf.data());
}

}  // namespace tralmek_say
