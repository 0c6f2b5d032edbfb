/*
 * Maps byte sequences, mostly emoji, to spoken text and rewrites text by replacing them. Entries
 * come from a JSON "entries" array or from add_entry. Each key is stored as given and, when it
 * holds variation selectors, also without them. A first-byte table per dictionary lets replacement
 * skip positions where no key can start. replace_emojis merges these tables over several
 * dictionaries, scans left to right trying the longest window first, bounds the output's growth
 * and then collapses spaces; Impl is created lazily, so readers test impl_ before use.
 */
#include "text/emoji_dictionary.h"

#include <array>
#include <functional>
#include <unordered_map>

#include "text/dictionary_io.h"
#include "text/growth_limit.h"
#include "text/json_fields.h"
#include "text/utf8.h"

namespace tralmek {

namespace {

// Longest window, in bytes, tried at each position; a longer key is stored and found by find, but
// replace_emojis never matches it.
constexpr std::size_t kMaxWindow = 32;

// Lets the map be searched with a view of the text, without a copy per window.
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using EmojiMap = std::unordered_map<std::string, std::string, ViewHash, std::equal_to<>>;

// Matches the UTF-8 bytes EF B8 8E and EF B8 8F (U+FE0E, U+FE0F); all three must be present, so a
// selector cut off at the end stays as plain bytes.
bool is_selector_at(std::string_view s, std::size_t i) {
    return i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xEF &&
           static_cast<unsigned char>(s[i + 1]) == 0xB8 &&
           (static_cast<unsigned char>(s[i + 2]) == 0x8E || static_cast<unsigned char>(s[i + 2]) == 0x8F);
}

bool has_selector(std::string_view s) {
    for (std::size_t i = 0; i + 2 < s.size(); ++i)
        if (is_selector_at(s, i)) return true;
    return false;
}

// Clipped at the end of s so a truncated sequence never reads past it; unmatched text is copied a
// whole character at a time, so the next window starts on a character boundary.
std::size_t char_length(std::string_view s, std::size_t i) {
    return std::min(utf8_sequence_length(static_cast<unsigned char>(s[i])), s.size() - i);
}

}  // namespace

std::string strip_variation_selectors(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (is_selector_at(s, i)) {
            i += 3;
        } else {
            out.push_back(s[i++]);
        }
    }
    return out;
}

struct EmojiDictionary::Impl {
    EmojiMap entries;
    bool enabled = false;
    // Lead bytes of the keys: a window can only be found when its first byte
    // is one of them or begins a selector (which the lookup strips).
    std::array<bool, 256> lead{};

    // key must not be empty because key[0] is read; parse_json and add_entry skip empty keys
    // before calling. An existing key is overwritten.
    void set(const std::string& key, const std::string& text) {
        entries[key] = text;
        lead[static_cast<unsigned char>(key[0])] = true;
    }

    // Parses the "entries" array; false when there is none.
    bool parse_json(std::string_view text, bool clear_first);
};

bool EmojiDictionary::Impl::parse_json(std::string_view text, bool clear_first) {
    if (clear_first) {
        entries.clear();
        lead.fill(false);
    }
    // Only the first "entries" that stands as a key is used; the array is then walked by hand.
    const std::size_t key_end = find_json_key(text, "entries");
    if (key_end == std::string_view::npos) return false;
    std::size_t pos = text.find('[', key_end);
    if (pos == std::string_view::npos) return false;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') {
            ++pos;
            continue;
        }
        if (c == ']') break;
        if (c != '{') {
            ++pos;
            continue;
        }
        const std::size_t close = text.find('}', pos);
        if (close == std::string_view::npos) break;  // unclosed object: keep what was read
        const std::string_view object = text.substr(pos, close - pos + 1);
        pos = close + 1;
        // "emoji" is preferred over "grapheme" and "text" over "phoneme"; values are taken raw,
        // without unescaping, and an object lacking either side is skipped.
        std::string key = read_json_plain_string(object, "emoji");
        if (key.empty()) key = read_json_plain_string(object, "grapheme");
        std::string spoken = read_json_plain_string(object, "text");
        if (spoken.empty()) spoken = read_json_plain_string(object, "phoneme");
        if (key.empty() || spoken.empty()) continue;
        set(key, spoken);
        // A bare entry read later still overwrites this one through set.
        const std::string bare = strip_variation_selectors(key);
        // An explicit entry for the bare form is never overwritten this way.
        if (!bare.empty() && bare != key && entries.find(bare) == entries.end()) set(bare, spoken);
    }
    // When appending, this is true while earlier entries remain, even if this text added none.
    return !entries.empty();
}

EmojiDictionary::EmojiDictionary() : impl_(std::make_unique<Impl>()) {}
EmojiDictionary::~EmojiDictionary() = default;
EmojiDictionary::EmojiDictionary(EmojiDictionary&&) noexcept = default;
EmojiDictionary& EmojiDictionary::operator=(EmojiDictionary&&) noexcept = default;

bool EmojiDictionary::load_from_file(const std::string& path) {
    return load_dictionary_file(*this, &EmojiDictionary::load_from_memory, path);
}

