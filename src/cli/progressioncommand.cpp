/*
 * Answers "fretloom progression": it turns roman numerals, or the word that names a common
 * progression, into chords in a key and scale. It voices those chords on the chosen strings from a
 * starting fret, prints them, and can also write them to a MIDI file through a module loaded only
 * when --midi asks for one. Each check that can throw Bad runs before anything is printed, so an
 * error never follows partial output.
 */
#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "midifile/midifile.h"
#include "modules/loader.h"
#include "music/catalogue.h"
#include "music/chordtext.h"
#include "music/names.h"
#include "music/progressions.h"
#include "support.h"

namespace fretloom::cli {

namespace {

constexpr int kDefaultTempo = 100;
constexpr int kDefaultBeats = 4;

// The common progressions in columns: the word that names one, its name, its numerals.
QString CommonList()
{
    // There are two passes over the list. The first finds the widest id and name, and the second
    // pads every row to those widths so the columns line up.
    QString text;
    int idWidth = 0, nameWidth = 0;
    for (const music::CommonProgression& p : music::CommonProgressions()) {
        idWidth = std::max(idWidth, static_cast<int>(p.id.size()));
        nameWidth = std::max(nameWidth, static_cast<int>(Text(p.name).size()));
    }
    // A negative field width left-aligns the text. If the ids are "pop" and "blues", the width is
    // 5 and "pop" becomes "pop  ". The last arg fills %3 and %4 together, adding the minor-key
    // note only where it applies.
    for (const music::CommonProgression& p : music::CommonProgressions())
        text += QStringLiteral("%1  %2  %3%4\n")
                    .arg(Text(p.id), -idWidth)
                    .arg(Text(p.name), -nameWidth)
                    .arg(Text(p.numerals), p.minorKey ? QStringLiteral(", in a minor key") : QString());
    return text;
}

// The key --key names: a note, or a note and "m" for its minor scale.
std::pair<music::NoteIndex, bool> KeyOf(const QString& text)
{
    // The whole word is tried as a note first, and the trailing "m" is considered only if that
    // fails. "Bbm" then gives Bb minor. The size check keeps a bare "m" from being chopped to an
    // empty note.
    if (const auto note = music::ParseNoteName(text.toStdString()))
        return {*note, false};
    if (text.size() > 1 && text.endsWith(QLatin1Char('m')))
        if (const auto note = music::ParseNoteName(text.chopped(1).toStdString()))
            return {*note, true};
    throw Bad{QStringLiteral("unknown key %1; write a note such as C, F# or Bb, or Am for A minor").arg(Quote(text))};
}

void WriteMidi(const music::Song& song, const QString& path)
{
    std::string why;
    // The MIDI writer lives in a separate module loaded at this point, so commands without --midi
    // never load it. A failed load reports the loader's reason.
    const auto functions = modules::LoadFunction<midifile::FunctionsFunction>(
        modules::ModulePath(midifile::kModuleFile), midifile::kFunctionsSymbol, &why);
    if (!functions)
        throw Bad{QStringLiteral("MIDI files cannot be written: %1").arg(QString::fromStdString(why))};
    std::string error;
    if (!functions()->write(song, path.toStdString(), error))
        throw Bad{QString::fromStdString(error)};
}

}  // namespace

QList<QCommandLineOption> ProgressionOptions()
{
    return {Option().progressionKey, Option().progressionScale, Option().anyInstrument, Option().anyPreset,
            Option().tuning,         Option().fret,             Option().midi,          Option().tempo,
            Option().beats,          Option().common,           Option().sharps};
}

QString CommonProgressionLines() { return QStringLiteral("\nCommon progressions (progression --key C pop):\n") + CommonList(); }

int Progression(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, ProgressionOptions());
    // --common is handled before the key check, so the list can be asked for without --key or
    // numerals.
    if (parser.isSet(Option().common)) {
        Write(stdout, CommonList());
        return 0;
    }
    // The positional words are joined, so both the unquoted `ii V I` and the quoted "ii V I" give
    // the same text.
    const QString numerals = parser.positionalArguments().join(QLatin1Char(' ')).trimmed();
    if (!parser.isSet(Option().progressionKey) || numerals.isEmpty())
        throw Bad{QStringLiteral("progression needs --key NOTE and the numerals, e.g. fretloom progression --key C "
                                 "\"ii V I\"")};
    auto [key, minor] = KeyOf(parser.value(Option().progressionKey));
    std::string text = numerals.toStdString();
    // A common progression's word is replaced by its numerals. The key becomes minor if either
    // --key ended in "m" or the progression belongs to a minor key.
    if (const music::CommonProgression* common = music::FindCommonProgression(text)) {
        text = std::string(common->numerals);
        minor = minor || common->minorKey;
    }
    // Without --scale, the scale follows the key: Aeolian for a minor key, Ionian otherwise. An
    // explicit --scale wins even over a minor key.
    music::ScaleIndex scale = *music::FindScale(minor ? "Minor (Aeolian)" : "Major (Ionian)");
    if (parser.isSet(Option().progressionScale)) {
        scale = ScaleNamed(parser.value(Option().progressionScale));
        if (scale == music::kCustomScale)
            throw Bad{QStringLiteral("“Custom Scale” has no chords; name a scale")};
    }
    const music::ParsedProgression parsed = music::ParseProgression(text, key, scale);
    if (!parsed.error.empty())
        throw Bad{QString::fromStdString(parsed.error)};

