/*
 * Reads and writes the board file as JSON. ParseSession checks the size and the JSON syntax, then
 * Parse reads the root object member by member into a music::Session; each helper throws the local
 * Bad, and ParseSession returns its reason in place of a session. Parse reads the instrument
 * before the tuning and the shape, and the key and scale before resolving an ofKey chord, because
 * the later checks depend on them; the finished session must also pass music::PlanBoard.
 * WriteSession builds the same members from a Session, while ReadSessionFile and SaveSessionFile
 * add file access, the save going through QSaveFile.
 */
#include "files/sessionfile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <QSaveFile>

#include "music/chords.h"
#include "music/instruments.h"
#include "music/names.h"
#include "music/notes.h"
#include "music/shapes.h"

namespace fretloom::files {

namespace {

using music::Mark;

// Curly quotation marks around member names and values, as every reason shows them.
QString Quote(const QString& s) { return QStringLiteral("\u201c") + s + QStringLiteral("\u201d"); }

// Every note this file writes goes through here, so written names are those of music::FlatName
// whatever s.sharp says.
QString NoteText(music::NoteIndex n) { return QString::fromLatin1(music::FlatName(n).data()); }

// A reader error ends parsing at once; it carries the reason to ParseSession.
struct Bad {
    QString reason;
};

std::string Utf8(const QString& s) { return s.toStdString(); }

QJsonValue Member(const QJsonObject& o, const QString& name)
{
    // QJsonObject::value gives Undefined only for an absent member, so a null member passes here
    // and fails later at the type check of whoever reads it.
    const QJsonValue v = o.value(name);
    if (v.isUndefined())
        throw Bad{Quote(name) + QStringLiteral(" is missing")};
    return v;
}

QString Text(const QJsonValue& v, const QString& name)
{
    if (!v.isString())
        throw Bad{Quote(name) + QStringLiteral(" must be text")};
    return v.toString();
}

music::NoteIndex Note(const QJsonValue& v, const QString& name)
{
    // Any spelling that ParseNoteName accepts is read, not only the names the writer produces.
    const auto note = music::ParseNoteName(Utf8(Text(v, name)));
    if (!note)
        throw Bad{Quote(name) + QStringLiteral(" must be a note name (") +
                  QString::fromStdString(music::AcceptedNoteNames()) + QStringLiteral("), not ") +
                  Quote(v.toString())};
    return *note;
}

QJsonObject Object(const QJsonValue& v, const QString& name)
{
    if (!v.isObject())
        throw Bad{Quote(name) + QStringLiteral(" must be an object")};
    return v.toObject();
}

int Version(const QJsonValue& v)
{
    // JSON numbers arrive as doubles, so a whole number is one equal to its floor: 1.0 passes, 1.5
    // and 0 fail, and a non-number fails the isDouble test.
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d != std::floor(d) || d < 1)
        throw Bad{QStringLiteral("its version must be a whole number from 1")};
    // A valid but larger version, e.g. 2, gets its own reason so that the user learns a newer
    // program wrote the file.
    if (d > kFormatVersion)
        throw Bad{QStringLiteral("it was written by a newer Fretloom (format version %1; this one reads up to %2)")
                      .arg(v.toDouble())
                      .arg(kFormatVersion)};
    return static_cast<int>(d);
}

bool Flag(const QJsonObject& o, const QString& name)
{
    // An absent flag counts as false; a present one must be a JSON boolean, so 0 or "true" is
    // refused.
    const QJsonValue v = o.value(name);
    if (v.isUndefined())
        return false;
    if (!v.isBool())
        throw Bad{Quote(name) + QStringLiteral(" must be true or false")};
    return v.toBool();
}

int Fret(const QJsonObject& o, const QString& name)
{
    const QJsonValue v = Member(o, name);
    const double d = v.toDouble(-1);
    // The same whole-number test as the version, within 0 to music::kLastFret inclusive; 3.0 is
    // read as fret 3.
    if (!v.isDouble() || d != std::floor(d) || d < 0 || d > music::kLastFret)
        throw Bad{Quote(name) + QStringLiteral(" must be a fret from 0 to %1").arg(music::kLastFret)};
    return static_cast<int>(d);
}

// The chord laid over the board: its root, its tones with the root among them, its symbol, which
// names a chord on that root, and an optional shape written as players write it, string 6 first.
music::ChordOverlay Chord(const QJsonObject& o, int strings)
{
    music::ChordOverlay chord;
    chord.root = Note(Member(o, QStringLiteral("root")), QStringLiteral("root"));
    const QJsonValue tones = Member(o, QStringLiteral("tones"));
    if (!tones.isArray())
        throw Bad{Quote(QStringLiteral("tones")) + QStringLiteral(" must list note names")};
    // Tones are collected into a set, so their order in the file does not matter and a repeated
    // tone is absorbed without error.
    for (const QJsonValue& tone : tones.toArray())
        chord.tones = chord.tones.With(Note(tone, QStringLiteral("tones")));
    // The root test runs only after every tone is read, so the root may appear anywhere in the
    // list.
    if (!chord.tones.Contains(chord.root))
        throw Bad{Quote(QStringLiteral("tones")) + QStringLiteral(" must hold the root, ") + NoteText(chord.root)};
    const QString symbol = Text(Member(o, QStringLiteral("symbol")), QStringLiteral("symbol"));
    const auto named = music::ParseChordSymbol(Utf8(symbol));
    if (!named)
        throw Bad{Quote(symbol) + QStringLiteral(" is not a chord symbol")};
    // The symbol must parse and its root must equal the root member; only the root is compared,
    // not the tones.
    if (named->root != chord.root)
        throw Bad{Quote(symbol) + QStringLiteral(" is not a chord on the root, ") + NoteText(chord.root)};
    chord.symbol = Utf8(symbol);
    const QJsonValue shape = o.value(QStringLiteral("shape"));
    // An absent and a null shape both leave the chord without one.
    if (!shape.isUndefined() && !shape.isNull()) {
        const auto frets = music::ParseCompactFrets(Utf8(Text(shape, QStringLiteral("shape"))));
        // The shape needs one entry for each string of the instrument, so a six-entry shape on a
        // four-string instrument is refused, and no fret may exceed music::kLastFret.
        if (!frets || static_cast<int>(frets->size()) != strings ||
            std::any_of(frets->begin(), frets->end(), [](int f) { return f > music::kLastFret; }))
            throw Bad{Quote(QStringLiteral("shape")) +
                      QStringLiteral(" must give %1 strings, string %1 first, each x or a fret from 0 to %2, "
                                     "as in %3 or %4")
                          .arg(strings)
                          .arg(music::kLastFret)
                          .arg(Quote(QStringLiteral("x32010")), Quote(QStringLiteral("x-10-12-12-11-10")))};
        chord.shape = *frets;
    }
    // A chord of the key names the key and scale the board shows, which are read after the view.
    if (Flag(o, QStringLiteral("ofKey")))
        chord.scale = music::ShownScale{-1, music::kCustomScale};
    return chord;
}

// Every member may be left out, and stands then for the view as designed.
music::BoardView View(const QJsonObject& o, int strings)
{
    music::BoardView view;
    const QJsonValue labels = o.value(QStringLiteral("labels"));
    // Each member is read only when present, so an absent one keeps the BoardView default.
    if (!labels.isUndefined()) {
        const auto parsed = music::ParseLabels(Utf8(Text(labels, QStringLiteral("labels"))));
        if (!parsed)
            throw Bad{Quote(QStringLiteral("labels")) + QStringLiteral(" must be ") + Quote(QStringLiteral("notes")) +
                      QStringLiteral(", ") + Quote(QStringLiteral("intervals")) + QStringLiteral(" or ") +
                      Quote(QStringLiteral("degrees"))};
        view.labels = *parsed;
    }
    view.leftHanded = Flag(o, QStringLiteral("leftHanded"));
    view.lowStringOnTop = Flag(o, QStringLiteral("lowStringOnTop"));
    const QJsonValue window = o.value(QStringLiteral("fretWindow"));
    if (!window.isUndefined() && !window.isNull()) {
        const QJsonObject range = Object(window, QStringLiteral("fretWindow"));
        // Both ends are first checked as single frets, then IsFretWindow judges the pair as a
        // window.
        const music::FretWindow frets{Fret(range, QStringLiteral("first")), Fret(range, QStringLiteral("last"))};
        if (!music::IsFretWindow(frets))
            throw Bad{Quote(QStringLiteral("fretWindow")) + QStringLiteral(" must span %1 to %2 frets, first to last")
                          .arg(music::kFretWindowFewest)
                          .arg(music::kFretWindowMost)};
        view.fretWindow = frets;
    }
    const QJsonValue chord = o.value(QStringLiteral("chord"));
    if (!chord.isUndefined() && !chord.isNull())
        view.chord = Chord(Object(chord, QStringLiteral("chord")), strings);
    const QJsonValue dim = o.value(QStringLiteral("dimOutsideChord"));
    // Unlike the other flags this one defaults to true, so Flag is consulted only when the member
    // is present; WriteSession accordingly writes it only when false.
    view.dimOutsideChord = dim.isUndefined() || Flag(o, QStringLiteral("dimOutsideChord"));
    const QJsonValue names = o.value(QStringLiteral("noteNames"));
    if (!names.isUndefined()) {
        const auto parsed = music::ParseNameSystem(Utf8(Text(names, QStringLiteral("noteNames"))));
        if (!parsed)
            throw Bad{Quote(QStringLiteral("noteNames")) + QStringLiteral(" must be ") +
                      Quote(QStringLiteral("letters")) + QStringLiteral(", ") + Quote(QStringLiteral("german")) +
                      QStringLiteral(" or ") + Quote(QStringLiteral("solfege"))};
        view.names = *parsed;
    }
    return view;
}

music::Session Parse(const QJsonObject& root)
{
    // A missing or non-text format reads as an empty string and fails this comparison, so such a
    // file gets this reason rather than a missing-member one.
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormatName))
        throw Bad{QStringLiteral("it is not a Fretloom board (its ") + Quote(QStringLiteral("format")) +
                  QStringLiteral(" is not ") + Quote(QString::fromLatin1(kFormatName)) + QStringLiteral(")")};
    // The value is discarded: only its validity matters while kFormatVersion is the one version
    // read.
    Version(Member(root, QStringLiteral("version")));

    music::Session s;
    // A board from before instruments is the six-string guitar's.
    const music::Instrument* instrument = &music::DesignedGuitar();
    const QJsonValue instrumentId = root.value(QStringLiteral("instrument"));
    if (!instrumentId.isUndefined()) {
        const QString id = Text(instrumentId, QStringLiteral("instrument"));
        instrument = music::FindInstrument(Utf8(id));
        if (!instrument) {
            // The reason lists every known instrument id so that the user can pick one.
            QStringList ids;
            for (const music::Instrument& i : music::Instruments())
                ids.append(QString::fromLatin1(i.id.data(), static_cast<qsizetype>(i.id.size())));
            throw Bad{Quote(id) + QStringLiteral(" is not an instrument (") + ids.join(QStringLiteral(", ")) +
                      QStringLiteral(")")};
        }
    }
    s.instrument = std::string(instrument->id);
    // count fixes how many tuning notes are required below and how many frets a chord shape must
    // give.
    const int count = instrument->Strings();

    const QJsonObject tuning = Object(Member(root, QStringLiteral("tuning")), QStringLiteral("tuning"));
    const QString presetName = Text(Member(tuning, QStringLiteral("preset")), QStringLiteral("preset"));
    const std::vector<std::string_view> presets = music::PresetList(*instrument);
    // Preset names must match exactly, case included; the position of the match in PresetList
    // becomes s.preset.
    const auto preset = std::find(presets.begin(), presets.end(), Utf8(presetName));
    if (preset == presets.end())
        throw Bad{Quote(presetName) + QStringLiteral(" is not a tuning preset of the ") +
                  QString::fromLatin1(instrument->name.data(), static_cast<qsizetype>(instrument->name.size()))};
    s.preset = static_cast<int>(preset - presets.begin());
    const QJsonValue strings = Member(tuning, QStringLiteral("strings"));
    // A tuning with another number of notes is refused, e.g. four notes where the instrument has
    // six strings.
    if (!strings.isArray() || strings.toArray().size() != count)
        throw Bad{Quote(QStringLiteral("strings")) + QStringLiteral(" must list %1 notes, string 1 first, for the %2")
                      .arg(count)
                      .arg(QString::fromLatin1(instrument->name.data(), static_cast<qsizetype>(instrument->name.size())))};
    // Cleared so that the strings hold only the file's notes, whatever Session starts with.
    s.strings.clear();
    for (int i = 0; i < count; ++i)
        s.strings.push_back(Note(strings.toArray().at(i), QStringLiteral("strings")));

    s.key = Note(Member(root, QStringLiteral("key")), QStringLiteral("key"));
    const QString scaleName = Text(Member(root, QStringLiteral("scale")), QStringLiteral("scale"));
    const auto scale = music::FindScale(Utf8(scaleName));
    if (!scale)
        throw Bad{Quote(scaleName) + QStringLiteral(" is not a scale of the list")};
    s.scale = *scale;
    s.tonic = Note(Member(root, QStringLiteral("tonic")), QStringLiteral("tonic"));

    const QJsonObject notes = Object(Member(root, QStringLiteral("notes")), QStringLiteral("notes"));
    music::NoteSet seen;
    // Distinct JSON keys may still parse to the same note; seen refuses the second one.
    for (auto it = notes.begin(); it != notes.end(); ++it) {
        const music::NoteIndex note = Note(QJsonValue(it.key()), QStringLiteral("notes"));
        if (seen.Contains(note))
            throw Bad{Quote(QStringLiteral("notes")) + QStringLiteral(" names ") + NoteText(note) +
                      QStringLiteral(" twice")};
        seen = seen.With(note);
        // A colour that is not text reads as an empty string and so fails the check below.
        const QString colour = it.value().toString();
        if (colour != QLatin1String("selected") && colour != QLatin1String("tonic"))
            throw Bad{QStringLiteral("the colour of ") + it.key() + QStringLiteral(" must be ") +
                      Quote(QStringLiteral("selected")) + QStringLiteral(" or ") + Quote(QStringLiteral("tonic"))};
        // Only the notes listed in the object are marked here.
        s.marks[static_cast<std::size_t>(note)] = colour == QLatin1String("tonic") ? Mark::Tonic : Mark::Selected;
    }

    const QString names = Text(Member(root, QStringLiteral("names")), QStringLiteral("names"));
    if (names != QLatin1String("flat") && names != QLatin1String("sharp"))
        throw Bad{Quote(QStringLiteral("names")) + QStringLiteral(" must be ") + Quote(QStringLiteral("flat")) +
                  QStringLiteral(" or ") + Quote(QStringLiteral("sharp"))};
    // Only "sharp" sets sharp; anything other than "flat" or "sharp" was refused above.
    s.sharp = names == QLatin1String("sharp");

    const QJsonValue detected = root.value(QStringLiteral("detected"));
    if (!detected.isUndefined())
        s.detected = Utf8(Text(detected, QStringLiteral("detected")));

    const QJsonValue view = root.value(QStringLiteral("view"));
    if (!view.isUndefined()) {
        s.view = View(Object(view, QStringLiteral("view")), count);
        // An ofKey chord is resolved now that the key and scale are known; when ShownScaleOf gives
        // nothing for them, the file is refused.
        if (auto& chord = s.view->chord; chord && chord->scale) {
            chord->scale = music::ShownScaleOf(s.key, s.scale);
            if (!chord->scale)
                throw Bad{QStringLiteral("a chord of the key (") + Quote(QStringLiteral("ofKey")) +
                          QStringLiteral(") needs the board to show a key and a named scale")};
        }
    }

    // The whole session goes through PlanBoard, and any error it reports refuses the file, so
    // every session returned here is one PlanBoard accepts.
    const music::BoardPlan plan = music::PlanBoard(s);
    if (!plan.error.empty())
        throw Bad{QStringLiteral("it shows a board the window cannot: ") + QString::fromStdString(plan.error)};
    return s;
}

}  // namespace

