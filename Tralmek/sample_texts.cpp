// The three greetings of the main text box.
#include "sample_texts.h"

namespace tralmek::app {

// Each text is a function-local static built on the first call and then returned by reference, so
// the reference a caller keeps stays valid for the rest of the program.
const std::string& sampleText(std::string_view shortCode) {
    static const std::string slovenian =
        "Dober dan. Sem Tralmek, rojen sem bil leta 2026 in veseli me, da se lahko spoznava! "
        "\U0001F601\nKako si? \u2764\n";
    static const std::string serbian =
        "Dobar dan. Ja sam Tralmek, ro\u0111en sam 2026. godine, i drago mi je da mo\u017eemo da se "
        "upoznamo! \U0001F601\nKako si ti? \u2764\n";
    static const std::string croatian =
        "Dobar dan. Ja sam Tralmek, ro\u0111en sam 2026. godine, i drago mi je da se mo\u017eemo "
        "upoznati! \U0001F601\nKako si ti? \u2764\n";
    // Matching is exact and case-sensitive, so "SL", "sl-SI" or an empty code all fall through to
    // the Croatian text.
    if (shortCode == "sl") return slovenian;
    if (shortCode == "sr") return serbian;
    return croatian;
}

}  // namespace tralmek::app
