/*
 * Runs the board command and writes the instruments section of the help. Board builds a Session
 * either from a saved file or from the instrument, tuning, key, scale and note options, refusing
 * to mix the two. It then renders the Session with BoardText, colouring the text only when
 * ColourWanted allows it. InstrumentLines lists each instrument's standard open pitches and wraps
 * its preset names to the help's width.
 */
#include "commands.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/sessionfile.h"
#include "music/boardview.h"
#include "music/colouring.h"
#include "music/names.h"
#include "music/pitch.h"
#include "music/session.h"
#include "music/terminal.h"
#include "support.h"

namespace fretloom::cli {

namespace {

bool ColourWanted()
{
    // Colour goes only to a terminal. An empty NO_COLOR still allows colour; a non-empty one, or
    // TERM set to dumb, turns it off.
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) && !(noColour && *noColour) && !(term && std::string(term) == "dumb");
}

// The instrument --instrument names; the designed guitar without it.
}  // namespace

// The instruments with their standard tunings and presets, for the help and so for fretloom(1).
QString InstrumentLines()
{
    // A line is wrapped when adding a space and the next item would take it past 79 characters.
    constexpr int kWidth = 79;
    const QString indent(20, QLatin1Char(' '));
    QString lines;
    for (const music::Instrument& i : music::Instruments()) {
        QString pitches;
        for (int p : i.Standard().pitches)
            pitches += QLatin1Char(' ') + QString::fromStdString(music::PitchName(p, true));
        QString line = QStringLiteral("  %1").arg(Text(i.id), -18) + Text(i.name) + QLatin1Char(':') + pitches;
        if (&i == &music::DesignedGuitar())
            line += QStringLiteral(" (the default)");
        lines += line + QLatin1Char('\n');
        // The presets, wrapped between names so that none is cut in two.
        QStringList names = PresetNames(i, true);
        // For example, the 20-space indent plus "presets" is 27 characters, so items keep joining
        // the line while the total stays at most 79. A name too long even for a fresh line still
        // goes on one, past the width. If the first name does not fit after the word, "presets"
        // stands alone on its line.
        line = indent + (names.size() == 1 ? QStringLiteral("preset") : QStringLiteral("presets"));
        for (qsizetype k = 0; k < names.size(); ++k) {
            // Every name but the last carries a comma, and that comma counts toward the width.
            const QString item = names[k] + (k + 1 < names.size() ? QStringLiteral(",") : QString());
            if (line.size() + 1 + item.size() > kWidth) {
                lines += line + QLatin1Char('\n');
                line = indent + item;
            } else {
                line += QLatin1Char(' ') + item;
            }
        }
        lines += line + QLatin1Char('\n');
    }
    return lines;
}

QList<QCommandLineOption> BoardOptions()
{
    return {Option().instrument, Option().preset, Option().tuning, Option().key,
            Option().scale,      Option().notes,  Option().sharps, Option().names};
}

int Board(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, BoardOptions());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        throw Bad{QStringLiteral("board takes one file, not %1").arg(positional.size())};
    // Read apart from the Session's own sharp flag; either of the two turns on sharp names when
    // the board is drawn.
    const bool sharps = parser.isSet(Option().sharps);
    music::NameSystem system = NameSystemOf(parser);

    music::Session s;
    std::vector<music::NoteIndex> strings;
    if (!positional.isEmpty()) {
        // Only --sharps and --names may be given with a file. Any other board option set alongside
        // it is an error that names that option.
        for (const QCommandLineOption& o : BoardOptions())
            if (o.names() != Option().sharps.names() && o.names() != Option().names.names() && parser.isSet(o))
                throw Bad{QStringLiteral("board takes a file or --%1, not both").arg(o.names().constFirst())};
        const files::ReadResult read = files::ReadSessionFile(positional.constFirst());
        if (!read.session)
            throw Bad{QStringLiteral("could not open %1: %2").arg(Quote(positional.constFirst()), read.error)};
        s = *read.session;
        // With a file, the file's strings are the tuning, and the instrument and tuning options
        // play no part.
        strings.assign(s.strings.begin(), s.strings.end());
        // Named as the window named them, unless --names asks otherwise.
        if (s.view && !parser.isSet(Option().names))
            system = s.view->names;
    } else {
        const music::Instrument& instrument = InstrumentOf(parser);
        // TuningOf also gets the instrument's Start preset; the help says board draws each
        // instrument in its first preset unless --preset or --tuning says otherwise.
        strings = TuningOf(parser, instrument, system, instrument.Start());
        const bool preset = parser.isSet(Option().key) || parser.isSet(Option().scale);
        if (preset && parser.isSet(Option().notes))
            throw Bad{QStringLiteral("give --key and --scale, or --notes, not both")};
        if (parser.isSet(Option().key))
            s.key = Note(parser.value(Option().key), system);
        if (parser.isSet(Option().scale)) {
            const QString name = parser.value(Option().scale);
            const auto scale = music::FindScale(name.toStdString());
            if (!scale)
                throw Bad{QStringLiteral("unknown scale %1; scales are named as in the window's list, e.g. "
                                         "“Major (Ionian)” or “Pentatonic Minor”, in any case")
                              .arg(Quote(name))};
            s.scale = *scale;
        }
        // Because --notes excludes --key and --scale, notes given with --notes are laid as
        // Selected over the marks of the Session's default key and scale.
        s.marks = music::PresetMarks(s.key, music::Scale(s.scale).offsets);
        if (parser.isSet(Option().notes))
            for (music::NoteIndex n : Notes({parser.value(Option().notes)}, system))
                s.marks[static_cast<std::size_t>(n)] = music::Mark::Selected;
    }
    // A file's view turns the board as it did in the window; the options draw the board as designed.
    const music::BoardView view = s.view.value_or(music::BoardView{});
    // The whole board is printed with one fputs, and success returns 0; every error leaves earlier
    // by throwing Bad.
    const std::string text = music::BoardText(strings, s.marks, s.sharp || sharps, ColourWanted(), view,
                                              music::LabelReference(view, s.key, s.scale, s.tonic), system);
    std::fputs(text.c_str(), stdout);
    return 0;
}

}  // namespace fretloom::cli