ReadResult ParseSession(const QByteArray& bytes)
{
    // Tested before parsing, so an oversized buffer never reaches the JSON parser; ReadSessionFile
    // reads one byte past the limit so that this test can see it.
    if (bytes.size() > kMaxFileBytes)
        return {std::nullopt, QStringLiteral("it is larger than 1 MiB")};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("it is not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    if (!document.isObject())
        return {std::nullopt, QStringLiteral("it is JSON but not an object")};
    try {
        // Any Bad thrown while reading ends the parse, and its reason becomes error with no
        // session.
        return {Parse(document.object()), {}};
    } catch (const Bad& bad) {
        return {std::nullopt, bad.reason};
    }
}

QByteArray WriteSession(const music::Session& s)
{
    QJsonArray strings;
    // Strings are written in Session order, string 1 first, the order Parse reads them back in.
    for (music::NoteIndex n : s.strings)
        strings.append(NoteText(n));
    QJsonObject notes;
    // Only notes whose mark is not Plain are written, each as selected or tonic.
    for (int n = 0; n < music::kNoteCount; ++n) {
        const Mark mark = s.marks[static_cast<std::size_t>(n)];
        if (mark != Mark::Plain)
            notes.insert(NoteText(n), mark == Mark::Tonic ? QStringLiteral("tonic") : QStringLiteral("selected"));
    }
    // An unknown instrument id falls back to the designed guitar, as Parse does for a file that
    // names no instrument.
    const music::Instrument* instrument = music::FindInstrument(s.instrument);
    if (!instrument)
        instrument = &music::DesignedGuitar();
    const std::vector<std::string_view> presets = music::PresetList(*instrument);
    // An index outside the preset list writes the list's first preset instead.
    const std::string_view preset = s.preset >= 0 && s.preset < static_cast<int>(presets.size())
                                        ? presets[static_cast<std::size_t>(s.preset)]
                                        : presets.front();
    QJsonObject root{
        {QStringLiteral("format"), QLatin1String(kFormatName)},
        {QStringLiteral("version"), kFormatVersion},
        {QStringLiteral("instrument"), QString::fromLatin1(instrument->id.data(), static_cast<qsizetype>(instrument->id.size()))},
        {QStringLiteral("tuning"),
         QJsonObject{{QStringLiteral("preset"), QString::fromLatin1(preset.data(), static_cast<qsizetype>(preset.size()))},
                     {QStringLiteral("strings"), strings}}},
        {QStringLiteral("key"), NoteText(s.key)},
        {QStringLiteral("scale"), QString::fromLatin1(music::Scale(s.scale).listName.data())},
        {QStringLiteral("tonic"), NoteText(s.tonic)},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("names"), s.sharp ? QStringLiteral("sharp") : QStringLiteral("flat")},
    };
    if (!s.detected.empty())
        root.insert(QStringLiteral("detected"), QString::fromStdString(s.detected));
    if (s.view) {
        QJsonObject view{
            {QStringLiteral("labels"), QString::fromStdString(std::string(music::LabelsName(s.view->labels)))},
            {QStringLiteral("leftHanded"), s.view->leftHanded},
            {QStringLiteral("lowStringOnTop"), s.view->lowStringOnTop},
        };
        if (s.view->fretWindow)
            view.insert(QStringLiteral("fretWindow"), QJsonObject{{QStringLiteral("first"), s.view->fretWindow->first},
                                                                  {QStringLiteral("last"), s.view->fretWindow->last}});
        if (const auto& chord = s.view->chord) {
            QJsonArray tones;
            // Tones are written in rising order from the root, so the root always comes first: a C
            // root with E and G writes C, E, G.
            for (int n = 0; n < music::kNoteCount; ++n)
                if (chord->tones.Contains(music::NoteAbove(chord->root, n)))
                    tones.append(NoteText(music::NoteAbove(chord->root, n)));
            QJsonObject overlay{{QStringLiteral("root"), NoteText(chord->root)},
                                {QStringLiteral("tones"), tones},
                                {QStringLiteral("symbol"), QString::fromStdString(chord->symbol)}};
            // An empty shape is left out, which Parse reads as no shape.
            if (!chord->shape.empty())
                overlay.insert(QStringLiteral("shape"), QString::fromStdString(music::CompactFrets(chord->shape)));
            // Only where it holds: a file without it is a chord named from the selected notes.
            if (chord->scale)
                overlay.insert(QStringLiteral("ofKey"), true);
            view.insert(QStringLiteral("chord"), overlay);
        }
        if (!s.view->dimOutsideChord)
            view.insert(QStringLiteral("dimOutsideChord"), false);
        // Written only when it differs from letters, so a board read in letters is the file it was.
        if (s.view->names != music::NameSystem::Letters)
            view.insert(QStringLiteral("noteNames"), QString::fromLatin1(music::NameSystemName(s.view->names).data(),
                                                 static_cast<qsizetype>(music::NameSystemName(s.view->names).size())));
        root.insert(QStringLiteral("view"), view);
    }
    // The JSON is written indented, one member per line.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ReadResult ReadSessionFile(const QString& path)
{
    const QFileInfo info(path);
    // Tested first so that a folder gets this reason rather than whatever QFile reports for it.
    if (info.isDir())
        return {std::nullopt, QStringLiteral("it is a folder")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("it cannot be read (%1)").arg(file.errorString())};
    // One byte more than allowed tells a file that is too large, also where no size is known (a pipe).
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // An error while reading is reported like one while opening; a file of at most the limit is
    // simply read whole.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("it cannot be read (%1)").arg(file.errorString())};
    // The size limit itself is applied by ParseSession.
    return ParseSession(bytes);
}

QString SaveSessionFile(const QString& path, const music::Session& s)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, so nothing at path changes until commit succeeds.
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = WriteSession(s);
    // Flushed here: Qt 6.4's commit() renames over the old file even when its own final flush
    // fails, so a full disk would leave a cut-off board in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush())
        file.cancelWriting();
    if (!file.commit())
        return file.errorString();
    // An empty string tells the caller the save succeeded.
    return {};
}

}  // namespace fretloom::files
