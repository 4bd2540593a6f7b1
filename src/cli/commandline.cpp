#include "cli/commandline.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include "files/sessionfile.h"
#include "music/boardview.h"
#include "music/chords.h"
#include "music/chordtext.h"
#include "music/colouring.h"
#include "music/instruments.h"
#include "music/pitch.h"
#include "music/names.h"
#include "music/notes.h"
#include "music/session.h"
#include "music/shapes.h"
#include "music/terminal.h"
#include "tune.h"

namespace fretloom::cli {

namespace {

constexpr int kBadArguments = 2;

// Bad arguments: the message goes to stderr and the program ends with kBadArguments.
struct Bad {
    QString message;
};

void Write(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
}

QString Quote(const QString& s) { return QStringLiteral("\u201c") + s + QStringLiteral("\u201d"); }

// How the names that --names gives are written, for the help and for a name not understood.
QString AcceptedNames(music::NameSystem system)
{
    QString names = QString::fromStdString(music::AcceptedNoteNames(system));
    if (system == music::NameSystem::Solfege)
        names += QStringLiteral(" (# and b do for \u266f and \u266d)");
    return names;
}

music::NoteIndex Note(const QString& text, music::NameSystem system = music::NameSystem::Letters)
{
    const auto note = music::ParseNoteName(text.toStdString(), system);
    if (!note)
        throw Bad{
            QStringLiteral("unknown note %1; notes are written %2, in any case").arg(Quote(text), AcceptedNames(system))};
    return *note;
}

// Notes given as separate arguments, as one argument with spaces, or both.
std::vector<music::NoteIndex> Notes(const QStringList& texts, music::NameSystem system = music::NameSystem::Letters)
{
    std::vector<music::NoteIndex> notes;
    // Split by hand: a regular expression would cost the command a compiler's start-up.
    for (const QString& text : texts) {
        QString word;
        for (const QChar c : text + QLatin1Char(' ')) {
            if (!c.isSpace() && c != QLatin1Char(',')) {
                word += c;
            } else if (!word.isEmpty()) {
                notes.push_back(Note(word, system));
                word.clear();
            }
        }
    }
    return notes;
}

// ---- The options, defined once, so that parsing and the help text cannot disagree.

QCommandLineOption Valued(const char* name, const char* description, const char* value)
{
    return {QString::fromLatin1(name), QString::fromUtf8(description), QString::fromLatin1(value)};
}

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A name as the user types it on the command line: quoted when it has a space, in the help as in
// a shell, in a message as in a sentence.
QString Typed(std::string_view name, bool asTyped = false)
{
    const QString text = Text(name);
    if (!text.contains(QLatin1Char(' ')))
        return text;
    return asTyped ? QLatin1Char('"') + text + QLatin1Char('"') : Quote(text);
}

// Items joined by commas, the last by "and".
QString Listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.constLast();
}

QStringList PresetNames(const music::Instrument& instrument, bool asTyped = false)
{
    QStringList names;
    for (auto list : {instrument.presets, instrument.morePresets})
        for (const music::InstrumentTuning& t : list)
            names << Typed(t.name, asTyped);
    return names;
}

QStringList InstrumentIds()
{
    QStringList ids;
    for (const music::Instrument& i : music::Instruments())
        ids << Text(i.id);
    return ids;
}

struct Options {
    QCommandLineOption tonic = Valued("tonic", "The tonic to detect from (required).", "NOTE");
    QCommandLineOption finderTonic =
        Valued("tonic", "Count roots upwards from this note (default: the first note).", "NOTE");
    QCommandLineOption instrument =
        Valued("instrument", "The instrument, e.g. bass4; see Instruments below (default guitar6).", "ID");
    QCommandLineOption preset =
        Valued("preset", "A tuning preset of the instrument, e.g. \"Dropped D\"; see Instruments below.", "NAME");
    QCommandLineOption tuning = Valued(
        "tuning", "A note for each string, string 1 (the highest) first, e.g. \"D A F C G D\".", "NOTES");
    QCommandLineOption key = Valued("key", "The key of --scale (default E).", "NOTE");
    QCommandLineOption scale = Valued(
        "scale", "Colour a scale of the list, e.g. \"Pentatonic Minor\": its key as <E>, its other notes as [A].", "NAME");
    QCommandLineOption notes = Valued("notes", "Select these notes, e.g. \"A C E\".", "NOTES");
    QCommandLineOption sharps{QStringLiteral("sharps"), QStringLiteral("Name notes with sharps (G#, not Ab).")};
    QCommandLineOption names = Valued(
        "names", "Read and write notes in letters (the default), german (H, B, Cis) or solfege (Do, Re♭).", "SYSTEM");
    QCommandLineOption input = Valued("input", "Listen to this input, named as --inputs lists it (default: the default input).", "NAME");
    QCommandLineOption once{QStringLiteral("once"), QStringLiteral("Print the first steady pitch and end.")};
    QCommandLineOption inputs{QStringLiteral("inputs"), QStringLiteral("List the inputs: name, description, the default marked.")};
};

const Options& Option()
{
    static const Options options;
    return options;
}

QList<QCommandLineOption> BoardOptions()
{
    return {Option().instrument, Option().preset, Option().tuning, Option().key,
            Option().scale,      Option().notes,  Option().sharps, Option().names};
}

// The instruments with their standard tunings and presets, for the help and so for fretloom(1).
QString InstrumentLines()
{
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
        line = indent + (names.size() == 1 ? QStringLiteral("preset") : QStringLiteral("presets"));
        for (qsizetype k = 0; k < names.size(); ++k) {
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

// The chord commands' own options.
struct ChordOptions {
    QCommandLineOption bass =
        Valued("bass", "The lowest note: every reading stands over it (default: every reading in root position).", "NOTE");
    QCommandLineOption key = Valued("key", "The key (required).", "NOTE");
    QCommandLineOption scale = Valued("scale", "A scale of the list, e.g. \"Major (Ionian)\" (required).", "NAME");
};

const ChordOptions& ChordOption()
{
    static const ChordOptions options;
    return options;
}

QString OptionLines(const QList<QCommandLineOption>& options)
{
    QString lines;
    for (const QCommandLineOption& o : options) {
        QString name = QStringLiteral("--") + o.names().constFirst();
        if (!o.valueName().isEmpty())
            name += QLatin1Char(' ') + o.valueName();
        lines += QStringLiteral("      %1  %2\n").arg(name, -16).arg(o.description());
    }
    return lines;
}

// The one help text: fretloom(1) is made from it too.
QString HelpText(const QCommandLineParser& top)
{
    // The parser names the program after argv[0], or with a placeholder when no application object
    // exists, which is always so here: the usage line names it as it is typed.
    QString usage = top.helpText();
    const QString prefix = QStringLiteral("Usage: ");
    if (usage.startsWith(prefix))
        usage.replace(prefix.size(), usage.indexOf(QLatin1Char(' '), prefix.size()) - prefix.size(),
                      QStringLiteral("fretloom"));
    return usage +
           QStringLiteral("\nCommands:\n"
                          "  fretloom detect --tonic NOTE NOTE...\n"
                          "      Prints the scales that contain the notes, counted from the tonic: the results\n"
                          "      window's caption, then its report lines.\n") +
           OptionLines({Option().tonic, Option().names}) +
           QStringLiteral("\n"
                          "  fretloom find [--tonic NOTE] [--sharps] NOTE...\n"
                          "      Prints the Scale Finder's rows: every root and scale that holds the notes\n"
                          "      (exact, containing, near misses), in the Scale Finder window's columns.\n") +
           OptionLines({Option().finderTonic, Option().sharps, Option().names}) +
           QStringLiteral("\n"
                          "  fretloom board [options] [FILE]\n"
                          "      Draws the fretboard, frets 0 to 24, string 1 on top: a saved board FILE, or the\n"
                          "      one the options describe, for any instrument below. Selected notes show as [A]\n"
                          "      and the key or tonic as <E>, coloured too when the output is a terminal and\n"
                          "      NO_COLOR is not set. A saved board keeps its view: intervals or degrees,\n"
                          "      left-handed, low string on top, and the fret window (on a terminal, the frets\n"
                          "      outside it turn faint).\n") +
           OptionLines(BoardOptions()) +
           QStringLiteral("\nInstruments (board --instrument), with their open strings in standard tuning:\n") +
           InstrumentLines() +
           QStringLiteral("Each is drawn in its first preset unless --preset or --tuning says otherwise, and\n"
                          "guitar6 in %1, as the window starts.\n")
               .arg(Typed(music::DesignedGuitar().Start().name, true)) +
           QStringLiteral("\n"
                          "  fretloom chord [--bass NOTE] [--sharps] NOTE...\n"
                          "      Names the chord the notes make: every reading, best first, one a line with its\n"
                          "      symbol first, then its type, formula, notes and the tones it leaves out.\n") +
           OptionLines({ChordOption().bass, Option().sharps}) +
           QStringLiteral("\n"
                          "  fretloom chords --key NOTE --scale NAME [--sharps]\n"
                          "      Prints the chords of a key: for a seven-note scale the triad and the seventh\n"
                          "      chord on each note, with Roman numerals; for others every triad and seventh\n"
                          "      chord that lies in the scale.\n") +
           OptionLines({ChordOption().key, ChordOption().scale, Option().sharps}) +
           QStringLiteral("\n"
                          "  fretloom shapes [--preset NAME | --tuning NOTES] [--sharps] SYMBOL\n"
                          "      Draws where to play a chord, such as C, C#m7, Bbmaj7, D7/F# or Am, as chord\n"
                          "      diagrams grouped up the neck, each headed by its frets from string 6 (x32010).\n"
                          "      In standard tuning (the default) the groups are the CAGED forms.\n") +
           OptionLines({Option().preset, Option().tuning, Option().sharps}) +
           QStringLiteral("\n"
                          "  fretloom tune [--once] [--input NAME] [--sharps]\n"
                          "  fretloom tune --inputs\n"
                          "      Listens to an input and prints the note it hears, its frequency and its offset\n"
                          "      in cents, e.g. \"A2 110.02 Hz +0.3 cents\": a line whenever the note or its\n"
                          "      tuning moves by a cent or more, until interrupted.\n") +
           OptionLines({Option().once, Option().input, Option().inputs, Option().sharps}) +
           QStringLiteral("\n"
                          "Notes are written %1, in any case.\n"
                          "With --names german, %2.\n"
                          "With --names solfege,\n"
                          "  %3.\n"
                          "\n"
                          "Exit status:\n"
                          "  0 on success, 2 for bad arguments, an unknown note or scale, a bad file, an\n"
                          "  unknown chord symbol, a chord with no shape in the tuning, or an input that\n"
                          "  cannot be listened to.\n")
               .arg(QString::fromStdString(music::AcceptedNoteNames()), AcceptedNames(music::NameSystem::German),
                    AcceptedNames(music::NameSystem::Solfege));
}

void SetUp(QCommandLineParser& top)
{
    top.setApplicationDescription(
        QStringLiteral("Fretloom shows where every note lies on the fretboard of a guitar, a bass, a ukulele or a\n"
                       "mandolin, frets 0 to 24, for any tuning, and which of 71 scales contain the notes you\n"
                       "select. Without a command it\n"
                       "opens its window, and the board FILE (a .fretloom file) when one is given."));
    top.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A saved board to open."),
                              QStringLiteral("[FILE]"));
    // Not addHelpOption(): its --help-all promises the toolkit's options, which no command takes.
    top.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")});
    top.addVersionOption();
}

// Parses a command's own arguments (after its name); bad ones throw.
void ParseCommand(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    if (!parser.parse(args))
        throw Bad{parser.errorText()};
}

// The names --names asks for; letters without it.
music::NameSystem NameSystemOf(const QCommandLineParser& parser)
{
    if (!parser.isSet(Option().names))
        return music::NameSystem::Letters;
    const QString word = parser.value(Option().names);
    const auto system = music::ParseNameSystem(word.toStdString());
    if (!system)
        throw Bad{QStringLiteral("unknown names %1; give letters, german or solfege").arg(Quote(word))};
    return *system;
}

// The notes a command selects: its arguments, at least one, each a note name.
std::vector<music::NoteIndex> Selection(const QCommandLineParser& parser, const char* example,
                                        music::NameSystem system = music::NameSystem::Letters)
{
    const auto notes = Notes(parser.positionalArguments(), system);
    if (notes.empty())
        throw Bad{QStringLiteral("give the selected notes, e.g. fretloom %1").arg(QLatin1String(example))};
    return notes;
}

music::NoteSet SetOf(const std::vector<music::NoteIndex>& notes)
{
    music::NoteSet set;
    for (music::NoteIndex n : notes)
        set = set.With(n);
    return set;
}

int Find(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().finderTonic, Option().sharps, Option().names});
    const music::NameSystem system = NameSystemOf(parser);
    const auto notes = Selection(parser, "find A C D E G", system);
    const music::NoteIndex tonic =
        parser.isSet(Option().finderTonic) ? Note(parser.value(Option().finderTonic), system) : notes.front();
    std::fputs(music::FinderText(SetOf(notes), tonic, parser.isSet(Option().sharps), system).c_str(), stdout);
    return 0;
}