    const music::Instrument& instrument = InstrumentOf(parser);
    const std::vector<music::NoteIndex> strings = StringsOf(parser, instrument, instrument.Standard());
    const std::vector<int> pitches = PitchesOf(instrument, strings);
    music::VoicingOptions voicingOptions;
    voicingOptions.startFret = NumberOption(parser, Option().fret, 0, music::kLastFret, 0);
    std::vector<music::Chord> chords;
    for (const music::ProgressionChord& c : parsed.chords)
        chords.push_back(c.chord);
    const music::Voicing voicing = music::VoiceProgression(chords, pitches, voicingOptions);
    const bool sharps = parser.isSet(Option().sharps);
    // An empty voicing means one chord could not be placed, and voicing.failed indexes
    // parsed.chords to name that chord and its numeral.
    if (voicing.chords.empty()) {
        const music::ProgressionChord& c = parsed.chords[voicing.failed];
        throw Bad{QStringLiteral("no shape for %1 (%2) on these strings: %3")
                      .arg(QString::fromStdString(music::ChordSymbol(c.chord, sharps)),
                           QString::fromStdString(c.numeral), QString::fromStdString(voicing.reason))};
    }

    const bool midi = parser.isSet(Option().midi);
    // --tempo and --beats are refused without --midi, since only the MIDI file uses them.
    if (!midi && (parser.isSet(Option().tempo) || parser.isSet(Option().beats)))
        throw Bad{QStringLiteral("--tempo and --beats go with --midi FILE")};
    music::SongOptions songOptions;
    songOptions.beatsPerMinute = NumberOption(parser, Option().tempo, 20, 300, kDefaultTempo);
    songOptions.beatsPerChord = NumberOption(parser, Option().beats, 1, 16, kDefaultBeats);
    songOptions.program = instrument.program;
    // The file is written before any output, so a write failure throws Bad with nothing on stdout.
    if (midi)
        WriteMidi(music::ProgressionSong(voicing, pitches, songOptions), parser.value(Option().midi));

    QString tuning;
    for (music::NoteIndex n : strings)
        tuning += (tuning.isEmpty() ? QString() : QStringLiteral(" ")) + Text(music::NoteName(n, sharps));
    Write(stdout, QStringLiteral("%1 in %2 %3, on %4 tuned %5\n\n")
                      .arg(QString::fromStdString(text), Text(music::NoteName(key, sharps)),
                           Text(music::Scale(scale).listName), Text(instrument.name), tuning));
    std::fputs(music::ProgressionText(parsed.chords, voicing, sharps).c_str(), stdout);
    // With the defaults, three chords give "3 chords of 4 beats at 100 beats a minute."
    if (midi)
        Write(stdout, QStringLiteral("\nWrote %1: %2 chords of %3 beats at %4 beats a minute.\n")
                          .arg(parser.value(Option().midi))
                          .arg(voicing.chords.size())
                          .arg(songOptions.beatsPerChord)
                          .arg(songOptions.beatsPerMinute));
    return 0;
}

}  // namespace fretloom::cli