bool EmojiDictionary::load_from_memory(const char* data, std::size_t length) {
    if (data == nullptr) return false;
    // A moved-from dictionary has a null impl_; the loaders recreate it.
    if (!impl_) impl_ = std::make_unique<Impl>();
    return impl_->parse_json(dictionary_text(data, length), true);
}

bool EmojiDictionary::append_from_file(const std::string& path) {
    return load_dictionary_file(*this, &EmojiDictionary::append_from_memory, path);
}

bool EmojiDictionary::append_from_memory(const char* data, std::size_t length) {
    if (data == nullptr) return false;
    if (!impl_) impl_ = std::make_unique<Impl>();
    return impl_->parse_json(dictionary_text(data, length), false);
}

// Exact match first; only a key that contains a selector gets a second lookup with the selectors
// stripped. A key made only of selectors strips to empty and gives null.
const std::string* EmojiDictionary::find(std::string_view key) const {
    if (!impl_ || impl_->entries.empty()) return nullptr;
    auto it = impl_->entries.find(key);
    if (it != impl_->entries.end()) return &it->second;
    if (!has_selector(key)) return nullptr;
    const std::string bare = strip_variation_selectors(key);
    if (bare.empty()) return nullptr;
    it = impl_->entries.find(bare);
    return it == impl_->entries.end() ? nullptr : &it->second;
}

// Unlike parse_json, this overwrites an existing entry for the bare form.
void EmojiDictionary::add_entry(const std::string& emoji, const std::string& text) {
    if (emoji.empty() || text.empty()) return;
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->set(emoji, text);
    const std::string bare = strip_variation_selectors(emoji);
    if (!bare.empty() && bare != emoji) impl_->set(bare, text);
}

void EmojiDictionary::clear() {
    if (!impl_) return;
    impl_->entries.clear();
    impl_->lead.fill(false);
}

std::size_t EmojiDictionary::size() const { return impl_ ? impl_->entries.size() : 0; }
bool EmojiDictionary::empty() const { return size() == 0; }

void EmojiDictionary::set_enabled(bool enabled) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->enabled = enabled;
}

bool EmojiDictionary::is_enabled() const { return impl_ && impl_->enabled; }

std::string EmojiDictionary::replace_emojis(const std::string& text) const {
    // Only this overload honours the enabled flag; the static one does not check it.
    if (!is_enabled() || empty()) return text;
    return replace_emojis(text, {this});
}

std::string EmojiDictionary::replace_emojis(const std::string& text,
                                            const std::vector<const EmojiDictionary*>& dictionaries) {
    std::vector<const EmojiDictionary*> kept;
    std::array<bool, 256> lead{};
    // A window starting with a selector can still match through find's stripping, so 0xEF is
    // always a candidate.
    lead[0xEF] = true;  // a leading selector is stripped by the lookup
    for (const EmojiDictionary* d : dictionaries) {
        if (d == nullptr || d->empty()) continue;
        kept.push_back(d);
        for (std::size_t b = 0; b < 256; ++b) lead[b] = lead[b] || d->impl_->lead[b];
    }
    if (kept.empty()) return text;

    std::string out;
    out.reserve(text.size() * 2);
    const std::string_view view(text);
    // A key of one common byte with a long text would otherwise multiply the
    // text by the entry; past the limit the rest is copied as it stands.
    const std::size_t max_size = text_growth_limit(text.size());
    std::size_t pos = 0;
    while (pos < view.size()) {
        const std::string* spoken = nullptr;
        std::size_t window = 0;
        if (lead[static_cast<unsigned char>(view[pos])]) {
            // For each length every kept dictionary is asked before the window shrinks. A longer
            // match in a later dictionary therefore beats a shorter one in an earlier dictionary.
            // With keys "ab" and "a", the text "ab" matches "ab".
            for (std::size_t len = std::min(kMaxWindow, view.size() - pos); len > 0 && !spoken; --len) {
                for (const EmojiDictionary* d : kept) {
                    spoken = d->find(view.substr(pos, len));
                    if (spoken) {
                        window = len;
                        break;
                    }
                }
            }
        }
        // out.size() > max_size is tested first so the subtraction cannot underflow; +2 counts the
        // surrounding spaces. Example: a 10-byte text gives a limit of 416, so with 400 bytes out
        // a 20-byte replacement (22 > 16) stops replacing and the rest is copied raw.
        if (spoken && (out.size() > max_size || spoken->size() + 2 > max_size - out.size())) {
            out.append(view.substr(pos));
            break;
        }
        if (spoken) {
            // The spaces keep the spoken text from fusing with neighbouring bytes; doubles are
            // removed by the pass below.
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
            out += *spoken;
            out.push_back(' ');
            pos += window;
        } else {
            const std::size_t n = char_length(view, pos);
            out.append(view.substr(pos, n));
            pos += n;
        }
    }

    // Trim and collapse spaces (only U+0020) over the whole text.
    std::string clean;
    clean.reserve(out.size());
    for (char c : out) {
        // Drops leading spaces and every space that follows another; tabs and newlines are kept.
        // Example: " a  b " becomes "a b" after the trailing trim.
        if (c == ' ' && (clean.empty() || clean.back() == ' ')) continue;
        clean.push_back(c);
    }
    while (!clean.empty() && clean.back() == ' ') clean.pop_back();
    return clean;
}

}  // namespace tralmek
