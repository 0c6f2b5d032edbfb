// Emoji dictionary: replaces emoji (and any other short byte sequences it
// holds) by spoken words. Keys are matched with and without the variation
// selectors U+FE0E and U+FE0F; nothing else is folded.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tralmek {

// s without the variation selectors U+FE0E and U+FE0F.
std::string strip_variation_selectors(std::string_view s);

class EmojiDictionary {
public:
    EmojiDictionary();
    ~EmojiDictionary();
    EmojiDictionary(EmojiDictionary&&) noexcept;
    EmojiDictionary& operator=(EmojiDictionary&&) noexcept;
    EmojiDictionary(const EmojiDictionary&) = delete;
    EmojiDictionary& operator=(const EmojiDictionary&) = delete;

    // False for a file that cannot be opened or a null pointer (contents
    // stay) and for a text without an "entries" array; otherwise whether the
    // dictionary then holds a key. Length 0 means a NUL-terminated text.
    bool load_from_file(const std::string& path);
    bool load_from_memory(const char* data, std::size_t length);
    bool append_from_file(const std::string& path);
    bool append_from_memory(const char* data, std::size_t length);

    // The spoken text of key, or of key without selectors; null when neither.
    const std::string* find(std::string_view key) const;
    // Ignored when either is empty; the bare form gets the same text.
    void add_entry(const std::string& emoji, const std::string& text);
    void clear();  // keeps the enabled flag
    std::size_t size() const;
    bool empty() const;

    void set_enabled(bool enabled);
    bool is_enabled() const;

    // With this dictionary alone when it is enabled and not empty.
    std::string replace_emojis(const std::string& text) const;
    // Longest window first (32 bytes down to 1), the first dictionary of the
    // list that has it wins; spoken texts stand between single spaces, and
    // spaces are trimmed and collapsed over the whole text. A replacement that
    // would take the text past text_growth_limit of its size ends the
    // replacing: the rest of the text is kept as it stands.
    static std::string replace_emojis(const std::string& text,
                                      const std::vector<const EmojiDictionary*>& dictionaries);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tralmek
