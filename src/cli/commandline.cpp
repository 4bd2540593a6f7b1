/*
 * Decides at start-up whether fretloom runs a command or opens its window, and builds the single
 * help text. Dispatch looks up the first argument as a command word. Anything else that parses,
 * asks for neither help nor version and names at most one file is handed back to open the window.
 * Every Bad thrown on the command path is printed as one "fretloom: ..." line with exit status
 * kBadArguments. HelpText joins the usage line, each command's usage, description and options, the
 * instrument list and the note-name rules.
 */
#include "cli/commandline.h"

#include <utility>

#include <QCommandLineParser>
#include <QStringList>

#include "commands.h"
#include "music/names.h"
#include "support.h"

namespace fretloom::cli {

namespace {

QString OptionLines(const QList<QCommandLineOption>& options)
{
    QString lines;
    for (const QCommandLineOption& o : options) {
        QString name = QStringLiteral("--") + o.names().constFirst();
        // An option that takes a value shows the value's name after it, as in "--key NOTE".
        if (!o.valueName().isEmpty())
            name += QLatin1Char(' ') + o.valueName();
        // Indented past the description, so that help2man takes each for an option of fretloom(1).
        lines += Filled(QStringLiteral("        %1  ").arg(name, -16), o.description(), 26);
    }
    return lines;
}

QString CommandNames()
{
    QStringList names;
    for (const Command& command : Commands())
        names << command.name;
    return Listed(names);
}

// The one help text: fretloom(1) is made from it too.
QString HelpText(const QCommandLineParser& top)
{
    // The parser names the program after argv[0], or with a placeholder when no application object
    // exists, which is always so here: the usage line names it as it is typed.
    QString usage = top.helpText();
    const QString prefix = QStringLiteral("Usage: ");
    // For example, "Usage: ./fretloom [options]" becomes "Usage: fretloom [options]": the text
    // from the end of the prefix up to the next space is replaced.
    if (usage.startsWith(prefix))
        usage.replace(prefix.size(), usage.indexOf(QLatin1Char(' '), prefix.size()) - prefix.size(),
                      QStringLiteral("fretloom"));
    QString text = usage + QStringLiteral("\nCommands:\n");
    bool first = true;
    for (const Command& command : Commands()) {
        // std::exchange returns the old flag and clears it, so a blank line separates commands but
        // none comes before the first.
        if (!std::exchange(first, false))
            text += QLatin1Char('\n');
        for (const QString& line : command.usage)
            text += QStringLiteral("  fretloom ") + line + QLatin1Char('\n');
        text += Filled(QStringLiteral("      "), command.description, 6);
        text += OptionLines(command.options());
        // more is optional extra text, such as the list of systems for positions; for most
        // commands it is null.
        if (command.more)
            text += command.more();
    }
    text += QStringLiteral("\nInstruments (--instrument), with their open strings in standard tuning:\n") +
            InstrumentLines() +
            Filled(QString(),
                   QStringLiteral("board draws each in its first preset unless --preset or --tuning says otherwise, and "
                                  "guitar6 in %1, as the window starts; shapes looks for chords in standard tuning.")
                       .arg(Typed(music::DesignedGuitar().Start().name, true)),
                   0);
    text += QLatin1Char('\n') +
            Filled(QString(), QStringLiteral("Notes are written %1, in any case.")
                                  .arg(QString::fromStdString(music::AcceptedNoteNames())), 2) +
            Filled(QString(), QStringLiteral("With --names german, %1.").arg(AcceptedNames(music::NameSystem::German)), 2) +
            Filled(QString(), QStringLiteral("With --names solfege, %1.").arg(AcceptedNames(music::NameSystem::Solfege)), 2);
    return text + QStringLiteral("\nExit status:\n") +
           Filled(QStringLiteral("  "),
                  QStringLiteral("0 on success, 2 for bad arguments, an unknown note, key or scale, a bad file, an "
                                 "unknown chord symbol or numeral, a chord with no shape in the tuning, a scale with no "
                                 "positions of its system there, a MIDI file that cannot be written, or an input that "
                                 "cannot be listened to."),
                  2);
}

void SetUp(QCommandLineParser& top)
{
    // Filled here, as the parser prints the description as it is.
    QString description = Filled(
        QString(),
        QStringLiteral("Fretloom shows where every note lies on the fretboard of a guitar, a bass, a ukulele or a "
                       "mandolin, frets 0 to 24, for any tuning, and which of 71 scales contain the notes you select. "
                       "Without a command it opens its window, and the board FILE (a .fretloom file) when one is "
                       "given."),
        0);
    // Each Filled block ends in a newline, as the option lines joined without separators show;
    // chop drops it before the text goes to the parser.
    description.chop(1);
    top.setApplicationDescription(description);
    top.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A saved board to open."),
                              QStringLiteral("[FILE]"));
    // Not addHelpOption(): its --help-all promises the toolkit's options, which no command takes.
    top.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")});
    top.addVersionOption();
}

}  // namespace

Launch Dispatch(int argc, char* argv[])
{
    QStringList args;
    // Arguments are decoded with the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QString word = args.size() > 1 ? args.at(1) : QString();
    const Command* command = FindCommand(word);
    const bool isCommand = command != nullptr;

    QCommandLineParser top;
    SetUp(top);
    // This is the window's path: no command word, a clean parse, neither --help nor --version, and
    // at most one positional argument. The file comes back as an empty string when none is given,
    // with no exit status.
    if (!isCommand && top.parse(args) && !top.isSet(QStringLiteral("help")) &&
        !top.isSet(QStringLiteral("version")) && top.positionalArguments().size() <= 1)
        return {std::nullopt, top.positionalArguments().value(0)};

    // Everything else ends here, without a display and without an application object, which none
    // of it needs.
    try {
        if (isCommand) {
            QStringList rest = args.mid(2);
            // The command gets its own argument list, whose first entry joins the program and the
            // word, e.g. "fretloom board", followed by the arguments after the word.
            rest.prepend(args.at(0) + QLatin1Char(' ') + word);
            // Help is found by an exact match of any argument, so -h or --help anywhere after the
            // word prints the full help and the command never runs.
            if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
                Write(stdout, HelpText(top));
                return {0, {}};
            }
            return {command->run(rest), {}};
        }
        // Reached only when the window's path was refused; parsing again rebuilds the parser's
        // error text.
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
        // Only a clean parse with two or more positional arguments gets here, for example a
        // mistyped command word followed by a file.
        throw Bad{QStringLiteral("give at most one file to open; commands are %1").arg(CommandNames())};
    } catch (const Bad& bad) {
        QString message = bad.message;
        // A trailing full stop is dropped, so the printed line ends with exactly one.
        if (message.endsWith(QLatin1Char('.')))
            message.chop(1);
        Write(stderr, QStringLiteral("fretloom: %1.\n").arg(message));
        return {kBadArguments, {}};
    }
}

}  // namespace fretloom::cli
