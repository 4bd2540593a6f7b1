#include "commands.h"

#include "support.h"

namespace fretloom::cli {

const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands{
        {QStringLiteral("detect"),
         {QStringLiteral("detect --tonic NOTE NOTE...")},
         QStringLiteral("Prints the scales that contain the notes, counted from the tonic: the results\n"
                        "window's caption, then its report lines."),
         [] { return QList<QCommandLineOption>{Option().tonic, Option().names}; }, nullptr, Detect},
        {QStringLiteral("find"),
         {QStringLiteral("find [--tonic NOTE] [--sharps] NOTE...")},
         QStringLiteral("Prints the Scale Finder's rows: every root and scale that holds the notes\n"
                        "(exact, containing, near misses), in the Scale Finder window's columns."),
         [] { return QList<QCommandLineOption>{Option().finderTonic, Option().sharps, Option().names}; }, nullptr,
         Find},
        {QStringLiteral("board"),
         {QStringLiteral("board [options] [FILE]")},
         QStringLiteral("Draws the fretboard, frets 0 to 24, string 1 on top: a saved board FILE, or the\n"
                        "one the options describe, for any instrument below. Selected notes show as [A]\n"
                        "and the key or tonic as <E>, coloured too when the output is a terminal and\n"
                        "NO_COLOR is not set. A saved board keeps its view: intervals or degrees,\n"
                        "left-handed, low string on top, and the fret window (on a terminal, the frets\n"
                        "outside it turn faint)."),
         BoardOptions,
         [] {
             return QStringLiteral("\nInstruments (board --instrument), with their open strings in standard tuning:\n") +
                    InstrumentLines() +
                    QStringLiteral("Each is drawn in its first preset unless --preset or --tuning says otherwise, and\n"
                                   "guitar6 in %1, as the window starts.\n")
                        .arg(Typed(music::DesignedGuitar().Start().name, true));
         },
         Board},
        {QStringLiteral("chord"),
         {QStringLiteral("chord [--bass NOTE] [--sharps] NOTE...")},
         QStringLiteral("Names the chord the notes make: every reading, best first, one a line with its\n"
                        "symbol first, then its type, formula, notes and the tones it leaves out."),
         [] { return QList<QCommandLineOption>{Option().bass, Option().sharps}; }, nullptr, ChordNames},
        {QStringLiteral("chords"),
         {QStringLiteral("chords --key NOTE --scale NAME [--sharps]")},
         QStringLiteral("Prints the chords of a key: for a seven-note scale the triad and the seventh\n"
                        "chord on each note, with Roman numerals; for others every triad and seventh\n"
                        "chord that lies in the scale."),
         [] { return QList<QCommandLineOption>{Option().chordKey, Option().chordScale, Option().sharps}; }, nullptr,
         KeyChords},
        {QStringLiteral("shapes"),
         {QStringLiteral("shapes [--preset NAME | --tuning NOTES] [--sharps] SYMBOL")},
         QStringLiteral("Draws where to play a chord, such as C, C#m7, Bbmaj7, D7/F# or Am, as chord\n"
                        "diagrams grouped up the neck, each headed by its frets from string 6 (x32010).\n"
                        "In standard tuning (the default) the groups are the CAGED forms."),
         [] { return QList<QCommandLineOption>{Option().preset, Option().tuning, Option().sharps}; }, nullptr, Shapes},
        {QStringLiteral("tune"),
         {QStringLiteral("tune [--once] [--input NAME] [--sharps]"), QStringLiteral("tune --inputs")},
         QStringLiteral("Listens to an input and prints the note it hears, its frequency and its offset\n"
                        "in cents, e.g. \"A2 110.02 Hz +0.3 cents\": a line whenever the note or its\n"
                        "tuning moves by a cent or more, until interrupted."),
         [] { return QList<QCommandLineOption>{Option().once, Option().input, Option().inputs, Option().sharps}; },
         nullptr, TuneCommand},
        {QStringLiteral("quiz"),
         {QStringLiteral("quiz find|name [--strings 6,5] [--frets 0-5] [--naturals] [--count N] [--seed S]")},
         QStringLiteral("Asks in the terminal and reads one answer a line: for find (\"Play C on string 3.\")\n"
                        "a fret number, for name (\"Name the note at fret 5 on string 3.\") a note. Says Right\n"
                        "or Wrong with where the note is, and the score at the end; q or the end of the\n"
                        "input stops, an answer that is neither asks again. Without --strings, --frets\n"
                        "or --naturals it asks at the player's level, from natural notes on the two\n"
                        "lowest strings in frets 0 to 5 to every note on the neck. Questions weigh what\n"
                        "was missed or slow, and a miss comes back after three others. Answers are kept\n"
                        "in progress.sqlite in the data folder, ~/.local/share/Quarvel/Fretloom."),
         QuizOptions, nullptr, Quiz},
        {QStringLiteral("stats"),
         {QStringLiteral("stats [--csv]")},
         QStringLiteral("Prints the statistics of the answers kept: the last session, today, the last 7\n"
                        "days and all time, per exercise and per item, with the answers, how many were\n"
                        "right and the median answer time."),
         StatsOptions, nullptr, Stats},
    };
    return commands;
}

const Command* FindCommand(const QString& word)
{
    for (const Command& command : Commands())
        if (command.name == word)
            return &command;
    return nullptr;
}

}  // namespace fretloom::cli
