/*
 * Helpers shared by the command handlers. They write UTF-8 text to C streams, quote and list words
 * for messages, and read notes, scales, instruments, tunings and naming systems from a
 * QCommandLineParser. Every reader throws Bad with a message naming the accepted values, so
 * handlers check nothing twice. Option() holds the one set of option objects that all handlers
 * pass to ParseCommand and isSet.
 */
#include "support.h"

#include <iterator>

#include "music/catalogue.h"
#include "music/names.h"

namespace fretloom::cli {

void Write(std::FILE* to, const QString& text)
{
    // The text is encoded as UTF-8 bytes, whatever the C locale, and written unbuffered by Qt with
    // fwrite.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
}

QString Quote(const QString& s) { return QStringLiteral("\u201c") + s + QStringLiteral("\u201d"); }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Typed(std::string_view name, bool asTyped)
{
    const QString text = Text(name);
    if (!text.contains(QLatin1Char(' ')))
        return text;
    // Only names that contain a space are quoted. asTyped uses straight quotes, ready to paste
    // into a shell, while messages use curly quotes.
    return asTyped ? QLatin1Char('"') + text + QLatin1Char('"') : Quote(text);
}

QString Listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    // This gives "A, B and C" for three items. One item comes back alone and an empty list gives
    // an empty string.
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.constLast();
}

QString CountWord(int count)
{
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight"};
    // Counts from 0 to 8 are spelled out, so 6 becomes "six". Any other count, negative ones
    // included, is written in digits.
    return count >= 0 && count < static_cast<int>(std::size(kWords)) ? QLatin1String(kWords[count])
                                                                      : QString::number(count);
}

QString AcceptedNames(music::NameSystem system)
{
    QString names = QString::fromStdString(music::AcceptedNoteNames(system));
    if (system == music::NameSystem::Solfege)
        names += QStringLiteral(" (# and b do for \u266f and \u266d)");
    return names;
}

music::NoteIndex Note(const QString& text, music::NameSystem system)
{
    const auto note = music::ParseNoteName(text.toStdString(), system);
    if (!note)
        throw Bad{
            QStringLiteral("unknown note %1; notes are written %2, in any case").arg(Quote(text), AcceptedNames(system))};
    return *note;
}

std::vector<music::NoteIndex> Notes(const QStringList& texts, music::NameSystem system)
{
    std::vector<music::NoteIndex> notes;
    // Split by hand: a regular expression would cost the command a compiler's start-up.
    for (const QString& text : texts) {
        QString word;
        // The appended space ends the last word, so it is added without a check after the loop.
        // "C,E  G" gives C, E and G.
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

music::NoteSet SetOf(const std::vector<music::NoteIndex>& notes)
{
    music::NoteSet set;
    for (music::NoteIndex n : notes)
        set = set.With(n);
    return set;
}

QCommandLineOption Valued(const char* name, const char* description, const char* value)
{
    return {QString::fromLatin1(name), QString::fromUtf8(description), QString::fromLatin1(value)};
}

const Options& Option()
{
    // The options are built once, on the first call, and every later call returns the same
    // objects.
    static const Options options;
    return options;
}

void ParseCommand(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options)
{
    // This mode reads a single dash with a word, as in -key, the same way as --key.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    if (!parser.parse(args))
        throw Bad{parser.errorText()};
}

music::NameSystem NameSystemOf(const QCommandLineParser& parser)
{
    // Without --names, notes are read and written as letters.
    if (!parser.isSet(Option().names))
        return music::NameSystem::Letters;
    const QString word = parser.value(Option().names);
    const auto system = music::ParseNameSystem(word.toStdString());
    if (!system)
        throw Bad{QStringLiteral("unknown names %1; give letters, german or solfege").arg(Quote(word))};
    return *system;
}

std::vector<music::NoteIndex> Selection(const QCommandLineParser& parser, const char* example,
                                        music::NameSystem system)
{
    const auto notes = Notes(parser.positionalArguments(), system);
    if (notes.empty())
        throw Bad{QStringLiteral("give the selected notes, e.g. fretloom %1").arg(QLatin1String(example))};
    return notes;
}

int ScaleNamed(const QString& name)
{
    const auto scale = music::FindScale(name.toStdString());
    if (!scale)
        throw Bad{QStringLiteral("unknown scale %1; scales are named as in the window's list, e.g. "
                                 "“Major (Ionian)” or “Pentatonic Minor”, in any case")
                      .arg(Quote(name))};
    return *scale;
}

QStringList InstrumentIds()
{
    QStringList ids;
    for (const music::Instrument& i : music::Instruments())
        ids << Text(i.id);
    return ids;
}

QStringList PresetNames(const music::Instrument& instrument, bool asTyped)
{
    QStringList names;
    for (auto list : {instrument.presets, instrument.morePresets})
        for (const music::InstrumentTuning& t : list)
            names << Typed(t.name, asTyped);
    return names;
}

const music::Instrument& InstrumentOf(const QCommandLineParser& parser)
{
    // Without --instrument, the guitar from music::DesignedGuitar is used.
    if (!parser.isSet(Option().instrument))
        return music::DesignedGuitar();
    const QString id = parser.value(Option().instrument);
    const music::Instrument* instrument = music::FindInstrument(id.toStdString());
    if (!instrument)
        throw Bad{QStringLiteral("unknown instrument %1; the instruments are %2").arg(Quote(id), Listed(InstrumentIds()))};
    return *instrument;
}

std::vector<music::NoteIndex> TuningOf(const QCommandLineParser& parser, const music::Instrument& instrument,
                                       music::NameSystem system, const music::InstrumentTuning& otherwise)
{
    // Messages name the instrument only where the user did.
    const QString of = parser.isSet(Option().instrument) ? QStringLiteral(" for ") + Text(instrument.id) : QString();
    // --preset and --tuning are refused together so neither silently overrides the other.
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
        return music::NotesOf(*tuning);
    }
    if (parser.isSet(Option().tuning)) {
        std::vector<music::NoteIndex> strings = Notes({parser.value(Option().tuning)}, system);
        // The note count must equal the instrument's strings. A six-string neck given five notes
        // fails with "--tuning needs six notes, string 1 first, not 5".
        if (static_cast<int>(strings.size()) != instrument.Strings())
            throw Bad{QStringLiteral("--tuning needs %1 notes%2, string 1 first, not %3")
                          .arg(CountWord(instrument.Strings()), of)
                          .arg(strings.size())};
        return strings;
    }
    // With neither option, the tuning passed by the caller is returned.
    return music::NotesOf(otherwise);
}

}  // namespace fretloom::cli
