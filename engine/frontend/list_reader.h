// Reads word lists in the notation of accent_entry.h into the tables of a
// lexicon: the built-in lists when the build packs them, and the entries a
// caller adds to a front end.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/types.h"
#include "frontend/accent_entry.h"
#include "frontend/lexicon_table.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {

// The tables of one language's built-in words.
struct LexiconTables {
    LexiconTable words;
    LexiconTable stems;
    LexiconTable proper_names;
    LexiconTable common_word_names;  // their accents mean nothing
};

// Fills every table of the built-in lists of a language in their load order:
// common words, the language's words, common places, the language's places,
// common persons, the language's persons; a later entry replaces an earlier
// one. Serbian and Bosnian have lists of their own; every other value reads
// Croatian.
void read_builtin_lists(VoiceLanguage language, LexiconTables& tables);

// Reads lists into the tables it is given when the first form is stored. Its
// buffers are kept from entry to entry, so that a form costs no more than the
// table entry it makes.
class ListReader {
public:
    explicit ListReader(std::function<LexiconTables&()> lexicon) : get_(std::move(lexicon)) {}

    void words(const char* const* entries, std::size_t count) {
        each_form(entries, count, false, [this](const std::u32string& form) { word(form); });
    }
    void names(const char* const* entries, std::size_t count) {
        each_form(entries, count, true, [this](const std::u32string& form) { name(form); });
    }

    // One form, already cut at its bars.
    void word(const std::u32string& form) {
        if (!parse_accent_entry(form, letters_, accent_, stem_)) return;
        LexiconTable& table = stem_ ? lexicon().stems : lexicon().words;
        table.assign(letters_, accent_);
    }

    // A leading '=' marks a name that is also a common word; names are whole
    // words only.
    void name(const std::u32string& form) {
        const bool common_word = !form.empty() && form.front() == U'=';
        if (!parse_accent_entry(std::u32string_view(form).substr(common_word ? 1 : 0), letters_,
                                accent_, stem_) ||
            stem_)
            return;
        if (common_word) lexicon().common_word_names.assign(letters_, Accent{});
        lexicon().proper_names.assign(letters_, accent_);
    }

private:
    LexiconTables& lexicon() {
        if (lexicon_ == nullptr) lexicon_ = &get_();
        return *lexicon_;
    }

    // An entry whose every character the coded reading knows is read from its
    // bytes; any other is widened to UTF-32 and read form by form.
    template <typename Add>
    void each_form(const char* const* entries, std::size_t count, bool names, Add&& add) {
        if (entries == nullptr) return;
        for (std::size_t i = 0; i < count; ++i) {
            const char* text = entries[i];
            if (text == nullptr) continue;
            const std::string_view bytes(text);
            if (code_list_entry(bytes, codes_) && (names || codes_.empty() || codes_[0] != '=')) {
                coded_entry(names);
                continue;
            }
            PhonemeMapper::utf8_to_utf32(text, bytes.size(), entry_);
            expand_word_list_entry(entry_, add, form_);
        }
    }

    // The coded entry in codes_: the part before the bar is read once and
    // every ending continues from it.
    void coded_entry(bool names) {
        std::string_view rest = codes_;
        const bool common_word = names && !rest.empty() && rest.front() == '=';
        if (common_word) rest.remove_prefix(1);
        const std::size_t bar = rest.find('|');
        stem_form_.clear();
        stem_form_.read(rest.substr(0, bar));
        if (bar == std::string_view::npos) {
            store(stem_form_, names, common_word);
            return;
        }
        if (stem_form_.failed) return;
        for (std::size_t start = bar + 1;;) {
            const std::size_t next = rest.find('|', start);
            coded_form_ = stem_form_;
            coded_form_.read(rest.substr(start, next == std::string_view::npos ? next : next - start));
            store(coded_form_, names, common_word);
            if (next == std::string_view::npos) break;
            start = next + 1;
        }
    }

    void store(const CodedForm& form, bool names, bool common_word) {
        if (!form.complete()) return;
        if (!names) {
            (form.stem ? lexicon().stems : lexicon().words).assign_coded(form.letters, form.accent);
            return;
        }
        if (form.stem) return;
        if (common_word) lexicon().common_word_names.assign_coded(form.letters, Accent{});
        lexicon().proper_names.assign_coded(form.letters, form.accent);
    }

    std::function<LexiconTables&()> get_;
    LexiconTables* lexicon_ = nullptr;
    std::u32string entry_, form_, letters_;
    std::string codes_;
    CodedForm stem_form_, coded_form_;
    Accent accent_;
    bool stem_ = false;
};

}  // namespace tralmek::formant
