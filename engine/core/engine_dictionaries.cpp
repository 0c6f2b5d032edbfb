// The engine object's pronunciation, spelling and emoji dictionaries.
#include "core/tts_engine.h"
#include "core/tts_engine_impl.h"

namespace tralmek {

namespace {

// emoji.json gives emoji_sl.json; a path whose last '.' belongs to a folder
// name, or that has none, gets "_sl" appended.
std::string slovenian_sibling_path(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // A '/' or '\\' after the last dot means the dot sits in a folder name, so "a.b/emoji" becomes
    // "a.b/emoji_sl"; otherwise the suffix goes in front of the extension.
    if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos)
        return path + "_sl";
    return path.substr(0, dot) + "_sl" + path.substr(dot);
}

}  // namespace

bool TTSEngine::load_dictionary(const std::string& path) {
    // Short-circuit evaluation means the file is never read when claim() returns false; the same
    // claim() guard opens every method here, so a refused claim changes no dictionary.
    return claim() && impl_->dictionary.load_from_file(path);
}

bool TTSEngine::load_dictionary_from_memory(const char* data, std::size_t length) {
    return claim() && impl_->dictionary.load_from_memory(data, length);
}

bool TTSEngine::append_dictionary(const std::string& path) {
    return claim() && impl_->dictionary.append_from_file(path);
}

void TTSEngine::add_pronunciation(const std::string& grapheme, const std::string& phoneme,
                                  bool case_sensitive, bool whole_word) {
    // The arguments fill DictionaryEntry in its field order: grapheme, phoneme, case_sensitive,
    // whole_word.
    if (claim()) impl_->dictionary.add_entry(DictionaryEntry{grapheme, phoneme, case_sensitive, whole_word});
}

void TTSEngine::clear_dictionary() {
    if (claim()) impl_->dictionary.clear();
}

bool TTSEngine::load_spelling_dictionary(const std::string& path) {
    if (!claim()) return false;
    // User spelling entries are dropped before the base load and stay dropped even when the load
    // fails, so they must be added again afterwards.
    impl_->user_spelling_dictionary.clear();
    return impl_->spelling_dictionary.load_from_file(path);
}

bool TTSEngine::load_spelling_dictionary_from_memory(const char* data, std::size_t length) {
    if (!claim()) return false;
    impl_->user_spelling_dictionary.clear();
    return impl_->spelling_dictionary.load_from_memory(data, length);
}

bool TTSEngine::append_spelling_dictionary(const std::string& path) {
    // Appends go to the user dictionary, which spell_character consults before the base spelling
    // dictionary, so appended entries win over loaded ones.
    return claim() && impl_->user_spelling_dictionary.append_from_file(path);
}

void TTSEngine::add_spelling_entry(const std::string& character, const std::string& pronunciation) {
    if (claim()) impl_->user_spelling_dictionary.add_entry(character, pronunciation);
}

void TTSEngine::clear_spelling_dictionary() {
    if (!claim()) return;
    impl_->spelling_dictionary.clear();
    impl_->user_spelling_dictionary.clear();
}

bool TTSEngine::load_emoji_dictionary(const std::string& path) {
    if (!claim()) return false;
    // Per-language and user emoji entries are cleared before the base load, whatever its outcome.
    impl_->language_emoji_dictionaries.clear();
    impl_->user_emoji_dictionary.clear();
    // The Slovenian sibling is tried even when this load failed, and its result does not change
    // the value returned.
    const bool loaded = impl_->emoji_dictionary.load_from_file(path);
    // A missing sibling just leaves Slovenian without a dictionary of its own.
    load_language_emoji_dictionary(VoiceLanguage::Slovenian, slovenian_sibling_path(path));
    return loaded;
}

bool TTSEngine::load_emoji_dictionary_from_memory(const char* data, std::size_t length) {
    if (!claim()) return false;
    impl_->language_emoji_dictionaries.clear();
    impl_->user_emoji_dictionary.clear();
    // No sibling is looked for here, so a Slovenian dictionary from memory needs its own call.
    return impl_->emoji_dictionary.load_from_memory(data, length);
}

bool TTSEngine::load_language_emoji_dictionary(VoiceLanguage lang, const std::string& path) {
    if (!claim()) return false;
    EmojiDictionary dict;
    // Loading into a local first means a failed load leaves the language's existing dictionary in
    // place, while a successful one replaces it.
    if (!dict.load_from_file(path)) return false;
    impl_->language_emoji_dictionaries.insert_or_assign(lang, std::move(dict));
    return true;
}

bool TTSEngine::load_language_emoji_dictionary_from_memory(VoiceLanguage lang, const char* data,
                                                           std::size_t length) {
    if (!claim()) return false;
    EmojiDictionary dict;
    if (!dict.load_from_memory(data, length)) return false;
    impl_->language_emoji_dictionaries.insert_or_assign(lang, std::move(dict));
    return true;
}

bool TTSEngine::append_emoji_dictionary(const std::string& path) {
    return claim() && impl_->user_emoji_dictionary.append_from_file(path);
}

void TTSEngine::add_emoji_entry(const std::string& emoji, const std::string& text) {
    if (claim()) impl_->user_emoji_dictionary.add_entry(emoji, text);
}

void TTSEngine::clear_emoji_dictionary() {
    if (!claim()) return;
    // The base, per-language and user emoji dictionaries are all emptied.
    impl_->emoji_dictionary.clear();
    impl_->language_emoji_dictionaries.clear();
    impl_->user_emoji_dictionary.clear();
}

}  // namespace tralmek
