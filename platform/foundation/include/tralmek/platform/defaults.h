// A defaults suite: a small persistent key-value store of settings, read and
// written one key at a time with typed conversions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tralmek::platform {

class DefaultsSuite {
public:
    virtual ~DefaultsSuite() = default;

    // The stored value, or nothing when the key is missing.
    virtual std::optional<nlohmann::json> object(const std::string& key) const = 0;
    // Stores one key; false when the value could not be made persistent
    // (the failure is logged).
    virtual bool setObject(const std::string& key, const nlohmann::json& value) = 0;

    bool hasObject(const std::string& key) const { return object(key).has_value(); }

    // A text, or a number as its decimal text; nothing for other kinds.
    std::optional<std::string> string(const std::string& key) const;
    // A number, a Boolean as 1 or 0, or the leading number of a text
    // ("nan" and "inf" included); 0 otherwise.
    float floatValue(const std::string& key) const;
    // As floatValue, truncated toward zero and saturated to the 64-bit
    // range; NaN gives 0.
    std::int64_t integer(const std::string& key) const;
    // A Boolean; a number other than 0; a text starting with y, Y, t, T or a
    // non-zero number. False otherwise, and for a missing key.
    bool boolean(const std::string& key) const;

    bool setString(const std::string& key, const std::string& value);
    // Non-finite values are kept as the texts "nan", "inf" and "-inf", which
    // floatValue reads back as the same value.
    bool setFloat(const std::string& key, float value);
    bool setInteger(const std::string& key, std::int64_t value);
    bool setBool(const std::string& key, bool value);
};

// Conversions shared by every suite (exposed for their tests).
float defaultsFloat(const nlohmann::json& value);
std::int64_t defaultsInteger(const nlohmann::json& value);
bool defaultsBool(const nlohmann::json& value);
std::optional<std::string> defaultsString(const nlohmann::json& value);

// In-memory suite for tests; counts writes per key.
class MemoryDefaults final : public DefaultsSuite {
public:
    std::optional<nlohmann::json> object(const std::string& key) const override;
    bool setObject(const std::string& key, const nlohmann::json& value) override;

    // Every write in order as (key, value).
    std::vector<std::pair<std::string, nlohmann::json>> writes() const;
    void clearWrites();

private:
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    std::vector<std::pair<std::string, nlohmann::json>> writes_;
};

// A suite kept in one JSON object file. Each write takes an advisory lock on
// a sibling ".lock" file, reads the current file, changes its one key and
// replaces the file by rename, so other processes never see half a file and
// concurrent writers of different keys lose nothing. Reads re-read the file
// whenever it changed on disk.
//
// A file that exists but cannot be read (permissions, a FIFO, a device, a
// folder, past the size bound) reads as empty and is never renamed or
// replaced: a write is then not made, the fault is logged and the value is
// kept in memory for the process's life. Only a file that was read whole and
// holds no JSON object is moved aside as "<file>.damaged" by the next write.
class JsonFileDefaults final : public DefaultsSuite {
public:
    explicit JsonFileDefaults(std::filesystem::path file);

    std::optional<nlohmann::json> object(const std::string& key) const override;
    bool setObject(const std::string& key, const nlohmann::json& value) override;

    const std::filesystem::path& file() const { return file_; }

private:
    struct Cache;
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<Cache> cache_;
    // Values whose write could not be made, by key.
    nlohmann::json kept_ = nlohmann::json::object();
};

}  // namespace tralmek::platform