int Detect(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().tonic, Option().names});
    const music::NameSystem system = NameSystemOf(parser);
    if (!parser.isSet(Option().tonic))
        throw Bad{QStringLiteral("detect needs --tonic NOTE")};
    const music::NoteIndex tonic = Note(parser.value(Option().tonic), system);
    // The report names scales only, so the names change only what is read.
    std::fputs(music::DetectionText(SetOf(Selection(parser, "detect --tonic A A C D E G", system)), tonic).c_str(),
               stdout);
    return 0;
}

bool ColourWanted()
{
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) && !(noColour && *noColour) && !(term && std::string(term) == "dumb");
}

// The instrument --instrument names; the designed guitar without it.
const music::Instrument& InstrumentOf(const QCommandLineParser& parser)
{
    if (!parser.isSet(Option().instrument))
        return music::DesignedGuitar();
    const QString id = parser.value(Option().instrument);
    const music::Instrument* instrument = music::FindInstrument(id.toStdString());
    if (!instrument)
        throw Bad{QStringLiteral("unknown instrument %1; the instruments are %2").arg(Quote(id), Listed(InstrumentIds()))};
    return *instrument;
}

QString CountWord(int count)
{
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight"};
    return count >= 0 && count < static_cast<int>(std::size(kWords)) ? QLatin1String(kWords[count])
                                                                      : QString::number(count);
}

