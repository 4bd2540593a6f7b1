#include "cli/commandline.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include "files/sessionfile.h"
#include "music/boardview.h"
#include "music/colouring.h"
#include "music/names.h"
#include "music/notes.h"
#include "music/session.h"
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

music::NoteIndex Note(const QString& text)
{
    const auto note = music::ParseNoteName(text.toStdString());
    if (!note)
        throw Bad{QStringLiteral("unknown note %1; notes are written %2, in any case")
                      .arg(Quote(text), QString::fromStdString(music::AcceptedNoteNames()))};
    return *note;
}

// Notes given as separate arguments, as one argument with spaces, or both.
std::vector<music::NoteIndex> Notes(const QStringList& texts)
{
    std::vector<music::NoteIndex> notes;
    // Split by hand: a regular expression would cost the command a compiler's start-up.
    for (const QString& text : texts) {
        QString word;
        for (const QChar c : text + QLatin1Char(' ')) {
            if (!c.isSpace() && c != QLatin1Char(',')) {
                word += c;
            } else if (!word.isEmpty()) {
                notes.push_back(Note(word));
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

struct Options {
    QCommandLineOption tonic = Valued("tonic", "The tonic to detect from (required).", "NOTE");
    QCommandLineOption finderTonic =
        Valued("tonic", "Count roots upwards from this note (default: the first note).", "NOTE");
    QCommandLineOption preset = Valued("preset",
                                       "A tuning preset: Standard, \"Down One-Half Step\", \"Down One Step\" (the "
                                       "window's start) or \"Dropped D\".",
                                       "NAME");
    QCommandLineOption tuning =
        Valued("tuning", "Six open-string notes, string 1 (the highest) first, e.g. \"D A F C G D\".", "NOTES");
    QCommandLineOption key = Valued("key", "The key of --scale (default E).", "NOTE");
    QCommandLineOption scale = Valued(
        "scale", "Colour a scale of the list, e.g. \"Pentatonic Minor\": its key as <E>, its other notes as [A].", "NAME");
    QCommandLineOption notes = Valued("notes", "Select these notes, e.g. \"A C E\".", "NOTES");
    QCommandLineOption sharps{QStringLiteral("sharps"), QStringLiteral("Name notes with sharps (G#, not Ab).")};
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
    return {Option().preset, Option().tuning, Option().key, Option().scale, Option().notes, Option().sharps};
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
    return top.helpText() +
           QStringLiteral("\nCommands:\n"
                          "  fretloom detect --tonic NOTE NOTE...\n"
                          "      Prints the scales that contain the notes, counted from the tonic: the results\n"
                          "      window's caption, then its report lines.\n") +
           OptionLines({Option().tonic}) +
           QStringLiteral("\n"
                          "  fretloom find [--tonic NOTE] [--sharps] NOTE...\n"
                          "      Prints the Scale Finder's rows: every root and scale that holds the notes\n"
                          "      (exact, containing, near misses), in the Scale Finder window's columns.\n") +
           OptionLines({Option().finderTonic, Option().sharps}) +
           QStringLiteral("\n"
                          "  fretloom board [options] [FILE]\n"
                          "      Draws the fretboard, frets 0 to 24, string 1 on top: a saved board FILE, or the\n"
                          "      one the options describe. Selected notes show as [A] and the key or tonic as\n"
                          "      <E>, coloured too when the output is a terminal and NO_COLOR is not set. A\n"
                          "      saved board keeps its view: intervals or degrees, left-handed, low string on\n"
                          "      top, and the fret window (on a terminal, the frets outside it turn faint).\n") +
           OptionLines(BoardOptions()) +
           QStringLiteral("\n"
                          "  fretloom tune [--once] [--input NAME] [--sharps]\n"
                          "  fretloom tune --inputs\n"
                          "      Listens to an input and prints the note it hears, its frequency and its offset\n"
                          "      in cents, e.g. \"A2 110.02 Hz +0.3 cents\": a line whenever the note or its\n"
                          "      tuning moves by a cent or more, until interrupted.\n") +
           OptionLines({Option().once, Option().input, Option().inputs, Option().sharps}) +
           QStringLiteral("\n"
                          "Notes are written %1, in any case.\n"
                          "\n"
                          "Exit status:\n"
                          "  0 on success, 2 for bad arguments, an unknown note or scale, a bad file, or an\n"
                          "  input that cannot be listened to.\n")
               .arg(QString::fromStdString(music::AcceptedNoteNames()));
}

void SetUp(QCommandLineParser& top)
{
    top.setApplicationDescription(
        QStringLiteral("Fretloom shows where every note lies on a six-string guitar fretboard, frets 0 to 24, for\n"
                       "any tuning, and which of 71 scales contain the notes you select. Without a command it\n"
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

// The notes a command selects: its arguments, at least one, each a note name.
std::vector<music::NoteIndex> Selection(const QCommandLineParser& parser, const char* example)
{
    const auto notes = Notes(parser.positionalArguments());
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
    ParseCommand(parser, args, {Option().finderTonic, Option().sharps});
    const auto notes = Selection(parser, "find A C D E G");
    const music::NoteIndex tonic =
        parser.isSet(Option().finderTonic) ? Note(parser.value(Option().finderTonic)) : notes.front();
    std::fputs(music::FinderText(SetOf(notes), tonic, parser.isSet(Option().sharps)).c_str(), stdout);
    return 0;
}

int Detect(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().tonic});
    if (!parser.isSet(Option().tonic))
        throw Bad{QStringLiteral("detect needs --tonic NOTE")};
    const music::NoteIndex tonic = Note(parser.value(Option().tonic));
    std::fputs(music::DetectionText(SetOf(Selection(parser, "detect --tonic A A C D E G")), tonic).c_str(), stdout);
    return 0;
}

bool ColourWanted()
{
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) && !(noColour && *noColour) && !(term && std::string(term) == "dumb");
}

int Board(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, BoardOptions());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        throw Bad{QStringLiteral("board takes one file, not %1").arg(positional.size())};
    const bool sharps = parser.isSet(Option().sharps);

    music::Session s;
    if (!positional.isEmpty()) {
        for (const QCommandLineOption& o : BoardOptions())
            if (o.names() != Option().sharps.names() && parser.isSet(o))
                throw Bad{QStringLiteral("board takes a file or --%1, not both").arg(o.names().constFirst())};
        const files::ReadResult read = files::ReadSessionFile(positional.constFirst());
        if (!read.session)
            throw Bad{QStringLiteral("could not open %1: %2").arg(Quote(positional.constFirst()), read.error)};
        s = *read.session;
    } else {
        if (parser.isSet(Option().preset) && parser.isSet(Option().tuning))
            throw Bad{QStringLiteral("give --preset or --tuning, not both")};
        if (parser.isSet(Option().preset)) {
            const QString name = parser.value(Option().preset);
            const auto preset = music::FindTuningPreset(name.toStdString());
            const auto tuning = preset ? music::TuningPreset(*preset) : std::nullopt;
            if (!tuning)
                throw Bad{QStringLiteral("unknown tuning preset %1; the presets are Standard, “Down One-Half "
                                         "Step”, “Down One Step” and “Dropped D”")
                              .arg(Quote(name))};
            s.strings = *tuning;
        }
        if (parser.isSet(Option().tuning)) {
            const auto notes = Notes({parser.value(Option().tuning)});
            if (notes.size() != music::kStringCount)
                throw Bad{QStringLiteral("--tuning needs six notes, string 1 first, not %1").arg(notes.size())};
            std::copy(notes.begin(), notes.end(), s.strings.begin());
        }
        const bool preset = parser.isSet(Option().key) || parser.isSet(Option().scale);
        if (preset && parser.isSet(Option().notes))
            throw Bad{QStringLiteral("give --key and --scale, or --notes, not both")};
        if (parser.isSet(Option().key))
            s.key = Note(parser.value(Option().key));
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
            for (music::NoteIndex n : Notes({parser.value(Option().notes)}))
                s.marks[static_cast<std::size_t>(n)] = music::Mark::Selected;
    }
    // A file's view turns the board as it did in the window; the options draw the board as designed.
    const std::string text =
        music::BoardText(s.strings, s.marks, s.sharp || sharps, ColourWanted(), s.view.value_or(music::BoardView{}),
                         music::LabelReference(s.key, s.scale, s.tonic));
    std::fputs(text.c_str(), stdout);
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
                           command == QLatin1String("board") || command == QLatin1String("tune");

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
        throw Bad{QStringLiteral("give at most one file to open; commands are detect, find, board and tune")};
    } catch (const Bad& bad) {
        QString message = bad.message;
        if (message.endsWith(QLatin1Char('.')))
            message.chop(1);
        Write(stderr, QStringLiteral("fretloom: %1.\n").arg(message));
        return {kBadArguments, {}};
    }
}

}  // namespace fretloom::cli
