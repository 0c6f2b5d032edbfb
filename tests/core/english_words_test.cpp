// English words and names of software messages, respelled by the bundled base
// dictionary as a reader of Croatian, Serbian, Bosnian or Slovenian says them,
// and acronyms the letter rules would read as one word spelled letter by
// letter; beside them words and acronyms the entries must leave alone (local
// words that look English, names, acronyms read as words, abbreviations).
#include <gtest/gtest.h>

#include <string>

#include "core/tts_engine.h"

namespace tralmek {
namespace {

class EnglishWords : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.load_dictionary(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json"));
    }
    std::string read(VoiceLanguage language, const char* text) {
        engine_.set_language(language);
        return engine_.preprocess_text(text);
    }
    TTSEngine engine_;
};

constexpr VoiceLanguage kAll[] = {VoiceLanguage::Croatian, VoiceLanguage::Serbian,
                                  VoiceLanguage::Bosnian, VoiceLanguage::Slovenian};

// Read alike in all four languages.
TEST_F(EnglishWords, RespelledInEveryLanguage) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"PostScript", "postskript"},
        {"Google", "gugl"},
        {"u Googleu", "u guglu"},
        {"root", "rut"},
        {"Tooltip", "tultip"},
        {"ASCII", "aski"},
        {"DirectShow", "direkt šou"},
        {"SecureBoot", "sikjur but"},
        {"Secure Boot", "sikjur but"},
        {"debconf", "debkonf"},
        {"DPI", "de pe i"},
        {"sRGB", "SRGB"},
        {"MySQL", "maj SQL"},
        {"LibreOffice", "libreofis"},
        {"BIOS", "bajos"},
        {"UUID", "u u i de"},
        {"PID", "pe i de"},
        {"GRUB", "grab"},
        {"Unicode", "junikod"},
        {"Ctrl", "kontrol"},
        {"Xfce", "XFCE"},
        {"Apple", "epl"},
        {"od Applea, u Appleu, s Appleom", "od epla, u eplu, s eplom"},
        {"Appleov i Appleovim", "eplov i eplovim"},
        // Its compounds and other endings, also those that go on with a t:
        // only "applet" and its forms are left as written (below).
        {"AppleScript, AppleCare, AppleTV-a", "eplScript, eplCare, eplTV-a"},
        {"AppleTalk i Appletalk", "eplTalk i epltalk"},
        {"Applei i Appleima", "epli i eplima"},
    };
    for (const VoiceLanguage language : kAll)
        for (const auto& c : cases)
            EXPECT_EQ(read(language, c.text), c.expected)
                << c.text << " (language " << static_cast<int>(language) << ")";
}

// Words and acronyms that must not change: local words spelled like English
// ones or like the start of a respelled word, names, acronyms the front end
// spells or reads well itself, and the abbreviations of the other entries.
TEST_F(EnglishWords, LocalWordsAndOthersStay) {
    const char* const unchanged[] = {
        "Sarajevo", "NATO", "grub i grubo", "Java", "program", "format", "filter", "server",
        "list papira", "biosfera", "boo", "shellac", "PDF", "USB", "Linux", "internet",
        "dpis", "Macola", "word-", "more", "time", "data", "mode",
        "Java applet se ne pokreće.", "Applets", "s appletima",
        "Applet", "APPLETS", "applete, appletu, Appletom", "Appleta i appletoma", "appletih, appletov",
        "Applet-a",
    };
    for (const VoiceLanguage language : kAll)
        for (const char* text : unchanged)
            EXPECT_EQ(read(language, text), text)
                << text << " (language " << static_cast<int>(language) << ")";
    EXPECT_EQ(read(VoiceLanguage::Croatian, "npr. ovo"), "na primjer ovo");
    EXPECT_EQ(read(VoiceLanguage::Slovenian, "npr. ovo"), "na primer ovo");
}

// Each language's own reading where the letter rules differ.
TEST_F(EnglishWords, EachLanguageItsOwnReading) {
    EXPECT_EQ(read(VoiceLanguage::Croatian, "shell i null"), "šel i nal");
    EXPECT_EQ(read(VoiceLanguage::Serbian, "shell i null"), "šel i nal");
    EXPECT_EQ(read(VoiceLanguage::Slovenian, "shell in null"), "šell in nall");
    EXPECT_EQ(read(VoiceLanguage::Croatian, "IPv4 i IPv6"), "i pe ve četiri i i pe ve šest");
    EXPECT_EQ(read(VoiceLanguage::Slovenian, "IPv4 in IPv6"), "i pe ve štiri in i pe ve šest");
    EXPECT_EQ(read(VoiceLanguage::Croatian, "Pritisnite F12."), "Pritisnite ef dvanaest.");
    // A function key's number is the key's name, not a count: "dva", never "dve".
    EXPECT_EQ(read(VoiceLanguage::Slovenian, "Pritisnite F2 ali Alt-F2."), "Pritisnite ef dva ali Alt-ef dva.");
    EXPECT_EQ(read(VoiceLanguage::Croatian, "300 dpi"), "tristo de pe i");
    // In Serbian Cyrillic text, read in its Latin letters, the Latin word is
    // respelled all the same.
    EXPECT_EQ(read(VoiceLanguage::Serbian, "Грешка у Google-у"), "Greška u gugl-u");
}

}  // namespace
}  // namespace tralmek
