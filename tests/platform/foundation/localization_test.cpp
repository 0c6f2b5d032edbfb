// The user's languages from the locale variables, and message lookup with
// English as the fallback.
#include "tralmek/platform/localization.h"

#include <map>

#include <gtest/gtest.h>

using namespace tralmek::platform;

namespace {

TEST(PreferredLanguages, FromTheLocaleVariables)
{
    using Env = std::map<std::string, std::string>;
    // The rows show the rules: underscores become hyphens and the encoding or @ modifier is
    // dropped; C and POSIX give no language; LC_ALL and LC_MESSAGES win over LANG; LANGUAGE's
    // entries come first, followed by LANG's language; an empty entry and a repeat (hr-HR from
    // both) appear only once.
    const std::pair<Env, std::vector<std::string>> cases[] = {
        {{}, {}},
        {{{"LANG", "hr_HR.UTF-8"}}, {"hr-HR"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LC_ALL", "sl_SI.UTF-8"}, {"LANG", "hr_HR.UTF-8"}}, {"sl-SI"}},
        {{{"LC_MESSAGES", "sr_RS@latin"}, {"LANG", "en_US.UTF-8"}}, {"sr-RS"}},
        {{{"LANGUAGE", "bs:en_GB"}, {"LANG", "hr_HR.UTF-8"}}, {"bs", "en-GB", "hr-HR"}},
        {{{"LANGUAGE", "hr_HR:"}, {"LANG", "hr_HR.UTF-8"}}, {"hr-HR"}},
    };
    for (const auto& [env, expected] : cases) {
        // The lookup function stands in for the environment; a null return means the variable is
        // unset.
        const auto got = preferredLanguagesFrom([&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, expected);
    }
}

TEST(MessageTables, LookupByEnglishKey)
{
    // Tables are keyed by language tag, and each maps an English text to its translation.
    const MessageTables tables({{"hr", {{"Female", "Ženski"}}},
                                {"sr-RS", {{"Female", "Ženski (RS)"}}},
                                {"sl", {{"Male", "Moški"}}}});
    // Lookup tries the full tag before its language part, moves to the next preferred language
    // when one lacks the key, stops at English, and returns the key itself when nothing matches.
    const std::tuple<std::vector<std::string>, std::string, std::string> cases[] = {
        {{"hr-HR"}, "Female", "Ženski"},         // language part of the tag
        {{"sr-RS"}, "Female", "Ženski (RS)"},    // full tag first
        {{"sl-SI", "hr"}, "Female", "Ženski"},   // next language when one lacks the key
        {{"en-US", "hr"}, "Female", "Female"},   // English ends the search
        {{"de"}, "Female", "Female"},            // no table: the key
        {{}, "Male", "Male"},
    };
    for (const auto& [languages, key, expected] : cases)
        EXPECT_EQ(tables.lookup(key, languages), expected);
}

TEST(MessageTables, InstalledTablesAndFormat)
{
    // Message tables and preferred languages are set process-wide, so both are reset at the end to
    // keep them out of other tests.
    setMessageTables(std::make_shared<MessageTables>(
        MessageTables::fromDirectory(std::filesystem::path(TRALMEK_RESOURCES_DIR) / "messages")));
    setPreferredLanguages(std::vector<std::string>{"sl-SI"});
    EXPECT_EQ(localized("Slovenian"), "Slovenščina");
    setPreferredLanguages(std::vector<std::string>{"sr-RS"});
    EXPECT_EQ(localized("Slovenian"), "Slovenački");
    // Each %@ is replaced in turn by the next argument.
    EXPECT_EQ(localizedFormat("Voice %@ of %@", {"a", "b"}), "Voice a of b");
    setPreferredLanguages(std::nullopt);
    setMessageTables(nullptr);
}

}  // namespace
