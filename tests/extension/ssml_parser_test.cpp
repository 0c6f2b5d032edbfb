#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "extension/ssml_parser.h"

namespace {

using tralmek::voices::SSMLPart;
using tralmek::voices::SSMLSpeech;
using tralmek::voices::parseSSML;

// Parts in a compact notation: [text] with " r=", " p=", " v=" for values
// other than 1 and "*" for a spelled part; "pause 0.25"; "|" for a boundary;
// "@name" for a mark.
std::string show(const std::vector<SSMLPart>& parts) {
    std::ostringstream out;
    for (const SSMLPart& part : parts) {
        if (out.tellp() > 0) out << ' ';
        switch (part.kind) {
            case SSMLPart::Kind::speech: {
                const SSMLSpeech& s = part.speech;
                out << (s.spellOut ? "*[" : "[") << s.text;
                if (s.rate != 1.0f) out << " r=" << s.rate;
                if (s.pitch != 1.0f) out << " p=" << s.pitch;
                if (s.volume != 1.0f) out << " v=" << s.volume;
                out << ']';
                break;
            }
            case SSMLPart::Kind::pause:
                out << "pause " << part.seconds;
                break;
            case SSMLPart::Kind::phraseBoundary:
                out << '|';
                break;
            case SSMLPart::Kind::mark:
                out << '@' << part.name;
                break;
        }
    }
    return out.str();
}

struct ParseCase {
    const char* ssml;
    const char* parts;
};

const ParseCase kParseCases[] = {
    // Plain text and empty input.
    {"  Dobar dan, kako ste?  \n", "[Dobar dan, kako ste?]"},
    {"", ""},
    {" \n\t ", ""},
    {"<speak><p></p><s/></speak>", ""},
    // Boundaries stand only between two speech parts.
    {"<speak><s>Prva rečenica.</s><s>Druga rečenica.</s></speak>",
     "[Prva rečenica.] | [Druga rečenica.]"},
    {"<s>Samo jedna.</s>", "[Samo jedna.]"},
    {"<voice name=\"x\">Jedan</voice> dva", "[Jedan] | [dva]"},
    {"<p>Jedan.</p><break time=\"1s\"/><p>Dva.</p>", "[Jedan.] pause 1 [Dva.]"},
    {"jedan<break/>dva", "[jedan] pause 0.25 [dva]"},
    {"jedan<break time=\"500ms\"></break>dva", "[jedan] pause 0.5 [dva]"},
    // Unknown tags, comments and declarations are dropped, their text kept.
    {"Ovo je <emphasis level=\"strong\">vrlo</emphasis> važno.", "[Ovo je vrlo važno.]"},
    {"<?xml version=\"1.0\"?>a<!-- b -->c", "[ac]"},
    {"jedan<ssml:break time=\"1s\"/>dva", "[jedandva]"},
    {"a < b", "[a < b]"},
    // Prosody: nesting multiplies and clamps; every change starts a part.
    {"<prosody rate=\"fast\"><prosody rate=\"fast\">x</prosody></prosody>", "[x r=2.25]"},
    {"<prosody rate=\"fast\"><prosody rate=\"fast\"><prosody rate=\"fast\">x</prosody></prosody>"
     "</prosody>",
     "[x r=3.375]"},
    {"<prosody rate=\"fast\"><prosody rate=\"fast\"><prosody rate=\"fast\"><prosody rate=\"fast\">"
     "x</prosody></prosody></prosody></prosody>",
     "[x r=4]"},
    {"a <prosody pitch=\"high\">b</prosody> c", "[a] [b p=1.5] [c]"},
    {"<PROSODY RATE=\"SLOW\">polako</PROSODY>", "[polako r=0.75]"},
    {"<prosody volume=\"0.5\"><prosody volume=\"+10%\">x</prosody></prosody>", "[x v=0.55]"},
    {"<prosody volume=\"0.5\"><prosody volume=\"+10\">x</prosody></prosody>", "[x v=0.6]"},
    {"<prosody volume=\"loud\">x</prosody>", "[x v=0.9]"},
    // An unquoted value pushes an unchanged copy, which its closing tag removes.
    {"<prosody rate=\"2\">x <prosody rate=fast>y</prosody> z</prosody> w", "[x y z r=2] [w]"},
    // Stray closing tags change nothing; the base style is never removed.
    {"</prosody></say-as>tekst", "[tekst]"},
    {"<prosody rate=\"2\">a</prosody></prosody>b<prosody pitch=\"low\">c</prosody>",
     "[a r=2] [b] [c p=0.75]"},
    // Spelling.
    {"<say-as interpret-as=\"characters\">ABC</say-as> i dalje", "*[ABC] [i dalje]"},
    {"<say-as interpret-as=\"CHARACTERS\"><say-as interpret-as=\"date\">12</say-as>3</say-as>4",
     "*[123] [4]"},
    {"<say-as>x</say-as>", "[x]"},
    // Marks: the text on either side is spoken apart; a boundary still
    // follows speech that a mark follows; a mark without a name is dropped.
    {"Dobar <mark name=\"m1\"/>dan.", "[Dobar] @m1 [dan.]"},
    {"<speak><s>Prva.</s><mark name=\"__spd_1\"/><s>Druga.</s></speak>", "[Prva.] @__spd_1 | [Druga.]"},
    {"<mark name=\"a\"/><mark name='b'></mark>x<mark/><mark name=\"c\"/>", "@a @b [x] @c"},
    {"<prosody rate=\"2\">a<mark name=\"m\"/>b</prosody>", "[a r=2] @m [b r=2]"},
    // Entities: one pass, the five named ones only.
    {"&amp;lt;", "[&lt;]"},
    {"&#65; &lt;b&gt; &quot;c&quot; &apos;d&apos; &amp;", "[&#65; <b> \"c\" 'd' &]"},
};

TEST(SSMLParser, PartsOfTypicalRequests) {
    for (const ParseCase& c : kParseCases) EXPECT_EQ(show(parseSSML(c.ssml)), c.parts) << c.ssml;
}

TEST(SSMLParser, ANotANumberRateIsCarriedThrough) {
    auto parts = parseSSML("<prosody rate=\"nan\">x</prosody> y");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(std::isnan(parts[0].speech.rate));
    // A NaN never equals itself, so the next stretch starts a part even at the same style.
    EXPECT_EQ(parts[1].speech.rate, 1.0f);
    EXPECT_EQ(parts[0].logDescription(), "text 1 rate nan pitch 1.0 volume 1.0");
}

TEST(SSMLParser, SpeechPartsSkipPausesAndBoundaries) {
    auto speech = tralmek::voices::speechParts(
        parseSSML("<s>a</s><s>b</s><break/><prosody volume=\"soft\">c</prosody>"));
    ASSERT_EQ(speech.size(), 3u);
    EXPECT_EQ(speech[0].text, "a");
    EXPECT_EQ(speech[2].text, "c");
    EXPECT_FLOAT_EQ(speech[2].volume, 0.4f);
}

TEST(SSMLParser, TagSummaryIsEveryTagInOrder) {
    EXPECT_EQ(tralmek::voices::ssmlTagSummary(
                  "<speak>Dobar <break time=\"1s\"/>dan <b>x</speak> a < b"),
              "<speak><break time=\"1s\"/><b></speak>");
    EXPECT_EQ(tralmek::voices::ssmlTagSummary("no tags"), "");
}

struct DescriptionCase {
    SSMLPart part;
    const char* description;
};

TEST(SSMLParser, LogDescriptions) {
    const DescriptionCase cases[] = {
        {SSMLPart::makeSpeech({"hello world", 1.5f, 1.0f, 1.0f, false}),
         "text 11 rate 1.5 pitch 1.0 volume 1.0"},
        {SSMLPart::makeSpeech({"ABC", 2.25f, 0.75f, 0.55f, true}),
         "spell 3 rate 2.25 pitch 0.75 volume 0.55"},
        // User-perceived characters: a decomposed č and a family emoji count once each.
        {SSMLPart::makeSpeech({"c\u030C\U0001F468\u200D\U0001F469\u200D\U0001F467", 3.375f, 4.0f,
                               0.0f, false}),
         "text 2 rate 3.375 pitch 4.0 volume 0.0"},
        {SSMLPart::makeSpeech({"x", 1.0f, 1.0f, 0.50118723f, false}),
         "text 1 rate 1.0 pitch 1.0 volume 0.5011872"},
        {SSMLPart::makeSpeech({"x", 1.0f, 1.0f, 1e-5f, false}),
         "text 1 rate 1.0 pitch 1.0 volume 1e-05"},
        {SSMLPart::makePause(0.25), "pause 250 ms"},
        {SSMLPart::makePause(0.0025), "pause 3 ms"},
        {SSMLPart::makePause(10.0), "pause 10000 ms"},
        {SSMLPart::makeBoundary(), "boundary"},
        {SSMLPart::makeMark("__spd_7"), "mark __spd_7"},
    };
    for (const DescriptionCase& c : cases) EXPECT_EQ(c.part.logDescription(), c.description);
    EXPECT_EQ(tralmek::voices::describeParts(parseSSML("<s>a</s><s>b</s><break/>")),
              "text 1 rate 1.0 pitch 1.0 volume 1.0 | boundary | text 1 rate 1.0 pitch 1.0 "
              "volume 1.0 | pause 250 ms");
    EXPECT_EQ(tralmek::voices::describeParts({}), "");
}

TEST(SSMLParser, InvalidUtf8IsReplacedNotFatal) {
    auto parts = parseSSML(std::string("a\xFF\xC3<b>c", 7));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].speech.text, "a\uFFFD\uFFFDc");
}

}  // namespace
