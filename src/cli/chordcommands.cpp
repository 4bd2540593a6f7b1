/*
 * Runs the chord, chords and shapes commands. Each one parses its own options and turns notes, a
 * key or a chord symbol into the music library's types. Bad input throws Bad with a message giving
 * an example of valid input. On success each prints the library's text to stdout and returns 0.
 * Shapes takes the open pitches to search from --preset first, then --tuning, then the
 * instrument's standard tuning.
 */
#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>

#include "music/chords.h"
#include "music/chordtext.h"
#include "music/shapes.h"
#include "music/names.h"
#include "music/spelling.h"
#include "support.h"

namespace fretloom::cli {

namespace {

// The open pitches, string 1 first, that shapes are looked for on: the instrument's preset that
// --preset names, a note per string from --tuning, or its standard tuning.
std::vector<int> ShapePitches(const QCommandLineParser& parser, const music::Instrument& instrument)
{
    // --preset wins over --tuning when both are set; the standard tuning is used only when neither
    // is.
    if (parser.isSet(Option().preset)) {
        const std::span<const int> pitches = PresetOf(parser, instrument).pitches;
        return {pitches.begin(), pitches.end()};
    }
    if (parser.isSet(Option().tuning)) {
        const std::vector<music::NoteIndex> notes = TuningOf(parser, instrument);
        std::vector<int> pitches;
        // Each note becomes a pitch through OpenPitch with its 1-based string number, so notes[0]
        // is string 1.
        for (std::size_t s = 0; s < notes.size(); ++s)
            pitches.push_back(music::OpenPitch(instrument, static_cast<int>(s) + 1, notes[s]));
        return pitches;
    }
    const std::span<const int> standard = instrument.Standard().pitches;
    return {standard.begin(), standard.end()};
}

// The key --key names, as written: "A#" is A-sharp, "Bb" B-flat; --sharps names a flat key by its
// sharp name instead.
music::SpelledNote KeyTonic(const QCommandLineParser& parser)
{
    const QString text = parser.value(Option().chordKey);
    const auto tonic = music::ParseSpelledNote(text.toStdString());
    if (!tonic)
        throw Bad{QStringLiteral("unknown key %1; write a letter from A to G with any sharps or flats, e.g. C, "
                                 "F#, Bb or Cb")
                      .arg(Quote(text))};
    // Only flat keys are respelt. With --sharps, Bb becomes the sharp name of the same note, while
    // a sharp or natural key keeps the spelling typed.
    if (parser.isSet(Option().keySharps) && tonic->accidental < 0)
        return music::PlainSpelling(tonic->Note(), true);
    return *tonic;
}

}  // namespace

QList<QCommandLineOption> ShapesOptions()
{
    return {Option().instrument, Option().preset, Option().tuning, Option().symbolSharps};
}

int ChordNames(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().bass, Option().chordSharps});
    const auto notes = Selection(parser, "chord --bass E E G C");
    std::optional<music::NoteIndex> bass;
    // Without --bass the bass stays empty, and ChordNamesText gets nullopt.
    if (parser.isSet(Option().bass))
        bass = Note(parser.value(Option().bass));
    // Only the sharps choice is set; the other two fields stay empty.
    const music::ChordSpelling spelling{std::nullopt, parser.isSet(Option().chordSharps), std::nullopt};
    std::fputs(music::ChordNamesText(SetOf(notes), bass, spelling).c_str(), stdout);
    return 0;
}

int KeyChords(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().chordKey, Option().chordScale, Option().keySharps});
    // Both options are checked before either value is read, so a missing one gets the full usage
    // rather than a parse error about the other.
    if (!parser.isSet(Option().chordKey) || !parser.isSet(Option().chordScale))
        throw Bad{QStringLiteral("chords needs --key NOTE and --scale NAME, e.g. fretloom chords --key C --scale "
                                 "\"Major (Ionian)\"")};
    if (!parser.positionalArguments().isEmpty())
        throw Bad{QStringLiteral("chords takes no notes, only --key and --scale")};
    const music::SpelledNote tonic = KeyTonic(parser);
    const music::ScaleIndex scale = ScaleNamed(parser.value(Option().chordScale));
    // Custom Scale is refused here by index, whatever name led to it.
    if (scale == music::kCustomScale)
        throw Bad{QStringLiteral("“Custom Scale” has no notes to build chords on; name a scale")};
    std::fputs(music::KeyChordsText({tonic, scale}).c_str(), stdout);
    return 0;
}

int Shapes(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, ShapesOptions());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw Bad{QStringLiteral("give one chord symbol, e.g. fretloom shapes C#m7")};
    const QString symbol = positional.constFirst();
    const auto written = music::ParseWrittenChord(symbol.toStdString());
    // On a failed parse, the message lists each non-empty suffix in the chord catalogue, each
    // after a space, showing what may follow the note.
    if (!written) {
        QString suffixes;
        for (const music::ChordType& t : music::ChordCatalogue())
            if (!t.suffix.empty())
                suffixes += QLatin1Char(' ') + QString::fromUtf8(t.suffix.data(), static_cast<qsizetype>(t.suffix.size()));
        throw Bad{QStringLiteral("unknown chord symbol %1; write a note, a suffix and an optional /bass, e.g. C, "
                                 "C#m7, Bbmaj7, D7/F# or Am; the suffixes are%2")
                      .arg(Quote(symbol), suffixes)};
    }
    const bool sharps = parser.isSet(Option().symbolSharps);
    // The root as typed, unless --sharps asks for sharp names.
    const music::ChordSpelling spelling{std::nullopt, sharps, sharps ? std::nullopt : std::optional(written->root)};
    const std::vector<int> pitches = ShapePitches(parser, InstrumentOf(parser));
    const music::ShapeSearch search = music::ChordShapes(written->chord, pitches);
    // When no group is found, the error carries the search's own reason, with the symbol spelt as
    // it would print.
    if (search.groups.empty())
        throw Bad{QStringLiteral("no shape for %1 in this tuning: %2")
                      .arg(QString::fromStdString(music::ChordSymbol(written->chord, spelling)),
                           QString::fromStdString(search.reason))};
    std::fputs(music::ShapesText(written->chord, search, spelling).c_str(), stdout);
    return 0;
}

}  // namespace fretloom::cli