int Board(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, BoardOptions());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        throw Bad{QStringLiteral("board takes one file, not %1").arg(positional.size())};
    const bool sharps = parser.isSet(Option().sharps);
    music::NameSystem system = NameSystemOf(parser);

    music::Session s;
    std::vector<music::NoteIndex> strings;
    if (!positional.isEmpty()) {
        for (const QCommandLineOption& o : BoardOptions())
            if (o.names() != Option().sharps.names() && o.names() != Option().names.names() && parser.isSet(o))
                throw Bad{QStringLiteral("board takes a file or --%1, not both").arg(o.names().constFirst())};
        const files::ReadResult read = files::ReadSessionFile(positional.constFirst());
        if (!read.session)
            throw Bad{QStringLiteral("could not open %1: %2").arg(Quote(positional.constFirst()), read.error)};
        s = *read.session;
        strings.assign(s.strings.begin(), s.strings.end());
        // Named as the window named them, unless --names asks otherwise.
        if (s.view && !parser.isSet(Option().names))
            system = s.view->names;
    } else {
        const music::Instrument& instrument = InstrumentOf(parser);
        // Messages name the instrument only where the user did.
        const QString of = parser.isSet(Option().instrument) ? QStringLiteral(" for ") + Text(instrument.id) : QString();
        strings = music::NotesOf(instrument.Start());
        if (parser.isSet(Option().preset) && parser.isSet(Option().tuning))
            throw Bad{QStringLiteral("give --preset or --tuning, not both")};
        if (parser.isSet(Option().preset)) {
            const QString name = parser.value(Option().preset);
            const music::InstrumentTuning* tuning = music::FindPreset(instrument, name.toStdString());
            const QStringList presets = PresetNames(instrument);
            if (!tuning)
                throw Bad{QStringLiteral("unknown tuning preset %1%2; %3 %4")
                              .arg(Quote(name), of,
                                   presets.size() == 1 ? QStringLiteral("its one preset is") : QStringLiteral("the presets are"),
                                   Listed(presets))};
            strings = music::NotesOf(*tuning);
        }
        if (parser.isSet(Option().tuning)) {
            strings = Notes({parser.value(Option().tuning)}, system);
            if (static_cast<int>(strings.size()) != instrument.Strings())
                throw Bad{QStringLiteral("--tuning needs %1 notes%2, string 1 first, not %3")
                              .arg(CountWord(instrument.Strings()), of)
                              .arg(strings.size())};
        }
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
        s.marks = music::PresetMarks(s.key, music::Scale(s.scale).offsets);
        if (parser.isSet(Option().notes))
            for (music::NoteIndex n : Notes({parser.value(Option().notes)}, system))
                s.marks[static_cast<std::size_t>(n)] = music::Mark::Selected;
    }
    // A file's view turns the board as it did in the window; the options draw the board as designed.
    const music::BoardView view = s.view.value_or(music::BoardView{});
    const std::string text = music::BoardText(strings, s.marks, s.sharp || sharps, ColourWanted(), view,
                                              music::LabelReference(view, s.key, s.scale, s.tonic), system);
    std::fputs(text.c_str(), stdout);
    return 0;
}

