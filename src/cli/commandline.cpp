#include "cli/commandline.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "files/sessionfile.h"
#include "music/colouring.h"
#include "music/names.h"
#include "music/notes.h"
#include "music/session.h"
#include "music/terminal.h"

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
    for (const QString& text : texts)
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
            notes.push_back(Note(word));
    return notes;
}

// ---- The options, one list, so that parsing and the help text cannot disagree.

const QCommandLineOption& TonicOption()
{
    static const QCommandLineOption o(QStringLiteral("tonic"), QStringLiteral("The tonic to detect from (required)."),
                                      QStringLiteral("NOTE"));
    return o;
}
const QCommandLineOption& PresetOption()
{
    static const QCommandLineOption o(QStringLiteral("preset"),
                                      QStringLiteral("A tuning preset: Standard, \"Down One-Half Step\", \"Down One "
                                                     "Step\" (the window's start) or \"Dropped D\"."),
                                      QStringLiteral("NAME"));
    return o;
}
const QCommandLineOption& TuningOption()
{
    static const QCommandLineOption o(QStringLiteral("tuning"),
                                      QStringLiteral("Six open-string notes, string 1 (the highest) first, e.g. "
                                                     "\"D A F C G D\"."),
                                      QStringLiteral("NOTES"));
    return o;
}
const QCommandLineOption& KeyOption()
{
    static const QCommandLineOption o(QStringLiteral("key"), QStringLiteral("The key of --scale (default E)."),
                                      QStringLiteral("NOTE"));
    return o;
}
const QCommandLineOption& ScaleOption()
{
    static const QCommandLineOption o(QStringLiteral("scale"),
                                      QStringLiteral("Colour a scale of the list, e.g. \"Pentatonic Minor\": its key "
                                                     "as <E>, its other notes as [A]."),
                                      QStringLiteral("NAME"));
    return o;
}
const QCommandLineOption& NotesOption()
{
    static const QCommandLineOption o(QStringLiteral("notes"), QStringLiteral("Select these notes, e.g. \"A C E\"."),
                                      QStringLiteral("NOTES"));
    return o;
}
const QCommandLineOption& SharpsOption()
{
    static const QCommandLineOption o(QStringLiteral("sharps"), QStringLiteral("Name notes with sharps (G#, not Ab)."));
    return o;
}
const QCommandLineOption& FinderTonicOption()
{
    static const QCommandLineOption o(QStringLiteral("tonic"),
                                      QStringLiteral("Count roots upwards from this note (default: the first note)."),
                                      QStringLiteral("NOTE"));
    return o;
}

QList<QCommandLineOption> BoardOptions()
{
    return {PresetOption(), TuningOption(), KeyOption(), ScaleOption(), NotesOption(), SharpsOption()};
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
           OptionLines({TonicOption()}) +
           QStringLiteral("\n"
                          "  fretloom find [--tonic NOTE] [--sharps] NOTE...\n"
                          "      Prints the Scale Finder's rows: every root and scale that holds the notes\n"
                          "      (exact, containing, near misses), in the Scale Finder window's columns.\n") +
           OptionLines({FinderTonicOption(), SharpsOption()}) +
           QStringLiteral("\n"
                          "  fretloom board [options] [FILE]\n"
                          "      Draws the fretboard, frets 0 to 24, string 1 on top: a saved board FILE, or the\n"
                          "      one the options describe. Selected notes show as [A] and the key or tonic as\n"
                          "      <E>, coloured too when the output is a terminal and NO_COLOR is not set.\n") +
           OptionLines(BoardOptions()) +
           QStringLiteral("\n"
                          "Notes are written %1, in any case.\n"
                          "\n"
                          "Exit status:\n"
                          "  0 on success, 2 for bad arguments, an unknown note or scale, or a bad file.\n")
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

int Find(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {FinderTonicOption(), SharpsOption()});
    const auto notes = Notes(parser.positionalArguments());
    if (notes.empty())
        throw Bad{QStringLiteral("find needs the selected notes, e.g. fretloom find A C D E G")};
    music::NoteSet selected;
    for (music::NoteIndex n : notes)
        selected = selected.With(n);
    const music::NoteIndex tonic = parser.isSet(FinderTonicOption()) ? Note(parser.value(FinderTonicOption())) : notes.front();
    const std::string out = music::FinderText(selected, tonic, parser.isSet(SharpsOption()));
    std::fputs(out.c_str(), stdout);
    return 0;
}

