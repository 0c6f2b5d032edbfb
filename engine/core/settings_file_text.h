// Help texts written into the settings file, one per setting.
#pragma once

namespace tralmek::settings_text {

// One help entry: key is the setting's section and field joined by a dot, and text is the
// explanation. compose_settings_text writes both through quoted() into the "_help" object, and
// parse_settings_text never reads them back.
struct HelpRow {
    // Kept dotted because parse_settings_text finds the "spelling", "force" and "dictionaries"
    // sections and the "inflection_level" key by plain text search over the whole file. A bare
    // quoted key such as "force" here would be found first and send that lookup to the wrong
    // block.
    const char* key;
    // Escaped on writing for quotes, backslashes, tabs and line breaks only; each quote in a text
    // is written with a backslash before it, so a text cannot form one of the quoted names
    // parse_settings_text searches for.
    const char* text;
};

// Written in this order, one line each, with a comma after every row but the last; adding a row
// needs no other change to compose_settings_text.
inline constexpr HelpRow kHelp[] = {
    {"voice.default",
     "Voice identifier: gorjan (default), prevan, kemlin, rovek, tebor, detence, baba, djedo, "
     "or a singing preset: orguljas, dalmacija_klapa, trubac, harmonikas, sevdalija, sazlija, "
     "lika_velebit, solunac, sarajevo_bembasa, becarac. Every voice speaks every language; the "
     "language comes from the host (its speech-API voice token, a screen reader's language "
     "setting, or a command-line option)"},
    {"speech.speed",
     "Speech rate from 0.5 (slow) to 2.0 (fast), default 1.0; formant voices accept 0.25 to 4.0"},
    {"speech.pitch",
     "Voice pitch from 0.5 (low) to 2.0 (high), default 1.0; formant voices accept 0.25 to 4.0"},
    {"speech.volume", "Volume from 0.0 (silent) to 1.0 (full), default 1.0"},
    {"speech.volume_boost",
     "Louder speech through a peak limiter, for noisy places and a phone's earpiece "
     "(true/false, default false)"},
    {"speech.inflection_level",
     "Size of the pitch movements: 0.0 (monotone) to 1.0 (maximum), default 0.5"},
    {"speech.acceleration",
     "Rate multiplier from 0.5 to 3.0, default 1.0 (2.0 doubles the rate the rate slider "
     "reaches)"},
    {"speech.head_size",
     "Voice quality: length of the vocal tract, 0 (40 % longer, formants x0.71) to 100 (30 % "
     "shorter, formants x1.4), default 50 = the voice as it is"},
    {"speech.breathiness",
     "Voice quality: breath in the formant voices, 0 (a pressed, hard voice without breath) to "
     "100 (a whisper), default 50 = the voice as it is"},
    {"speech.roughness",
     "Voice quality: jitter and shimmer of the formant voices, 0 (none, and no slow drift of "
     "the pitch: a perfectly steady voice) to 100 (eight times the voice's own), above 50 also "
     "a rasp (every second cycle shorter and weaker), default 50"},
    {"speech.brightness",
     "Voice quality: tone of the whole sound, 0 (dull, with softer s and sh) to 100 (sharp), "
     "default 50 = the voice as it is"},
    {"speech.emoji", "Convert emoji to spoken text descriptions (true/false)"},
    {"numbers.mode", "Number reading: 'words' (twenty-three) or 'digits' (two-three)"},
    {"pauses.sentence", "Pause after sentences (. ! ?) in milliseconds, 0-2000"},
    {"pauses.comma", "Pause after commas in milliseconds, 0-2000"},
    {"pauses.newline", "Pause at newlines in milliseconds, 0-2000"},
    {"pauses.spelling", "Pause between spelled characters in milliseconds, 0-2000"},
    {"spelling.speed",
     "Lower values add longer pauses after each character. Characters always use the normal "
     "speech rate. 100% adds no extra pause; default 50%."},
    {"spelling.mode",
     "How letters are spelled: 'sounds' (the sound of each letter; default) or 'names' (be, "
     "ce, de)"},
    {"force.speed",
     "Use this file's speed instead of the rate the host's speech interface asks for "
     "(true/false)"},
    {"force.pitch",
     "Use this file's pitch instead of the pitch the host's speech interface asks for "
     "(true/false)"},
    {"force.volume",
     "Use this file's volume instead of the volume the host's speech interface asks for "
     "(true/false)"},
    {"dictionaries.user_enabled",
     "Apply user dictionaries (user.json, spelling.json, emoji.json, accents.json) during "
     "synthesis (true/false)"},
};

}  // namespace tralmek::settings_text
