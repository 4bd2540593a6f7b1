/*
 * Answers "fretloom positions": it reads the key, the scale and the optional system, numbering and
 * stretch, resolves the instrument and its strings, asks music::ScalePositions for the positions
 * of that scale on those strings, and prints a heading line followed by music::PositionsText. Each
 * bad or unusable input throws Bad before anything is written, so a failed run prints only the
 * message.
 */
#include "commands.h"

#include <cstdio>
#include <string>

#include "music/catalogue.h"
#include "music/names.h"
#include "music/positions.h"
#include "music/terminal.h"
#include "support.h"

namespace fretloom::cli {

QList<QCommandLineOption> PositionOptions()
{
    return {Option().chordKey,  Option().chordScale, Option().anyInstrument, Option().anyPreset, Option().tuning,
            Option().system,    Option().numbering,  Option().stretch,       Option().sharps};
}

int Positions(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, PositionOptions());
    // Both options are needed because positions are found for a key and a scale together; neither
    // has a default.
    if (!parser.isSet(Option().chordKey) || !parser.isSet(Option().chordScale))
        throw Bad{QStringLiteral("positions needs --key NOTE and --scale NAME, e.g. fretloom positions --key A "
                                 "--scale \"Pentatonic Minor\"")};
    if (!parser.positionalArguments().isEmpty())
        throw Bad{QStringLiteral("positions takes no notes, only options; %1 is not one")
                      .arg(Quote(parser.positionalArguments().constFirst()))};
    const music::NoteIndex key = Note(parser.value(Option().chordKey));
    const music::ScaleIndex scale = ScaleNamed(parser.value(Option().chordScale));
    // The custom scale is refused here because it has no notes for music::ScalePositions to place.
    if (scale == music::kCustomScale)
        throw Bad{QStringLiteral("“Custom Scale” has no notes to place; name a scale")};

    music::PositionOptions options;
    if (parser.isSet(Option().system)) {
        const QString word = parser.value(Option().system);
        const auto system = music::ParsePositionSystem(word.toStdString());
        if (!system)
            throw Bad{QStringLiteral("unknown system %1; give nps, caged or span").arg(Quote(word))};
        options.system = *system;
    }
    if (parser.isSet(Option().numbering)) {
        const QString word = parser.value(Option().numbering);
        const auto numbering = music::ParseNumbering(word.toStdString());
        if (!numbering)
            throw Bad{QStringLiteral("unknown numbering %1; give tonic or lowest").arg(Quote(word))};
        options.numbering = *numbering;
    }
    // This compares against the system just parsed, or against the default in
    // music::PositionOptions when no --system was given. A stretch given with any other system is
    // refused, not silently ignored.
    if (parser.isSet(Option().stretch) && options.system != music::PositionSystem::Span)
        throw Bad{QStringLiteral("--stretch goes with --system span")};
    options.stretch = NumberOption(parser, Option().stretch, 0, music::kMostStretch, 0);

    const music::Instrument& instrument = InstrumentOf(parser);
    const std::vector<music::NoteIndex> strings = StringsOf(parser, instrument, instrument.Standard());
    const music::PositionSearch search =
        music::ScalePositions(key, music::Scale(scale).offsets, PitchesOf(instrument, strings), options);
    const bool sharps = parser.isSet(Option().sharps);
    const QString scaleName = Text(music::NoteName(key, sharps)) + QLatin1Char(' ') + Text(music::Scale(scale).listName);
    // An empty search is an error carrying the search's own reason, so the heading is never
    // printed without positions under it.
    if (search.positions.empty())
        throw Bad{QStringLiteral("no positions of %1 on these strings: %2").arg(scaleName, Text(search.reason))};

    // The string notes are joined with single spaces for the heading; strings E, A and D give "E A
    // D".
    QString tuning;
    for (music::NoteIndex n : strings)
        tuning += (tuning.isEmpty() ? QString() : QStringLiteral(" ")) + Text(music::NoteName(n, sharps));
    Write(stdout, QStringLiteral("%1 on %2 tuned %3\n").arg(scaleName, Text(instrument.name), tuning));
    std::fputs(music::PositionsText(strings, key, search, options, sharps, ColourWanted()).c_str(), stdout);
    return 0;
}

}  // namespace fretloom::cli