int Detect(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {TonicOption()});
    if (!parser.isSet(TonicOption()))
        throw Bad{QStringLiteral("detect needs --tonic NOTE")};
    const music::NoteIndex tonic = Note(parser.value(TonicOption()));
    const auto notes = Notes(parser.positionalArguments());
    if (notes.empty())
        throw Bad{QStringLiteral("detect needs the selected notes, e.g. fretloom detect --tonic A A C D E G")};

    music::NoteSet selected;
    for (music::NoteIndex n : notes)
        selected = selected.With(n);
    const std::string out = music::DetectionText(selected, tonic);
    std::fputs(out.c_str(), stdout);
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
    const bool sharps = parser.isSet(SharpsOption());

    music::Session s;
    if (!positional.isEmpty()) {
        for (const QCommandLineOption& o : BoardOptions())
            if (&o != &SharpsOption() && parser.isSet(o))
                throw Bad{QStringLiteral("board takes a file or --%1, not both").arg(o.names().constFirst())};
        const files::ReadResult read = files::ReadSessionFile(positional.constFirst());
        if (!read.session)
            throw Bad{QStringLiteral("could not open %1: %2").arg(Quote(positional.constFirst()), read.error)};
        s = *read.session;
    } else {
        if (parser.isSet(PresetOption()) && parser.isSet(TuningOption()))
            throw Bad{QStringLiteral("give --preset or --tuning, not both")};
        if (parser.isSet(PresetOption())) {
            const QString name = parser.value(PresetOption());
            const auto preset = music::FindTuningPreset(name.toStdString());
            const auto tuning = preset ? music::TuningPreset(*preset) : std::nullopt;
            if (!tuning)
                throw Bad{QStringLiteral("unknown tuning preset %1; the presets are Standard, “Down One-Half "
                                         "Step”, “Down One Step” and “Dropped D”")
                              .arg(Quote(name))};
            s.strings = *tuning;
        }
        if (parser.isSet(TuningOption())) {
            const auto notes = Notes({parser.value(TuningOption())});
            if (notes.size() != music::kStringCount)
                throw Bad{QStringLiteral("--tuning needs six notes, string 1 first, not %1").arg(notes.size())};
            std::copy(notes.begin(), notes.end(), s.strings.begin());
        }
        const bool preset = parser.isSet(KeyOption()) || parser.isSet(ScaleOption());
        if (preset && parser.isSet(NotesOption()))
            throw Bad{QStringLiteral("give --key and --scale, or --notes, not both")};
        if (parser.isSet(KeyOption()))
            s.key = Note(parser.value(KeyOption()));
        if (parser.isSet(ScaleOption())) {
            const QString name = parser.value(ScaleOption());
            const auto scale = music::FindScale(name.toStdString());
            if (!scale)
                throw Bad{QStringLiteral("unknown scale %1; scales are named as in the window's list, e.g. "
                                         "“Major (Ionian)” or “Pentatonic Minor”, in any case")
                              .arg(Quote(name))};
            s.scale = *scale;
        }
        s.marks = music::PresetMarks(s.key, music::Scale(s.scale).offsets);
        if (parser.isSet(NotesOption()))
            for (music::NoteIndex n : Notes({parser.value(NotesOption())}))
                s.marks[static_cast<std::size_t>(n)] = music::Mark::Selected;
    }
    const std::string text = music::BoardText(s.strings, s.marks, s.sharp || sharps, ColourWanted());
    std::fputs(text.c_str(), stdout);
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
                           command == QLatin1String("board");

    QCommandLineParser top;
    SetUp(top);
    if (!isCommand && top.parse(args) && !top.isSet(QStringLiteral("help")) &&
        !top.isSet(QStringLiteral("version")) && top.positionalArguments().size() <= 1)
        return {std::nullopt, top.positionalArguments().value(0)};

    // Everything else ends here, without a display: an application object of the core only.
    QCoreApplication application(argc, argv);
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
        throw Bad{QStringLiteral("give at most one file to open; commands are detect, find and board")};
    } catch (const Bad& bad) {
        QString message = bad.message;
        if (message.endsWith(QLatin1Char('.')))
            message.chop(1);
        Write(stderr, QStringLiteral("fretloom: %1.\n").arg(message));
        return {kBadArguments, {}};
    }
}

}  // namespace fretloom::cli
