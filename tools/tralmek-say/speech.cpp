#include "speech.h"

#include <utility>

#include "core/api_stream.h"
#include "core/handle.h"

namespace tralmek_say {

namespace {

constexpr std::size_t kReadSamples = 8192;
constexpr std::size_t kSpelledCharacters = 64;

// Length of the UTF-8 character that starts with `lead`, as the spelled call
// counts it (a stray byte is one character), so that pieces start where its
// characters do.
std::size_t character_length(unsigned char lead) {
    if ((lead & 0xE0u) == 0xC0u) return 2;
    if ((lead & 0xF0u) == 0xE0u) return 3;
    if ((lead & 0xF8u) == 0xF0u) return 4;
    return 1;
}

}  // namespace

Speech::Speech(tralmek_handle* handle, std::string text, bool spell)
    : handle_(handle), text_(std::move(text)), spell_(spell) {}

Speech::~Speech() {
    tralmek_stream_destroy(stream_);
    tralmek_free_buffer(spelled_);
}

bool Speech::start(std::string& error) {
    if (spell_) {
        // The first piece with audio; a text that gives none at all fails as
        // the whole text would.
        const std::int16_t* data = nullptr;
        if (next_spelled(data, pending_) || text_.empty()) return true;
        error = error_;
        return false;
    }
    // A failure later in the text is recorded on the handle: start clean.
    tralmek::api::set_last_error(handle_, "");
    stream_ = tralmek::api::stream_begin(handle_, std::move(text_));
    if (!stream_) {
        error = tralmek_get_error_message(handle_);
        return false;
    }
    sample_rate_ = stream_->format.sample_rate;
    buffer_.resize(kReadSamples);
    return true;
}

bool Speech::next(const std::int16_t*& data, std::size_t& count) {
    if (spell_) {
        if (pending_ != 0) {
            data = spelled_;
            count = pending_;
            pending_ = 0;
            return true;
        }
        return next_spelled(data, count);
    }
    const int32_t got = tralmek_stream_read(stream_, buffer_.data(), buffer_.size());
    if (got > 0) {
        data = buffer_.data();
        count = static_cast<std::size_t>(got);
        return true;
    }
    error_ = tralmek_get_error_message(handle_);
    return false;
}

bool Speech::next_spelled(const std::int16_t*& data, std::size_t& count) {
    while (spelled_at_ < text_.size()) {
        std::size_t end = spelled_at_;
        for (std::size_t n = 0; n < kSpelledCharacters && end < text_.size(); ++n)
            end += character_length(static_cast<unsigned char>(text_[end]));
        const std::string piece = text_.substr(spelled_at_, end - spelled_at_);
        spelled_at_ = end;
        tralmek_free_buffer(spelled_);
        spelled_ = nullptr;
        tralmek_audio_format format{};
        const int32_t got = tralmek_synthesize_spelled(handle_, piece.c_str(), &spelled_, &format);
        if (got > 0) {
            sample_rate_ = format.sample_rate;
            data = spelled_;
            count = static_cast<std::size_t>(got);
            return true;
        }
        // A piece that says nothing fails without a message and is skipped,
        // as its characters would be in the whole text; any other failure
        // ends the text.
        if (got < 0) {
            error_ = tralmek_get_error_message(handle_);
            if (!error_.empty()) return false;
        }
    }
    return false;
}

}  // namespace tralmek_say
