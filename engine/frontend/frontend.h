// The Croatian, Serbian and Bosnian front end (and the door to the Slovenian one):
// turns a clause of text into an utterance of phones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/types.h"
#include "frontend/accent.h"
#include "frontend/lexicon_table.h"
#include "frontend/list_reader.h"
#include "frontend/token.h"
#include "frontend/utterance.h"
#include "text/punctuation.h"

namespace tralmek::formant {

class UserLexicon;
struct PackedLexicon;
struct VerbRoot;
namespace slovenian {
class Lexicon;
}

using AccentMap = std::unordered_map<std::u32string, Accent>;

// The built-in words, stems and names of one language, as the front end looks
// them up.
struct BuiltInLexicon : LexiconTables {
    // The same tables as hash maps.
    struct Maps {
        AccentMap words;
        AccentMap stems;
        AccentMap proper_names;
        std::unordered_set<std::u32string> common_word_names;
    };

    BuiltInLexicon() = default;
    // Tables that look words up in the build's packed arrays.
    explicit BuiltInLexicon(const PackedLexicon& packed);
    // The tables; the maps are made again when asked for.
    BuiltInLexicon(const BuiltInLexicon& other);
    BuiltInLexicon& operator=(const BuiltInLexicon&) = delete;

    // Made on first use, for callers that want maps (the lookups use the
    // tables); safe to ask for from several threads at once.
    const Maps& maps() const;
    // Drops the maps before a table changes.
    void changing();

private:
    mutable std::mutex maps_lock_;
    mutable std::unique_ptr<const Maps> maps_;
};

class Frontend {
public:
    explicit Frontend(VoiceLanguage language);

    // Lexicon store.
    void add_entries(const char* const* entries, std::size_t count);
    void add_proper_entries(const char* const* entries, std::size_t count);
    void add_entry(const std::u32string& entry);
    void add_proper_entry(const std::u32string& entry);
    bool user_stem_matches(const std::u32string& word) const;
    void set_user_lexicon(std::shared_ptr<const UserLexicon> lexicon);

    // One clause to one utterance.
    Utterance process(const std::u32string& text, Punctuation punctuation,
                      bool letter_sounds) const;
    Utterance process_slovenian(const std::u32string& text, Punctuation punctuation,
                                bool letter_sounds) const;

    // Phones of the tokens, word and syllable indices, sentence type and focus.
    void assemble_utterance(std::vector<Token>& tokens, Punctuation punctuation,
                            const std::unordered_set<std::u32string>& question_words,
                            bool li_rule, Utterance& utterance,
                            std::vector<bool>& clitic_flags) const;

    // Tokens of a clause, and the same tokens with spelled words expanded.
    std::vector<Token> tokenize_clause(const std::u32string& text,
                                       VoiceLanguage language) const;
    std::vector<Token> expand_spelled_tokens(const std::vector<Token>& tokens,
                                             VoiceLanguage language,
                                             bool letter_sounds) const;

    // Letters to phones.
    void respell_foreign_letters(Token& token) const;
    void token_phones(Token& token) const;
    void letter_name_phones(Token& token) const;

    // The short sound of one letter, as its own utterance.
    Utterance letter_sound(const std::u32string& letter) const;

    VoiceLanguage language() const { return language_; }
    const AccentMap& words() const { return lexicon_->maps().words; }
    const AccentMap& stems() const { return lexicon_->maps().stems; }
    const AccentMap& proper_names() const { return lexicon_->maps().proper_names; }
    const std::unordered_set<std::u32string>& common_word_names() const {
        return lexicon_->maps().common_word_names;
    }
    // The same, as the lookups read them.
    const LexiconTable& word_table() const { return lexicon_->words; }
    const LexiconTable& stem_table() const { return lexicon_->stems; }
    const LexiconTable& name_table() const { return lexicon_->proper_names; }
    const LexiconTable& common_word_name_table() const { return lexicon_->common_word_names; }
    const AccentMap& user_words() const { return user_words_; }
    const AccentMap& user_stems() const { return user_stems_; }
    const std::shared_ptr<const std::vector<VerbRoot>>& user_verb_roots() const {
        return user_verb_roots_;
    }
    const std::shared_ptr<const slovenian::Lexicon>& slovenian_user_lexicon() const {
        return slovenian_user_lexicon_;
    }

private:
    // The lexicon a front end may change, copied first if it is shared.
    BuiltInLexicon& own_lexicon();
    // The lexicon of this front end alone, its maps dropped before a change.
    LexiconTables& changing_lexicon();

    VoiceLanguage language_;
    // One per language, over the build's packed tables, shared by every front
    // end of it until one adds an entry.
    std::shared_ptr<const BuiltInLexicon> lexicon_;
    AccentMap user_words_;
    AccentMap user_stems_;
    std::shared_ptr<const std::vector<VerbRoot>> user_verb_roots_;
    std::shared_ptr<const slovenian::Lexicon> slovenian_user_lexicon_;
};

}  // namespace tralmek::formant
