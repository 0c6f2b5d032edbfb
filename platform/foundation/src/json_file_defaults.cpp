// A defaults suite kept in one JSON file, safe across processes: writers
// serialise on an advisory lock and replace the file by rename; readers see
// either the old or the new file and re-read it when it changed.
#include "tralmek/platform/defaults.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tralmek/platform/identity.h"
#include "tralmek/platform/log.h"
#include "tralmek/platform/storage.h"

namespace tralmek::platform {

struct JsonFileDefaults::Cache {
    // Identity of the file the values were read from; a rename gives a new
    // inode, an edit in place a new time or size.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec mtime{};
    nlohmann::json values = nlohmann::json::object();
};

namespace {

const Logger& defaultsLog()
{
    static const Logger log(productIdentifier(), "Defaults");
    return log;
}


// The file's object, or an empty object when it is missing; nothing when it
// exists but is not a JSON object (or cannot be read).
std::optional<nlohmann::json> readObject(const std::filesystem::path& file, struct stat* st)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (st)
            *st = {};
        if (errno == ENOENT)
            return nlohmann::json::object();
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0) {
        char buffer[8192];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (st)
        *st = info;
    if (text.empty())
        return nlohmann::json::object();
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return std::nullopt;
    return value;
}

class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock()
    {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

JsonFileDefaults::JsonFileDefaults(std::filesystem::path file)
    : file_(std::move(file)), cache_(std::make_shared<Cache>())
{
}

std::optional<nlohmann::json> JsonFileDefaults::object(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    struct stat st {};
    const bool exists = ::stat(file_.c_str(), &st) == 0;
    const bool unchanged = exists && cache_->size >= 0 && st.st_dev == cache_->device &&
                           st.st_ino == cache_->inode && st.st_size == cache_->size &&
                           st.st_mtim.tv_sec == cache_->mtime.tv_sec &&
                           st.st_mtim.tv_nsec == cache_->mtime.tv_nsec;
    if (!unchanged) {
        auto fresh = std::make_shared<Cache>();
        struct stat read {};
        auto values = readObject(file_, &read);
        // A damaged file reads as empty; it is kept for the user until a write.
        fresh->values = values ? std::move(*values) : nlohmann::json::object();
        if (exists && values) {
            fresh->device = read.st_dev;
            fresh->inode = read.st_ino;
            fresh->size = read.st_size;
            fresh->mtime = read.st_mtim;
        }
        cache_ = std::move(fresh);
    }
    const auto it = cache_->values.find(key);
    if (it == cache_->values.end())
        return std::nullopt;
    return *it;
}

bool JsonFileDefaults::setObject(const std::string& key, const nlohmann::json& value)
{
    std::lock_guard lock(mutex_);
    const auto dir = file_.parent_path();
    if (!createPrivateDirectories(dir)) {
        defaultsLog().fault("Cannot create " + dir.string() + ": " + std::strerror(errno));
        return false;
    }
    FileLock fileLock(file_.string() + ".lock");
    if (!fileLock.held()) {
        defaultsLog().fault("Cannot lock " + file_.string() + ": " + std::strerror(errno));
        return false;
    }
    auto current = readObject(file_, nullptr);
    if (!current) {
        // Keep the damaged file for the user instead of overwriting it.
        const auto aside = file_.string() + ".damaged";
        if (::rename(file_.c_str(), aside.c_str()) != 0) {
            defaultsLog().fault("Cannot read " + file_.string() + ": " + std::strerror(errno));
            return false;
        }
        defaultsLog().fault("Damaged settings file kept as " + aside);
        current = nlohmann::json::object();
    }
    (*current)[key] = value;
    const std::string text = current->dump(2) + "\n";

    std::string tmp = (dir / ("." + file_.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        defaultsLog().fault("Cannot write " + file_.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!written || ::rename(tmp.c_str(), file_.c_str()) != 0) {
        const int err = written ? errno : saved;
        ::unlink(tmp.c_str());
        defaultsLog().fault("Cannot write " + file_.string() + ": " + std::strerror(err));
        return false;
    }
    // The next read sees the new file by its new identity.
    cache_ = std::make_shared<Cache>();
    return true;
}

}  // namespace tralmek::platform
