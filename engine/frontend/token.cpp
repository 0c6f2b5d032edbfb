/*
 * Builds token contents. add_phone appends a phone with the index of its source letter and lists
 * nuclei by phone index; append_word_tokens turns space-separated words into tokens.
 */
#include "frontend/token.h"

namespace tralmek::formant {

void Token::add_phone(Ph ph, std::int32_t letter, bool nucleus) {
    Phone p;
    p.ph = ph;
    p.nucleus = nucleus ? 1 : 0;
    // The index is taken before push_back, so it names the phone being added.
    if (nucleus) nuclei.push_back(static_cast<std::int32_t>(phones.size()));
    phones.push_back(p);
    phone_letters.push_back(letter);
}

void append_word_tokens(const std::u32string& text, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == U' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != U' ') ++i;
        if (i > start) tokens.emplace_back(text.substr(start, i - start));
    }
}

}  // namespace tralmek::formant
