#include "support.h"

#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "music/catalogue.h"
#include "music/names.h"

namespace fretloom::cli {

void Write(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
}

bool ColourWanted()
{
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) && !(noColour && *noColour) && !(term && std::string(term) == "dumb");
}

QString Quote(const QString& s) { return QStringLiteral("\u201c") + s + QStringLiteral("\u201d"); }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Typed(std::string_view name, bool asTyped)
{
    const QString text = Text(name);
    if (!text.contains(QLatin1Char(' ')))
        return text;
    return asTyped ? QLatin1Char('"') + text + QLatin1Char('"') : Quote(text);
}

QString Listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.constLast();
}

QString CountWord(int count)
{
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight"};
    return count >= 0 && count < static_cast<int>(std::size(kWords)) ? QLatin1String(kWords[count])
                                                                      : QString::number(count);
}

QString Filled(const QString& lead, const QString& text, int indent)
{
    const QString margin(indent, QLatin1Char(' '));
    QString filled;
    QString line = lead.isEmpty() ? lead : lead.leftJustified(indent);
    bool empty = true;  // no word on the line yet
    const auto end = [&] {
        filled += line + QLatin1Char('\n');
        line = margin;
        empty = true;
    };
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!empty && line.size() + 1 + word.size() > kHelpWidth)
                end();
            line += (empty ? QString() : QStringLiteral(" ")) + word;
            empty = false;
        }
        end();
    }
    return filled;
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
    static const Options options;
    return options;
}

void ParseCommand(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    if (!parser.parse(args))
        throw Bad{parser.errorText()};
}

music::NameSystem NameSystemOf(const QCommandLineParser& parser)
{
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
    if (!parser.isSet(Option().instrument))
        return music::DesignedGuitar();
    const QString id = parser.value(Option().instrument);
    const music::Instrument* instrument = music::FindInstrument(id.toStdString());
    if (!instrument)
        throw Bad{QStringLiteral("unknown instrument %1; the instruments are %2").arg(Quote(id), Listed(InstrumentIds()))};
    return *instrument;
}

namespace {

// " for bass4" where the user named the instrument, for messages about its tunings.
QString ForInstrument(const QCommandLineParser& parser, const music::Instrument& instrument)
{
    return parser.isSet(Option().instrument) ? QStringLiteral(" for ") + Text(instrument.id) : QString();
}

}  // namespace

const music::InstrumentTuning& PresetOf(const QCommandLineParser& parser, const music::Instrument& instrument)
{
    if (parser.isSet(Option().tuning))
        throw Bad{QStringLiteral("give --preset or --tuning, not both")};
    const QString name = parser.value(Option().preset);
    const music::InstrumentTuning* tuning = music::FindPreset(instrument, name.toStdString());
    if (!tuning) {
        const QStringList presets = PresetNames(instrument);
        throw Bad{QStringLiteral("unknown tuning preset %1%2; %3 %4")
                      .arg(Quote(name), ForInstrument(parser, instrument),
                           presets.size() == 1 ? QStringLiteral("its one preset is") : QStringLiteral("the presets are"),
                           Listed(presets))};
    }
    return *tuning;
}

std::vector<music::NoteIndex> TuningOf(const QCommandLineParser& parser, const music::Instrument& instrument,
                                       music::NameSystem system)
{
    if (parser.isSet(Option().preset))
        throw Bad{QStringLiteral("give --preset or --tuning, not both")};
    std::vector<music::NoteIndex> strings = Notes({parser.value(Option().tuning)}, system);
    if (static_cast<int>(strings.size()) != instrument.Strings())
        throw Bad{QStringLiteral("--tuning needs %1 notes%2, string 1 first, not %3")
                      .arg(CountWord(instrument.Strings()), ForInstrument(parser, instrument))
                      .arg(strings.size())};
    return strings;
}

std::vector<music::NoteIndex> StringsOf(const QCommandLineParser& parser, const music::Instrument& instrument,
                                        const music::InstrumentTuning& fallback, music::NameSystem system)
{
    if (parser.isSet(Option().tuning))
        return TuningOf(parser, instrument, system);
    if (parser.isSet(Option().preset))
        return music::NotesOf(PresetOf(parser, instrument));
    return music::NotesOf(fallback);
}

std::vector<int> PitchesOf(const music::Instrument& instrument, const std::vector<music::NoteIndex>& strings)
{
    std::vector<int> pitches;
    for (std::size_t s = 0; s < strings.size(); ++s)
        pitches.push_back(music::OpenPitch(instrument, static_cast<int>(s) + 1, strings[s]));
    return pitches;
}

int NumberOption(const QCommandLineParser& parser, const QCommandLineOption& option, int low, int high, int otherwise)
{
    if (!parser.isSet(option))
        return otherwise;
    const QString text = parser.value(option);
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        throw Bad{QStringLiteral("--%1 takes a whole number from %2 to %3, not %4")
                      .arg(option.names().constFirst())
                      .arg(low)
                      .arg(high)
                      .arg(Quote(text))};
    return value;
}

}  // namespace fretloom::cli
