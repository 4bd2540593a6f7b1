/*
 * Holds the table of commands fretloom runs. Each entry holds the command word, its usage lines, a
 * one-paragraph description, a function giving its options, optional extra help text and the
 * function that runs it. The table is built on the first call and lives for the rest of the
 * program, so pointers returned by FindCommand stay valid. Dispatch looks commands up by word, and
 * HelpText walks the same table in order, so the help lists commands in the order written here.
 */
#include "commands.h"

#include "support.h"

namespace fretloom::cli {

// Fields run in order: word, usage lines (printed after "fretloom "), description, options
// callable, optional extra-text callable, run function. Built once on first use, as a
// function-local static. The option lists written inline repeat the ones each command passes to
// ParseCommand; chord's, for example, matches ChordNames. Help and parsing agree only if both
// lists change together. Board and shapes share BoardOptions and ShapesOptions with their parsers
// instead.
const std::vector<Command>& Commands()
{
    // Descriptions are one paragraph each; the help fills them to its width.
    static const std::vector<Command> commands{
        {QStringLiteral("detect"),
         {QStringLiteral("detect --tonic NOTE NOTE...")},
         QStringLiteral("Prints the scales that contain the notes, counted from the tonic: the results "
                        "window's caption, then its report lines."),
         [] { return QList<QCommandLineOption>{Option().tonic, Option().names}; }, nullptr, Detect},
        {QStringLiteral("find"),
         {QStringLiteral("find [--tonic NOTE] [--sharps] NOTE...")},
         QStringLiteral("Prints the Scale Finder's rows: every root and scale that holds the notes (exact, "
                        "containing, near misses), in the Scale Finder window's columns."),
         [] { return QList<QCommandLineOption>{Option().finderTonic, Option().sharps, Option().names}; }, nullptr,
         Find},
        {QStringLiteral("board"),
         {QStringLiteral("board [options] [FILE]")},
         QStringLiteral("Draws the fretboard, frets 0 to 24, string 1 on top: a saved board FILE, or the one "
                        "the options describe, for any instrument below. Selected notes show as [A] and the key "
                        "or tonic as <E>, coloured too when the output is a terminal and NO_COLOR is not set. A "
                        "saved board keeps its view: intervals or degrees, left-handed, low string on top, and "
                        "the fret window (on a terminal, the frets outside it turn faint)."),
         BoardOptions, nullptr, Board},
        {QStringLiteral("chord"),
         {QStringLiteral("chord [--bass NOTE] [--sharps] NOTE...")},
         QStringLiteral("Names the chord the notes make: every reading, best first, one a line with its symbol "
                        "first, then its type, formula, notes and the tones it leaves out, each note spelled from "
                        "the chord's root (D/F#, not D/Gb)."),
         [] { return QList<QCommandLineOption>{Option().bass, Option().chordSharps}; }, nullptr, ChordNames},
        {QStringLiteral("chords"),
         {QStringLiteral("chords --key NOTE --scale NAME [--sharps]")},
         QStringLiteral("Prints the chords of a key, every note spelled in the key (E G# B in A harmonic minor): "
                        "for a seven-note scale the triad and the seventh chord on each note, with Roman "
                        "numerals; for others every triad and seventh chord that lies in the scale."),
         [] { return QList<QCommandLineOption>{Option().chordKey, Option().chordScale, Option().keySharps}; },
         nullptr, KeyChords},
        {QStringLiteral("shapes"),
         {QStringLiteral("shapes [options] SYMBOL")},
         QStringLiteral("Draws where to play a chord, such as C, C#m7, Bbmaj7, D7/F# or Am, on any instrument "
                        "below: chord diagrams grouped up the neck, each headed by its frets from the lowest "
                        "string (x32010 for C on the guitar). In the guitar's standard tuning (its default) the "
                        "groups are the CAGED forms."),
         ShapesOptions, nullptr, Shapes},
        {QStringLiteral("positions"),
         {QStringLiteral("positions --key NOTE --scale NAME [--system SYSTEM] [options]")},
         QStringLiteral("Draws where the hand plays a scale, one position at a time up the neck: the frets of each "
                        "position, string 1 on top, with its notes (the key as <A>) and beside them the finger for each "
                        "note, 1 the index to 4 the little finger, 0 an open string. In the instrument's standard tuning "
                        "unless --preset or --tuning says otherwise; CAGED boxes need the guitar's standard tuning, "
                        "moved or not."),
         PositionOptions,
         [] {
             // Appended as it stands after the option lines, with its own line breaks and leading
             // blank line, because this text is not filled to the help width the way descriptions
             // are.
             return QStringLiteral(
                 "\nSystems: nps puts three notes of a seven-note scale on every string and two of\n"
                 "a five-note one; caged takes the box round each of the key chord's C, A, G, E\n"
                 "and D forms; span every scale note within four frets from each fret (five or\n"
                 "six with --stretch). Positions are numbered from the one that starts on the key\n"
                 "(--numbering tonic) or from the nut (--numbering lowest).\n");
         },
         Positions},
        {QStringLiteral("progression"),
         {QStringLiteral("progression --key NOTE [options] NUMERALS"), QStringLiteral("progression --common")},
         QStringLiteral("Prints the chords of Roman numerals in a key (\"ii V I\", \"i bVII bVI V\", \"V/V\", \"ii7 V7 "
                        "Imaj7\", with \u00b0, \u00f8 and +), their notes, and where to play each: the shape nearest the "
                        "one before, the fewest frets for the hand to move. A numeral the key's scale holds is the "
                        "scale's chord there. NUMERALS may also be the name of a common progression, listed below."),
         ProgressionOptions, CommonProgressionLines, Progression},
        {QStringLiteral("tune"),
         {QStringLiteral("tune [--once] [--input NAME] [--sharps]"), QStringLiteral("tune --inputs")},
         QStringLiteral("Listens to an input and prints the note it hears, its frequency and its offset in "
                        "cents, e.g. \"A2 110.02 Hz +0.3 cents\": a line whenever the note or its tuning moves "
                        "by a cent or more, until interrupted."),
         [] { return QList<QCommandLineOption>{Option().once, Option().input, Option().inputs, Option().sharps}; },
         nullptr, TuneCommand},
        {QStringLiteral("quiz"),
         {QStringLiteral("quiz find|name [--strings 6,5] [--frets 0-5] [--naturals] [options]")},
         QStringLiteral("Asks in the terminal and reads one answer a line: for find (\"Play C on string 3.\") a fret "
                        "number, for name (\"Name the note at fret 5 on string 3.\") a note. Says Right or Wrong with "
                        "where the note is, and the score at the end; q or the end of the input stops, an answer that is "
                        "neither asks again. Without --strings, --frets or --naturals it asks at the player's level, "
                        "from natural notes on the two lowest strings in frets 0 to 5 to every note on the neck. "
                        "Questions weigh what was missed or slow, and a miss comes back after three others. Answers are "
                        "kept in progress.sqlite in the data folder, ~/.local/share/Quarvel/Fretloom."),
         QuizOptions, nullptr, Quiz},
        {QStringLiteral("stats"),
         {QStringLiteral("stats [--csv]")},
         QStringLiteral("Prints the statistics of the answers kept: the last session, today, the last 7 days and all "
                        "time, per exercise and per item, with the answers, how many were right and the median answer "
                        "time."),
         StatsOptions, nullptr, Stats},
    };
    // A reference to the static, not a copy, so addresses taken from it stay stable.
    return commands;
}

// Linear search by exact, case-sensitive match. An empty or unknown word gives nullptr, which
// Dispatch takes to mean no command was given.
const Command* FindCommand(const QString& word)
{
    // The first match wins; the words in the table are all distinct, so at most one entry matches.
    for (const Command& command : Commands())
        if (command.name == word)
            return &command;
    return nullptr;
}

}  // namespace fretloom::cli