music::ScaleIndex ScaleNamed(const QString& name)
{
    const auto scale = music::FindScale(name.toStdString());
    if (!scale)
        throw Bad{QStringLiteral("unknown scale %1; scales are named as in the window's list, e.g. "
                                 "“Major (Ionian)” or “Pentatonic Minor”, in any case")
                      .arg(Quote(name))};
    return *scale;
}

int ChordNames(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {ChordOption().bass, Option().sharps});
    const auto notes = Selection(parser, "chord --bass E E G C");
    std::optional<music::NoteIndex> bass;
    if (parser.isSet(ChordOption().bass))
        bass = Note(parser.value(ChordOption().bass));
    std::fputs(music::ChordNamesText(SetOf(notes), bass, parser.isSet(Option().sharps)).c_str(), stdout);
    return 0;
}

int KeyChords(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {ChordOption().key, ChordOption().scale, Option().sharps});
    if (!parser.isSet(ChordOption().key) || !parser.isSet(ChordOption().scale))
        throw Bad{QStringLiteral("chords needs --key NOTE and --scale NAME, e.g. fretloom chords --key C --scale "
                                 "\"Major (Ionian)\"")};
    if (!parser.positionalArguments().isEmpty())
        throw Bad{QStringLiteral("chords takes no notes, only --key and --scale")};
    const music::NoteIndex key = Note(parser.value(ChordOption().key));
    const music::ScaleIndex scale = ScaleNamed(parser.value(ChordOption().scale));
    if (scale == music::kCustomScale)
        throw Bad{QStringLiteral("“Custom Scale” has no notes to build chords on; name a scale")};
    std::fputs(music::KeyChordsText(key, scale, parser.isSet(Option().sharps)).c_str(), stdout);
    return 0;
}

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

