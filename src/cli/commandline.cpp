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
        if (!o.valueName().isEmpty())
            name += QLatin1Char(' ') + o.valueName();
        lines += QStringLiteral("      %1  %2\n").arg(name, -16).arg(o.description());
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
    if (usage.startsWith(prefix))
        usage.replace(prefix.size(), usage.indexOf(QLatin1Char(' '), prefix.size()) - prefix.size(),
                      QStringLiteral("fretloom"));
    QString text = usage + QStringLiteral("\nCommands:\n");
    bool first = true;
    for (const Command& command : Commands()) {
        if (!std::exchange(first, false))
            text += QLatin1Char('\n');
        for (const QString& line : command.usage)
            text += QStringLiteral("  fretloom ") + line + QLatin1Char('\n');
        for (const QString& line : command.description.split(QLatin1Char('\n')))
            text += QStringLiteral("      ") + line + QLatin1Char('\n');
        text += OptionLines(command.options());
        if (command.more)
            text += command.more();
    }
    return text +
           QStringLiteral("\n"
                          "Notes are written %1, in any case.\n"
                          "With --names german, %2.\n"
                          "With --names solfege,\n"
                          "  %3.\n"
                          "\n"
                          "Exit status:\n"
                          "  0 on success, 2 for bad arguments, an unknown note or scale, a bad file, an\n"
                          "  unknown chord symbol or numeral, a chord with no shape in the tuning, a scale\n"
                          "  with no positions of its system there, a MIDI file that cannot be written, or\n"
                          "  an input that cannot be listened to.\n")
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

}  // namespace

Launch Dispatch(int argc, char* argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QString word = args.size() > 1 ? args.at(1) : QString();
    const Command* command = FindCommand(word);
    const bool isCommand = command != nullptr;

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
            rest.prepend(args.at(0) + QLatin1Char(' ') + word);
            if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
                Write(stdout, HelpText(top));
                return {0, {}};
            }
            return {command->run(rest), {}};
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
        throw Bad{QStringLiteral("give at most one file to open; commands are %1").arg(CommandNames())};
    } catch (const Bad& bad) {
        QString message = bad.message;
        if (message.endsWith(QLatin1Char('.')))
            message.chop(1);
        Write(stderr, QStringLiteral("fretloom: %1.\n").arg(message));
        return {kBadArguments, {}};
    }
}

}  // namespace fretloom::cli
