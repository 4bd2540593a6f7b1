#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "music/chords.h"
#include "music/chordtext.h"
#include "music/shapes.h"
#include "music/names.h"
#include "music/tunings.h"
#include "support.h"

namespace fretloom::cli {

namespace {

// The strings a shape is looked for on: a preset, six notes, or standard tuning.
music::Tuning ShapeTuning(const QCommandLineParser& parser)
{
    if (parser.isSet(Option().preset) && parser.isSet(Option().tuning))
        throw Bad{QStringLiteral("give --preset or --tuning, not both")};
    if (parser.isSet(Option().tuning)) {
        const auto notes = Notes({parser.value(Option().tuning)});
        if (notes.size() != music::kStringCount)
            throw Bad{QStringLiteral("--tuning needs six notes, string 1 first, not %1").arg(notes.size())};
        music::Tuning tuning{};
        std::copy(notes.begin(), notes.end(), tuning.begin());
        return tuning;
    }
    const QString name = parser.isSet(Option().preset) ? parser.value(Option().preset) : QStringLiteral("Standard");
    const auto preset = music::FindTuningPreset(name.toStdString());
    const auto tuning = preset ? music::TuningPreset(*preset) : std::nullopt;
    if (!tuning)
        throw Bad{QStringLiteral("unknown tuning preset %1; the presets are Standard, “Down One-Half "
                                 "Step”, “Down One Step” and “Dropped D”")
                      .arg(Quote(name))};
    return *tuning;
}

}  // namespace

int ChordNames(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().bass, Option().sharps});
    const auto notes = Selection(parser, "chord --bass E E G C");
    std::optional<music::NoteIndex> bass;
    if (parser.isSet(Option().bass))
        bass = Note(parser.value(Option().bass));
    std::fputs(music::ChordNamesText(SetOf(notes), bass, parser.isSet(Option().sharps)).c_str(), stdout);
    return 0;
}

int KeyChords(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().chordKey, Option().chordScale, Option().sharps});
    if (!parser.isSet(Option().chordKey) || !parser.isSet(Option().chordScale))
        throw Bad{QStringLiteral("chords needs --key NOTE and --scale NAME, e.g. fretloom chords --key C --scale "
                                 "\"Major (Ionian)\"")};
    if (!parser.positionalArguments().isEmpty())
        throw Bad{QStringLiteral("chords takes no notes, only --key and --scale")};
    const music::NoteIndex key = Note(parser.value(Option().chordKey));
    const music::ScaleIndex scale = ScaleNamed(parser.value(Option().chordScale));
    if (scale == music::kCustomScale)
        throw Bad{QStringLiteral("“Custom Scale” has no notes to build chords on; name a scale")};
    std::fputs(music::KeyChordsText(key, scale, parser.isSet(Option().sharps)).c_str(), stdout);
    return 0;
}

int Shapes(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().preset, Option().tuning, Option().sharps});
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw Bad{QStringLiteral("give one chord symbol, e.g. fretloom shapes C#m7")};
    const QString symbol = positional.constFirst();
    const auto chord = music::ParseChordSymbol(symbol.toStdString());
    if (!chord) {
        QString suffixes;
        for (const music::ChordType& t : music::ChordCatalogue())
            if (!t.suffix.empty())
                suffixes += QLatin1Char(' ') + QString::fromUtf8(t.suffix.data(), static_cast<qsizetype>(t.suffix.size()));
        throw Bad{QStringLiteral("unknown chord symbol %1; write a note, a suffix and an optional /bass, e.g. C, "
                                 "C#m7, Bbmaj7, D7/F# or Am; the suffixes are%2")
                      .arg(Quote(symbol), suffixes)};
    }
    const bool sharps = parser.isSet(Option().sharps);
    const std::vector<int> pitches = music::OpenPitches(ShapeTuning(parser));
    const music::ShapeSearch search = music::ChordShapes(*chord, pitches);
    if (search.groups.empty())
        throw Bad{QStringLiteral("no shape for %1 in this tuning: %2")
                      .arg(QString::fromStdString(music::ChordSymbol(*chord, sharps)),
                           QString::fromStdString(search.reason))};
    std::fputs(music::ShapesText(*chord, search, sharps).c_str(), stdout);
    return 0;
}

}  // namespace fretloom::cli