int TuneCommand(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().once, Option().input, Option().inputs, Option().sharps});
    if (!parser.positionalArguments().isEmpty())
        throw Bad{QStringLiteral("tune takes no %1").arg(Quote(parser.positionalArguments().constFirst()))};
    TuneRequest request;
    request.input = parser.value(Option().input).toStdString();
    request.once = parser.isSet(Option().once);
    request.sharp = parser.isSet(Option().sharps);
    request.inputs = parser.isSet(Option().inputs);
    std::string error;
    if (!Tune(request, error))
        throw Bad{QString::fromStdString(error)};
    return 0;
}

}  // namespace

Launch Dispatch(int argc, char* argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QString command = args.size() > 1 ? args.at(1) : QString();
    const bool isCommand = command == QLatin1String("detect") || command == QLatin1String("find") ||
                           command == QLatin1String("board") || command == QLatin1String("chord") ||
                           command == QLatin1String("chords") || command == QLatin1String("shapes") ||
                           command == QLatin1String("tune");

    QCommandLineParser top;
    SetUp(top);
    if (!isCommand && top.parse(args) && !top.isSet(QStringLiteral("help")) &&
        !top.isSet(QStringLiteral("version")) && top.positionalArguments().size() <= 1)
        return {std::nullopt, top.positionalArguments().value(0)};

    // Everything else ends here, without a display and without an application object, which none
    // of it needs.
    try {
        if (isCommand) {
            QStringList rest = args.mid(2);
            rest.prepend(args.at(0) + QLatin1Char(' ') + command);
            if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
                Write(stdout, HelpText(top));
                return {0, {}};
            }
            if (command == QLatin1String("detect"))
                return {Detect(rest), {}};
            if (command == QLatin1String("chord"))
                return {ChordNames(rest), {}};
            if (command == QLatin1String("chords"))
                return {KeyChords(rest), {}};
            if (command == QLatin1String("shapes"))
                return {Shapes(rest), {}};
            if (command == QLatin1String("tune"))
                return {TuneCommand(rest), {}};
            return {command == QLatin1String("find") ? Find(rest) : Board(rest), {}};
        }
        if (!top.parse(args))
            throw Bad{top.errorText()};
        if (top.isSet(QStringLiteral("help"))) {
            Write(stdout, HelpText(top));
            return {0, {}};
        }
        if (top.isSet(QStringLiteral("version"))) {
            Write(stdout, QStringLiteral("fretloom " FRETLOOM_VERSION "\n"));
            return {0, {}};
        }
        throw Bad{QStringLiteral("give at most one file to open; commands are detect, find, board, chord, chords, "
                                 "shapes and tune")};
    } catch (const Bad& bad) {
        QString message = bad.message;
        if (message.endsWith(QLatin1Char('.')))
            message.chop(1);
        Write(stderr, QStringLiteral("fretloom: %1.\n").arg(message));
        return {kBadArguments, {}};
    }
}

}  // namespace fretloom::cli
