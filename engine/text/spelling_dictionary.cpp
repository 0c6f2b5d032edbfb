/*
 * Maps characters to the words spoken for them, held in a hash map behind a pointer. The load
 * functions clear the map and then parse, while the append functions parse into what is already
 * there. parse_entries reads each entry object and adds it through add_entry, which normalises the
 * key and replaces any earlier value. Lookups normalise the query the same way, so "a" and "A"
 * reach one entry, and spell_text looks up each UTF-8 character of a text in turn. A moved-from
 * object has a null impl_, which each method either checks or recreates.
 */
#include "text/spelling_dictionary.h"

#include <string_view>
#include <unordered_map>

#include "text/dictionary_io.h"
#include "text/json_fields.h"
#include "text/utf8.h"

namespace tralmek {

namespace {

// Length of the UTF-8 character at i when it lies wholly inside s, else 1.
std::size_t char_length(std::string_view s, std::size_t i) {
    const std::size_t n = utf8_sequence_length(static_cast<unsigned char>(s[i]));
    // A sequence cut off by the end of the text counts as one byte. For example, a lone 0xC4 as
    // the last byte gives 2, which is more than the 1 byte left, so the result is 1.
    return n <= s.size() - i ? n : 1;
}

}  // namespace

std::string normalize_spelling_key(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    for (std::size_t i = 0; i < key.size();) {
        const auto b = static_cast<unsigned char>(key[i]);
        if (b < 0x80) {
            out.push_back((b >= 'a' && b <= 'z') ? static_cast<char>(b - ('a' - 'A')) : key[i]);
            ++i;
            continue;
        }
        const std::size_t n = char_length(key, i);
        // Only two-byte sequences can be one of the five small letters.
        if (n == 2) {
            // č ć đ š ž to Č Ć Đ Š Ž; the capitals are one code point below.
            const auto second = static_cast<unsigned char>(key[i + 1]);
            const bool small = (b == 0xC4 && (second == 0x8D || second == 0x87 || second == 0x91)) ||
                               (b == 0xC5 && (second == 0xA1 || second == 0xBE));
            out.push_back(key[i]);
            // For example, č (C4 8D) becomes C4 8C, which is Č.
            out.push_back(small ? static_cast<char>(second - 1) : key[i + 1]);
        } else {
            // Every other sequence, and any byte that is not part of a whole sequence, is copied
            // unchanged.
            out.append(key, i, n);
        }
        i += n;
    }
    return out;
}

struct SpellingDictionary::Impl {
    std::unordered_map<std::string, std::string> entries;
};

SpellingDictionary::SpellingDictionary() : impl_(std::make_unique<Impl>()) {}
SpellingDictionary::~SpellingDictionary() = default;
SpellingDictionary::SpellingDictionary(SpellingDictionary&&) noexcept = default;
SpellingDictionary& SpellingDictionary::operator=(SpellingDictionary&&) noexcept = default;

bool SpellingDictionary::load_from_file(const std::string& path) {
    return load_dictionary_file(*this, &SpellingDictionary::load_from_memory, path);
}

bool SpellingDictionary::load_from_memory(const char* data, std::size_t length) {
    if (data == nullptr) return false;
    // Clearing first makes a load replace the contents, while an append adds to them.
    clear();
    return parse_entries(data, length);
}

bool SpellingDictionary::append_from_file(const std::string& path) {
    return load_dictionary_file(*this, &SpellingDictionary::append_from_memory, path);
}

bool SpellingDictionary::append_from_memory(const char* data, std::size_t length) {
    if (data == nullptr) return false;
    return parse_entries(data, length);
}

bool SpellingDictionary::parse_entries(const char* data, std::size_t length) {
    // Recreates the storage after a move has emptied impl_.
    if (!impl_) impl_ = std::make_unique<Impl>();
    if (data != nullptr) {
        for (const std::string& object : collect_entry_objects(dictionary_text(data, length))) {
            std::string key = read_json_string(object, "character");
            // "grapheme" and "phoneme" are read only when "character" or "pronunciation" gives an
            // empty string. An entry still missing either field is dropped by add_entry.
            if (key.empty()) key = read_json_string(object, "grapheme");
            std::string spoken = read_json_string(object, "pronunciation");
            if (spoken.empty()) spoken = read_json_string(object, "phoneme");
            add_entry(key, spoken);
        }
    }
    // True whenever any key is held, even when this data added none, as after an append to a
    // filled dictionary.
    return !impl_->entries.empty();
}

std::string SpellingDictionary::get_pronunciation(const std::string& character) const {
    const std::string* spoken = find(character);
    return spoken ? *spoken : character;
}

const std::string* SpellingDictionary::find(const std::string& key) const {
    // An empty key never matches, so get_pronunciation returns "" for "".
    if (key.empty() || !impl_) return nullptr;
    const auto it = impl_->entries.find(normalize_spelling_key(key));
    return it == impl_->entries.end() ? nullptr : &it->second;
}

std::string SpellingDictionary::spell_text(const std::string& text) const {
    // An empty dictionary returns the text as it is, with no spaces added between characters.
    if (text.empty() || empty()) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = char_length(text, i);
        // For example, "ab" with entries A and B gives their two spoken forms separated by one
        // space.
        if (i > 0) out.push_back(' ');
        out += get_pronunciation(text.substr(i, n));
        i += n;
    }
    return out;
}

void SpellingDictionary::add_entry(const std::string& character, const std::string& pronunciation) {
    if (character.empty() || pronunciation.empty()) return;
    if (!impl_) impl_ = std::make_unique<Impl>();
    // Normalising here and in find makes lookups ignore the case of the folded letters.
    impl_->entries[normalize_spelling_key(character)] = pronunciation;
}

void SpellingDictionary::clear() {
    if (impl_) impl_->entries.clear();
}

std::size_t SpellingDictionary::size() const { return impl_ ? impl_->entries.size() : 0; }
bool SpellingDictionary::empty() const { return size() == 0; }

}  // namespace tralmek
