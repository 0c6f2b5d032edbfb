// A defaults suite kept in one JSON file, safe across processes: writers
// serialise on an advisory lock and replace the file by rename; readers see
// either the old or the new file and re-read it when it changed. A file that
// exists but cannot be read is never replaced.
#include "tralmek/platform/defaults.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tralmek/platform/file_read.h"
#include "tralmek/platform/identity.h"
#include "tralmek/platform/log.h"
#include "tralmek/platform/storage.h"

namespace tralmek::platform {

struct JsonFileDefaults::Cache {
    // Identity of the file the values were read from; a rename gives a new
    // inode, an edit in place a new time or size, a change of its mode a new
    // status time.
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec mtime{};
    timespec ctime{};
    nlohmann::json values = nlohmann::json::object();
};

namespace {

const Logger& defaultsLog()
{
    static const Logger log(productIdentifier(), "Defaults");
    return log;
}

// What one read of the suite's file found.
struct Contents {
    enum class State {
        values,      // an object (also an empty or a missing file)
        damaged,     // read whole, but no JSON object: kept aside on the next write
        unreadable,  // exists but was not read (permissions, not a regular file,
                     // too large): never renamed or replaced
    };
    State state = State::values;
    nlohmann::json values = nlohmann::json::object();
    std::string reason;
    struct stat info {};
    bool exists = false;
};

Contents readContents(const std::filesystem::path& file)
{
    Contents contents;
    FileRead read = readRegularFile(file);
    contents.info = read.info;
    if (read.outcome == FileRead::Outcome::missing)
        return contents;
    contents.exists = true;
    // A file that could not be opened is still known by its attributes.
    if (read.outcome == FileRead::Outcome::failed && ::stat(file.c_str(), &contents.info) != 0)
        contents.info = {};
    if (read.outcome != FileRead::Outcome::read) {
        contents.state = Contents::State::unreadable;
        contents.reason = read.reason();
        return contents;
    }
    if (read.text.empty())
        return contents;
    auto value = nlohmann::json::parse(read.text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        contents.state = Contents::State::damaged;
        return contents;
    }
    contents.values = std::move(value);
    return contents;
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
    // A value whose write could not be made lives on for this run.
    if (const auto kept = kept_.find(key); kept != kept_.end())
        return *kept;
    struct stat st {};
    const bool exists = ::stat(file_.c_str(), &st) == 0;
    const bool unchanged = exists && cache_->known && st.st_dev == cache_->device &&
                           st.st_ino == cache_->inode && st.st_size == cache_->size &&
                           st.st_mtim.tv_sec == cache_->mtime.tv_sec &&
                           st.st_mtim.tv_nsec == cache_->mtime.tv_nsec &&
                           st.st_ctim.tv_sec == cache_->ctime.tv_sec &&
                           st.st_ctim.tv_nsec == cache_->ctime.tv_nsec;
    if (!unchanged) {
        auto fresh = std::make_shared<Cache>();
        Contents contents = readContents(file_);
        // A damaged or unreadable file reads as the defaults; a damaged one is
        // kept for the user until a write, an unreadable one for good.
        if (contents.state == Contents::State::values)
            fresh->values = std::move(contents.values);
        else if (contents.state == Contents::State::damaged)
            defaultsLog().fault("Settings file " + file_.string() + " is damaged; using the defaults");
        else
            defaultsLog().fault("Cannot read " + file_.string() + " (" + contents.reason +
                                "); using the defaults");
        if (contents.exists) {
            // Remembered also when damaged or unreadable, so the fault is
            // logged once per change of the file, not at every read.
            fresh->known = true;
            fresh->device = contents.info.st_dev;
            fresh->inode = contents.info.st_ino;
            fresh->size = contents.info.st_size;
            fresh->mtime = contents.info.st_mtim;
            fresh->ctime = contents.info.st_ctim;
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
    // Whatever becomes of the write, this run sees the new value.
    auto keep = [&](const std::string& why) {
        kept_[key] = value;
        defaultsLog().fault(why + "; \"" + key + "\" is kept for this session only");
        return false;
    };
    const auto dir = file_.parent_path();
    if (!createPrivateDirectories(dir))
        return keep("Cannot create " + dir.string() + ": " + std::strerror(errno));
    FileLock fileLock(file_.string() + ".lock");
    if (!fileLock.held())
        return keep("Cannot lock " + file_.string() + ": " + std::strerror(errno));
    Contents current = readContents(file_);
    if (current.state == Contents::State::unreadable) {
        // The user's file may hold every setting: never replace what was not read.
        return keep("Cannot read " + file_.string() + " (" + current.reason + ")");
    }
    if (current.state == Contents::State::damaged) {
        // Keep the damaged file for the user instead of overwriting it.
        const auto aside = file_.string() + ".damaged";
        if (::rename(file_.c_str(), aside.c_str()) != 0)
            return keep("Cannot keep the damaged " + file_.string() + " aside: " + std::strerror(errno));
        defaultsLog().fault("Damaged settings file kept as " + aside);
        current.values = nlohmann::json::object();
    }
    // Values kept in memory earlier in this run are written with this one.
    for (const auto& [k, v] : kept_.items())
        current.values[k] = v;
    current.values[key] = value;
    const std::string text = current.values.dump(2) + "\n";

    std::string tmp = (dir / ("." + file_.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return keep("Cannot write " + file_.string() + ": " + std::strerror(errno));
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!written || ::rename(tmp.c_str(), file_.c_str()) != 0) {
        const int err = written ? errno : saved;
        ::unlink(tmp.c_str());
        return keep("Cannot write " + file_.string() + ": " + std::strerror(err));
    }
    kept_ = nlohmann::json::object();
    // The next read sees the new file by its new identity.
    cache_ = std::make_shared<Cache>();
    return true;
}

}  // namespace tralmek::platform
