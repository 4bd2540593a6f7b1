#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include "music/instruments.h"
#include "music/notes.h"
#include "music/noteset.h"

// What every command shares: reading notes and options, and saying what is wrong with them.
namespace fretloom::cli {

inline constexpr int kBadArguments = 2;

// Bad arguments: the message goes to stderr and the program ends with kBadArguments.
struct Bad {
    QString message;
};

void Write(std::FILE* to, const QString& text);
// True when stdout is a terminal that takes colour and NO_COLOR does not say otherwise.
bool ColourWanted();
QString Quote(const QString& s);
QString Text(std::string_view text);
// A name as the user types it on the command line: quoted when it has a space, in the help as in
// a shell, in a message as in a sentence.
QString Typed(std::string_view name, bool asTyped = false);
// Items joined by commas, the last by "and".
QString Listed(const QStringList& items);
// "one" .. "eight" for the counts a message names.
QString CountWord(int count);
// Text filled into lines of at most kHelpWidth columns, breaking only between words: the first
// line starts with lead, padded with spaces to indent columns (at the margin when lead is empty),
// the others with indent spaces. A line break in text starts a new line.
inline constexpr int kHelpWidth = 79;
QString Filled(const QString& lead, const QString& text, int indent);

// How the names that --names gives are written, for the help and for a name not understood.
QString AcceptedNames(music::NameSystem system);
music::NoteIndex Note(const QString& text, music::NameSystem system = music::NameSystem::Letters);
// Notes given as separate arguments, as one argument with spaces or commas, or both.
std::vector<music::NoteIndex> Notes(const QStringList& texts, music::NameSystem system = music::NameSystem::Letters);
music::NoteSet SetOf(const std::vector<music::NoteIndex>& notes);

QCommandLineOption Valued(const char* name, const char* description, const char* value);

// The options, defined once, so that parsing and the help text cannot disagree.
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
    // The chord commands' own.
    QCommandLineOption bass =
        Valued("bass", "The lowest note: every reading stands over it (default: every reading in root position).", "NOTE");
    QCommandLineOption chordKey =
        Valued("key", "The key, written as its chords' names should be: A# or Bb, B or Cb (required).", "NOTE");
    QCommandLineOption keySharps{QStringLiteral("sharps"),
                                 QStringLiteral("Write a key given with a flat by its sharp name (G# for Ab).")};
    QCommandLineOption symbolSharps{QStringLiteral("sharps"),
                                    QStringLiteral("Write the root with a sharp (C#, not Db); without it, as the "
                                                   "symbol writes it.")};
    QCommandLineOption chordSharps{QStringLiteral("sharps"),
                                   QStringLiteral("Write a root on a black key with a sharp (C#, not Db); without "
                                                  "it, by the name that spells the chord with fewer sharps and "
                                                  "flats.")};
    QCommandLineOption chordScale = Valued("scale", "A scale of the list, e.g. \"Major (Ionian)\" (required).", "NAME");
    // The positions and progression commands' own.
    QCommandLineOption anyInstrument =
        Valued("instrument", "The instrument, e.g. bass4, as board lists them (default guitar6).", "ID");
    QCommandLineOption anyPreset = Valued("preset", "A tuning preset of the instrument, as board lists them.", "NAME");
    QCommandLineOption system = Valued("system", "nps (the default), caged or span; see below.", "NAME");
    QCommandLineOption numbering = Valued("numbering", "tonic (the default) or lowest; see below.", "FROM");
    QCommandLineOption stretch = Valued("stretch", "With --system span, 1 or 2 frets beyond four (default 0).", "FRETS");
    QCommandLineOption progressionKey = Valued("key", "The key (required); Am or F#m for its minor scale.", "NOTE");
    QCommandLineOption progressionScale =
        Valued("scale", "A scale of the list (default: major, or minor for Am).", "NAME");
    QCommandLineOption fret = Valued("fret", "Voice the first chord nearest this fret (default 0, the nut).", "N");
    QCommandLineOption midi = Valued("midi", "Also write the progression to FILE as a Standard MIDI File.", "FILE");
    QCommandLineOption tempo = Valued("tempo", "The MIDI file's tempo, 20 to 300 beats a minute (default 100).", "BPM");
    QCommandLineOption beats = Valued("beats", "The MIDI file's beats per chord, 1 to 16 (default 4).", "N");
    QCommandLineOption common{QStringLiteral("common"), QStringLiteral("List the common progressions to choose from.")};
    // The practice commands' own.
    QCommandLineOption quizInstrument =
        Valued("instrument", "The instrument, e.g. bass4, as board --instrument takes it (default guitar6).", "ID");
    QCommandLineOption quizPreset =
        Valued("preset", "A tuning preset of the instrument (default: its standard tuning).", "NAME");
    QCommandLineOption strings =
        Valued("strings", "Ask on these strings, e.g. 6,5 (default: every string).", "LIST");
    QCommandLineOption frets = Valued("frets", "Ask within these frets, e.g. 0-5 (default 0-12).", "RANGE");
    QCommandLineOption naturals{QStringLiteral("naturals"), QStringLiteral("Ask the natural notes only, A B C D E F G.")};
    QCommandLineOption count = Valued("count", "Ask this many questions (default 10).", "N");
    QCommandLineOption seed = Valued("seed", "Seed the choice of questions, to ask the same again.", "S");
    QCommandLineOption csv{QStringLiteral("csv"), QStringLiteral("Print comma-separated values, with a header line.")};
};
const Options& Option();

// Parses a command's own arguments (after its name); bad ones throw.
void ParseCommand(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options);
// The names --names asks for; letters without it.
music::NameSystem NameSystemOf(const QCommandLineParser& parser);
// The notes a command selects: its arguments, at least one, each a note name.
std::vector<music::NoteIndex> Selection(const QCommandLineParser& parser, const char* example,
                                        music::NameSystem system = music::NameSystem::Letters);
// The scale of the list with this name, in any case.
int ScaleNamed(const QString& name);

QStringList InstrumentIds();
QStringList PresetNames(const music::Instrument& instrument, bool asTyped = false);
// The instrument --instrument names; the designed guitar without it.
const music::Instrument& InstrumentOf(const QCommandLineParser& parser);
// The tuning of instrument that --preset names; throws Bad, naming the presets, for any other name.
// Messages name the instrument where the user did.
const music::InstrumentTuning& PresetOf(const QCommandLineParser& parser, const music::Instrument& instrument);
// The notes --tuning gives, string 1 first; throws Bad unless there is one for each string of
// instrument, or when --preset is given too.
std::vector<music::NoteIndex> TuningOf(const QCommandLineParser& parser, const music::Instrument& instrument,
                                       music::NameSystem system = music::NameSystem::Letters);
// The open notes of the strings, string 1 first, that --preset or --tuning name for instrument, or
// those of fallback without either. Names are read in system.
std::vector<music::NoteIndex> StringsOf(const QCommandLineParser& parser, const music::Instrument& instrument,
                                        const music::InstrumentTuning& fallback,
                                        music::NameSystem system = music::NameSystem::Letters);
// The pitches those strings sound on instrument, string 1 first.
std::vector<int> PitchesOf(const music::Instrument& instrument, const std::vector<music::NoteIndex>& strings);
// A whole number option's value within low .. high, or its default when it is not given.
int NumberOption(const QCommandLineParser& parser, const QCommandLineOption& option, int low, int high, int otherwise);

}  // namespace fretloom::cli
