// The engine object's user accent lexicon: loading, clearing, the report of
// the last load, and handing the shared lexicon to the back ends.
#include <string>
#include <string_view>

#include "core/tts_engine.h"
#include "core/tts_engine_impl.h"
#include "frontend/user_lexicon.h"
#include "text/dictionary_io.h"

namespace tralmek {

namespace {

// "3 words, 1 verbs", plus "; 2 rejected (first: ...)" when anything was refused.
std::string report_text(const formant::UserLexicon::Report& report) {
    std::string text = std::to_string(report.words) + " words, " +
                       std::to_string(report.verbs) + " verbs";
    if (report.rejected > 0)
        text += "; " + std::to_string(report.rejected) + " rejected (first: " +
                report.first_rejection + ")";
    return text;
}

// Both back ends hold their own share; the formant one also gives it to its
// front end.
void share_user_lexicon(TTSEngine::Impl& st) {
    if (st.formant_synthesizer) {
        st.formant_synthesizer->user_lexicon = st.user_lexicon;
        st.formant_synthesizer->frontend.set_user_lexicon(st.user_lexicon);
    }
    if (st.synthesizer) st.synthesizer->set_user_lexicon(st.user_lexicon);
}

}  // namespace

bool TTSEngine::load_accent_lexicon(const std::string& path) {
    if (!claim()) return false;
    // The whole file, NUL bytes included; a folder, an unreadable file or
    // one past the dictionary size limit (a device that never ends) is not
    // read, and the active lexicon stays as it was.
    std::string text;
    if (!read_bounded_file(path, text, false)) {
        impl_->lexicon_report = "cannot open " + path;
        return false;
    }
    if (text.empty()) return load_accent_lexicon_from_memory("", 0);
    return load_accent_lexicon_from_memory(text.data(), text.size());
}

bool TTSEngine::load_accent_lexicon_from_memory(const char* data, std::size_t length) {
    if (!claim() || data == nullptr) return false;
    const std::string_view text = length == 0 ? std::string_view(data) : std::string_view(data, length);
    formant::UserLexicon::Report report;
    std::shared_ptr<const formant::UserLexicon> lexicon = formant::UserLexicon::parse(text, &report);
    impl_->lexicon_report = report_text(report);
    // A lexicon with nothing usable clears the one before it.
    const bool usable = !lexicon->empty();
    impl_->user_lexicon = usable ? std::move(lexicon) : nullptr;
    share_user_lexicon(*impl_);
    return usable;
}

void TTSEngine::clear_accent_lexicon() {
    if (!claim()) return;
    impl_->user_lexicon.reset();
    impl_->lexicon_report.clear();
    share_user_lexicon(*impl_);
}

std::string TTSEngine::accent_lexicon_report() const {
    return impl_ ? impl_->lexicon_report : std::string();
}

std::shared_ptr<const formant::UserLexicon> TTSEngine::user_lexicon() const {
    return impl_ ? impl_->user_lexicon : nullptr;
}

}  // namespace tralmek
