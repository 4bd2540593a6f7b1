/*
 * Answers "fretloom find" and "fretloom detect". Each parses notes in the chosen naming system
 * into a note set and prints the text that music::FinderText or music::DetectionText builds from
 * that set and a tonic.
 */
#include "commands.h"

#include <cstdio>

#include "music/terminal.h"
#include "music/names.h"
#include "support.h"

namespace fretloom::cli {

int Find(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().finderTonic, Option().sharps, Option().names});
    const music::NameSystem system = NameSystemOf(parser);
    const auto notes = Selection(parser, "find A C D E G", system);
    // Without --tonic, the first note given becomes the tonic, so "find A C D E G" uses A.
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
    // detect has no default tonic and refuses to run without one.
    if (!parser.isSet(Option().tonic))
        throw Bad{QStringLiteral("detect needs --tonic NOTE")};
    const music::NoteIndex tonic = Note(parser.value(Option().tonic), system);
    // The report names scales only, so the names change only what is read.
    std::fputs(music::DetectionText(SetOf(Selection(parser, "detect --tonic A A C D E G", system)), tonic).c_str(),
               stdout);
    return 0;
}

}  // namespace fretloom::cli
