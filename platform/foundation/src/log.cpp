// Logging to syslog, or to standard error on request.
#include "tralmek/platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <syslog.h>

namespace tralmek::platform {
namespace {

class SystemLogSink final : public LogSink {
public:
    void write(const LogRecord& record) override
    {
        const char* level = record.level == LogLevel::fault ? "fault" : "info";
        // Read on every write, so changing the variable takes effect at once. Any non-empty value
        // other than "0" sends records to standard error.
        const char* choice = std::getenv("TRALMEK_LOG_STDERR");
        if (choice && *choice && std::strcmp(choice, "0") != 0) {
            std::fprintf(stderr, "%s [%s] %s: %s\n", record.subsystem.c_str(),
                         record.category.c_str(), level, record.message.c_str());
            return;
        }
        // The message is an argument, never the format.
        ::syslog(LOG_USER | (record.level == LogLevel::fault ? LOG_ERR : LOG_INFO), "%s [%s] %s",
                 record.subsystem.c_str(), record.category.c_str(), record.message.c_str());
    }
};

std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<LogSink>& sinkSlot()
{
    // Starts as the system sink. It never becomes null, because setLogSink replaces a null
    // argument with a new system sink.
    static std::shared_ptr<LogSink> sink = std::make_shared<SystemLogSink>();
    return sink;
}

void emit(LogRecord record)
{
    std::shared_ptr<LogSink> sink;
    {
        std::lock_guard lock(sinkMutex());
        // The sink is copied under the lock and written to outside it. A sink swapped out during a
        // write stays alive, and a slow sink does not block setLogSink.
        sink = sinkSlot();
    }
    sink->write(record);
}

}  // namespace

void RecordingLogSink::write(const LogRecord& record)
{
    // write may be called from any thread, since emit calls it outside sinkMutex.
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> RecordingLogSink::records() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so callers never see the vector change under them.
    return records_;
}

void RecordingLogSink::clear()
{
    std::lock_guard lock(mutex_);
    records_.clear();
}

std::shared_ptr<LogSink> setLogSink(std::shared_ptr<LogSink> sink)
{
    std::lock_guard lock(sinkMutex());
    auto previous = sinkSlot();
    // A null argument restores the system sink. The previous sink is returned so a caller can put
    // it back.
    sinkSlot() = sink ? std::move(sink) : std::make_shared<SystemLogSink>();
    return previous;
}

Logger::Logger(std::string subsystem, std::string category)
    : subsystem_(std::move(subsystem)), category_(std::move(category))
{
}

void Logger::info(const std::string& message) const
{
    emit({LogLevel::info, subsystem_, category_, message});
}

void Logger::fault(const std::string& message) const
{
    emit({LogLevel::fault, subsystem_, category_, message});
}

}  // namespace tralmek::platform
