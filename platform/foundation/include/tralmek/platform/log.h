// Logging with fault and info levels under a subsystem and a category. Goes
// to syslog, or to standard error when TRALMEK_LOG_STDERR is set to a
// non-empty value other than "0".
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tralmek::platform {

enum class LogLevel { info, fault };

struct LogRecord {
    LogLevel level;
    std::string subsystem;
    std::string category;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

// Test double: keeps every record.
class RecordingLogSink final : public LogSink {
public:
    void write(const LogRecord& record) override;
    std::vector<LogRecord> records() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

// Replaces the process's sink (null restores the system one); returns the
// previous sink.
std::shared_ptr<LogSink> setLogSink(std::shared_ptr<LogSink> sink);

class Logger {
public:
    Logger(std::string subsystem, std::string category);
    void info(const std::string& message) const;
    void fault(const std::string& message) const;

private:
    std::string subsystem_;
    std::string category_;
};

}  // namespace tralmek::platform
