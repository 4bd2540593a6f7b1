#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The command line's commands as one table: the help, the dispatch and the message for an unknown
// command all come from it, so a command is added in one place.
namespace fretloom::cli {

struct Command {
    QString name;         // the word after "fretloom"
    QStringList usage;    // its usage lines after "fretloom "
    QString description;  // what the help says it does, wrapped, without indent
    QList<QCommandLineOption> (*options)();  // the options the help lists under it
    QString (*more)();    // help text after its options, or null
    int (*run)(const QStringList& args);  // args[0] is "fretloom NAME"; throws Bad for bad arguments
};

// In the order the help lists them.
const std::vector<Command>& Commands();
// The command named word; null for any other word.
const Command* FindCommand(const QString& word);

// Each command's handler, in the file of its own topic.
int Detect(const QStringList& args);
int Find(const QStringList& args);
int Board(const QStringList& args);
QString InstrumentLines();
QList<QCommandLineOption> BoardOptions();
int ChordNames(const QStringList& args);
int KeyChords(const QStringList& args);
QList<QCommandLineOption> ShapesOptions();
int Shapes(const QStringList& args);
QList<QCommandLineOption> PositionOptions();
int Positions(const QStringList& args);
QList<QCommandLineOption> ProgressionOptions();
QString CommonProgressionLines();
int Progression(const QStringList& args);
int TuneCommand(const QStringList& args);
int Quiz(const QStringList& args);
QList<QCommandLineOption> QuizOptions();
int Stats(const QStringList& args);
QList<QCommandLineOption> StatsOptions();

}  // namespace fretloom::cli
