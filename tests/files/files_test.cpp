// Board files: the reader's answer for every sample board, writing and reading back, and the file
// system's failures.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "files/sessionfile.h"
#include "music/instruments.h"

using namespace fretloom;

namespace {

// Sample boards sit in the folder the build passes as FRETLOOM_BOARDS_DIR. The first test also
// counts the files in that folder.
QString Board(const char* name) { return QStringLiteral(FRETLOOM_BOARDS_DIR "/") + QLatin1String(name); }

// A failed open returns placeholder text, so comparing against real file contents fails instead of
// matching an empty array.
QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

TEST(BoardFiles, ReadEachSampleOrSayWhyNot)
{
    struct Case {
        const char* file;
        const char* reason;  // the start of the reason; empty for a good board
    };
    // Each good board must give a session. Each bad one must give no session and an error
    // beginning with the listed text, so a message may go on after it, such as the note list or a
    // parse error in parentheses.
    const Case cases[] = {
        {"start.fretloom", ""},
        {"a-minor-pentatonic-detected.fretloom", ""},
        {"e-major-sharps-retuned.fretloom", ""},
        {"caption-after-new-key.fretloom", ""},
        {"left-handed-degrees-window.fretloom", ""},
        {"bad-not-json.fretloom", "it is not JSON ("},
        {"bad-array.fretloom", "it is JSON but not an object"},
        {"bad-format.fretloom", "it is not a Fretloom board"},
        {"bad-newer-version.fretloom", "it was written by a newer Fretloom (format version 2; this one reads up to 1)"},
        {"bad-version-text.fretloom", "its version must be a whole number"},
        {"bad-key-number.fretloom", "\u201ckey\u201d must be text"},
        {"bad-key-unknown.fretloom", "\u201ckey\u201d must be a note name (Ab A A# Bb"},
        {"bad-scale-unknown.fretloom", "\u201cMajor\u201d is not a scale of the list"},
        {"bad-five-strings.fretloom", "\u201cstrings\u201d must list 6 notes, string 1 first, for the Guitar, 6 strings"},
        {"bad-preset-unknown.fretloom", "\u201cDrop D\u201d is not a tuning preset"},
        {"bad-colour.fretloom", "the colour of A must be"},
        {"bad-note-twice.fretloom", "\u201cnotes\u201d names Ab twice"},
        {"bad-names.fretloom", "\u201cnames\u201d must be"},
        {"bad-names-missing.fretloom", "\u201cnames\u201d is missing"},
        {"bad-two-tonics.fretloom", "it shows a board the window cannot"},
        {"bad-detected-number.fretloom", "\u201cdetected\u201d must be text"},
        // Once took a second to refuse, searching every selection for its caption.
        {"bad-detected-unknown.fretloom", "it shows a board the window cannot: no detection names"},
        {"bad-view-labels.fretloom", "\u201clabels\u201d must be \u201cnotes\u201d, \u201cintervals\u201d or \u201cdegrees\u201d"},
        {"bad-view-fret-window.fretloom", "\u201cfretWindow\u201d must span 4 to 7 frets"},
        {"bad-view-flag.fretloom", "\u201cleftHanded\u201d must be true or false"},
        {"c-major-dm7-shape.fretloom", ""},
        {"bad-view-chord-tones.fretloom", "\u201ctones\u201d must hold the root, D"},
        {"bad-view-chord-shape.fretloom", "\u201cshape\u201d must give 6 strings, string 6 first"},
        {"german-sharps.fretloom", ""},
        {"bad-view-note-names.fretloom",
         "\u201cnoteNames\u201d must be \u201cletters\u201d, \u201cgerman\u201d or \u201csolfege\u201d"},
        {"bass4-a-minor-pentatonic.fretloom", ""},
        {"guitar7-drop-a-custom.fretloom", ""},
        {"bad-instrument-unknown.fretloom", "\u201cbanjo5\u201d is not an instrument (guitar6, guitar7, "},
        {"bad-bass4-six-strings.fretloom",
         "\u201cstrings\u201d must list 4 notes, string 1 first, for the Bass, 4 strings"},
    };
    for (const Case& c : cases) {
        const files::ReadResult read = files::ReadSessionFile(Board(c.file));
        // A good board is one whose listed reason is empty; the error is printed to show why such
        // a board was refused.
        EXPECT_EQ(read.session.has_value(), *c.reason == '\0') << c.file << ": " << read.error.toStdString();
        if (*c.reason) {
            EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(c.reason))) << c.file << ": " << read.error.toStdString();
        }
    }
    // Every sample is in the table, so the fuzz seeds and this test cannot drift apart.
    EXPECT_EQ(QDir(QStringLiteral(FRETLOOM_BOARDS_DIR)).entryList(QDir::Files).size(), std::size(cases));
}

TEST(BoardFiles, WhatIsWrittenReadsBackAsTheSameBoard)
{
    const auto read = files::ReadSessionFile(Board("e-major-sharps-retuned.fretloom"));
    ASSERT_TRUE(read.session);
    // The strings differ from the six-string standard 8 3 11 6 1 8 only in the last place, string
    // 6.
    EXPECT_EQ(read.session->strings, (std::vector<music::NoteIndex>{8, 3, 11, 6, 1, 5})) << "string 1 first";
    // 42 is the scale index the diagram tests name kMajor.
    EXPECT_EQ(read.session->scale, 42);
    EXPECT_TRUE(read.session->sharp);
    EXPECT_FALSE(read.session->view) << "a board without a view leaves the window's view alone";

    const auto viewed = files::ReadSessionFile(Board("left-handed-degrees-window.fretloom"));
    ASSERT_TRUE(viewed.session);
    music::BoardView expected;
    expected.labels = music::Labels::Degrees;
    expected.leftHanded = true;
    // Views compare whole, so labels, hand, fret window and every default member must match what
    // the file gave.
    expected.fretWindow = music::FretWindow{5, 8};
    EXPECT_EQ(viewed.session->view, expected);
    const auto german = files::ReadSessionFile(Board("german-sharps.fretloom"));
    ASSERT_TRUE(german.session) << german.error.toStdString();
    ASSERT_TRUE(german.session->view);
    EXPECT_EQ(german.session->view->names, music::NameSystem::German);
    EXPECT_EQ(viewed.session->view->names, music::NameSystem::Letters) << "a view that does not say names in letters";

    // Six of the good samples go round trip: read, write, parse the written bytes in memory, and
    // compare the whole session.
    for (const char* name : {"start.fretloom", "a-minor-pentatonic-detected.fretloom", "e-major-sharps-retuned.fretloom",
                             "caption-after-new-key.fretloom", "left-handed-degrees-window.fretloom",
                             "german-sharps.fretloom"}) {
        const music::Session s = *files::ReadSessionFile(Board(name)).session;
        const QByteArray bytes = files::WriteSession(s);
        const files::ReadResult again = files::ParseSession(bytes);
        ASSERT_TRUE(again.session) << name << ": " << again.error.toStdString();
        EXPECT_EQ(*again.session, s) << name;
        // The writer emits JSON with a space after each colon, which this substring and the later
        // ones rely on.
        EXPECT_TRUE(bytes.contains("\"format\": \"fretloom-board\"")) << name;
    }

    // Every other view reads back too, a board without a fret window included.
    music::Session flipped = *files::ReadSessionFile(Board("start.fretloom")).session;
    // This view has interval labels and no fret window. The writer must leave fretWindow out
    // instead of writing any value for it.
    flipped.view = music::BoardView{music::Labels::Intervals, false, true, std::nullopt};
    const QByteArray bytes = files::WriteSession(flipped);
    EXPECT_FALSE(bytes.contains("fretWindow"));
    EXPECT_FALSE(bytes.contains("noteNames")) << "letters go unsaid, as in files written before other names";
    // Parsed back without those members, the view still equals the one written: no fretWindow
    // reads as none, and no noteNames reads as letters.
    EXPECT_EQ(files::ParseSession(bytes).session, flipped);
}

// Every instrument in each of its presets, retuned and with a selection, and boards from before
// instruments, which are the six-string guitar's.
TEST(BoardFiles, EveryInstrumentReadsBackAndOldBoardsAreTheSixStringGuitars)
{
    // Preset index 0 stands for the instrument's start tuning and index k for
    // instrument.presets[k-1]; the strings below are taken by that rule.
    for (const music::Instrument& instrument : music::Instruments()) {
        const auto presets = music::PresetList(instrument);
        for (int preset = 0; preset < static_cast<int>(presets.size()); ++preset) {
            music::Session s;
            s.instrument = std::string(instrument.id);
            s.preset = preset;
            s.strings = music::NotesOf(preset == 0 ? instrument.Start() : instrument.presets[static_cast<std::size_t>(preset - 1)]);
            // Adding one semitone to the last string, wrapped by kNoteCount, moves preset 0 off
            // the start tuning. The file must then keep strings that differ from it while still
            // recording preset 0.
            if (preset == 0)
                s.strings.back() = (s.strings.back() + 1) % music::kNoteCount;  // retuned by hand
            // Marks are indexed by note; selecting note 1 (A) puts a selection into each written
            // file.
            s.marks[1] = music::Mark::Selected;
            // Sharp names alternate from preset to preset, so both spellings pass through most
            // instruments.
            s.sharp = preset % 2 == 1;
            const QByteArray bytes = files::WriteSession(s);
            const files::ReadResult read = files::ParseSession(bytes);
            ASSERT_TRUE(read.session) << instrument.id << " " << presets[static_cast<std::size_t>(preset)] << ": "
                                      << read.error.toStdString();
            EXPECT_EQ(*read.session, s) << bytes.toStdString();
        }
    }

    const auto bass = files::ReadSessionFile(Board("bass4-a-minor-pentatonic.fretloom"));
    ASSERT_TRUE(bass.session) << bass.error.toStdString();
    EXPECT_EQ(bass.session->instrument, "bass4");
    EXPECT_EQ(bass.session->strings, (std::vector<music::NoteIndex>{11, 6, 1, 8})) << "G D A E, string 1 first";
    const auto seven = files::ReadSessionFile(Board("guitar7-drop-a-custom.fretloom"));
    ASSERT_TRUE(seven.session) << seven.error.toStdString();
    EXPECT_EQ(seven.session->instrument, "guitar7") << "the id is read in any case and written as listed";
    EXPECT_EQ(seven.session->strings.size(), 7u);
    EXPECT_EQ(seven.session->preset, 0);

    const auto old = files::ReadSessionFile(Board("start.fretloom"));
    ASSERT_TRUE(old.session);
    EXPECT_EQ(old.session->instrument, "guitar6");
    // A board with no instrument member reads as guitar6 and equals a default Session; writing it
    // back adds the instrument explicitly.
    EXPECT_EQ(*old.session, music::Session{}) << "the board the window starts with";
    EXPECT_TRUE(files::WriteSession(*old.session).contains("\"instrument\": \"guitar6\""));
}

// The chord laid over the board: root and tones as note names, the symbol, the shape string 6 first.
TEST(BoardFiles, AChordOverlayReadsBackAndBadOnesSayWhy)
{
    const auto read = files::ReadSessionFile(Board("c-major-dm7-shape.fretloom"));
    ASSERT_TRUE(read.session) << read.error.toStdString();
    ASSERT_TRUE(read.session->view && read.session->view->chord);
    // Root 6 is D with tones D F A C. The shape is string 1 first with -1 for an unplayed string,
    // so string 6 first it reads x x 0 2 1 1.
    const music::ChordOverlay dm7{6, music::NoteSet{6, 9, 1, 4}, "Dm7", {1, 1, 2, 0, -1, -1}};
    EXPECT_EQ(*read.session->view->chord, dm7);
    EXPECT_TRUE(read.session->view->dimOutsideChord) << "a file that does not say dims";

    music::Session s = *read.session;
    // Three shape and dim pairs: no shape, frets above 9, and fret 24 beside an open string, with
    // the dim flag true, false, then true.
    for (const auto& [shape, dim] : {std::pair{std::vector<int>{}, true}, std::pair{std::vector<int>{10, 10, 10, 12, 12, -1}, false},
                                     std::pair{std::vector<int>{24, 0, -1, -1, -1, -1}, true}}) {
        s.view->chord->shape = shape;
        s.view->dimOutsideChord = dim;
        const QByteArray bytes = files::WriteSession(s);
        // An empty shape leaves the member out. dimOutsideChord reads as true when absent, so it
        // is written only as false.
        EXPECT_EQ(bytes.contains("\"shape\""), !shape.empty());
        EXPECT_EQ(bytes.contains("dimOutsideChord"), !dim) << "written only when it differs";
        EXPECT_EQ(files::ParseSession(bytes).session, s) << bytes.toStdString();
    }
    s.view->chord->shape = {10, 10, 10, 12, 12, -1};
    // Written from string 6 with x for -1, joined by hyphens once a fret has two digits. Shapes of
    // single-digit frets are one run of characters, which is why the bad row xx02111 counts seven
    // strings.
    EXPECT_TRUE(files::WriteSession(s).contains("\"x-12-12-10-10-10\"")) << "frets above 9 apart, string 6 first";

    // A chord of the key keeps the key and scale it belongs to: the board's own.
    s.view->chord->scale = music::ShownScaleOf(s.key, s.scale);
    ASSERT_TRUE(s.view->chord->scale) << "the sample shows C major";
    EXPECT_TRUE(files::WriteSession(s).contains("\"ofKey\": true"));
    EXPECT_EQ(files::ParseSession(files::WriteSession(s)).session, s);
    // The custom scale with no marks leaves no key for an ofKey chord. The writer still writes the
    // board, but the reader refuses those bytes with the listed reason.
    music::Session byHand = s;
    byHand.scale = music::kCustomScale;
    byHand.marks = music::PresetMarks(byHand.key, {});
    EXPECT_TRUE(files::ParseSession(files::WriteSession(byHand))
                    .error.startsWith(QStringLiteral("a chord of the key (\u201cofKey\u201d) needs the board to show a key")));

    // One member changed at a time in the sample's chord.
    const QJsonObject base = QJsonDocument::fromJson(Contents(Board("c-major-dm7-shape.fretloom"))).object();
    // The bad values include H, which the reader does not take as a note name, a symbol not built
    // on D, and fret 25 where fret 24 above reads back.
    const struct {
        const char* member;
        QJsonValue value;
        const char* reason;  // the start of it
    } rows[] = {
        {"root", QStringLiteral("H"), "\u201croot\u201d must be a note name"},
        {"root", QJsonValue(), "\u201croot\u201d is missing"},
        {"tones", QStringLiteral("D F A C"), "\u201ctones\u201d must list note names"},
        {"tones", QJsonArray{QStringLiteral("D"), QStringLiteral("Q")}, "\u201ctones\u201d must be a note name"},
        {"symbol", QStringLiteral("Dzz"), "\u201cDzz\u201d is not a chord symbol"},
        {"symbol", QStringLiteral("Em7"), "\u201cEm7\u201d is not a chord on the root, D"},
        {"symbol", 7, "\u201csymbol\u201d must be text"},
        {"shape", QStringLiteral("xx02111"), "\u201cshape\u201d must give 6 strings"},
        {"shape", QStringLiteral("x-25-0-2-1-1"), "\u201cshape\u201d must give 6 strings"},
        {"shape", QStringLiteral("xx0a11"), "\u201cshape\u201d must give 6 strings"},
        {"shape", 211, "\u201cshape\u201d must be text"},
    };
    // Each row edits one chord member in a copy of the parsed sample, reinserts chord and view
    // into a copy of the root, and expects that member's reason. The unedited sample reads fine,
    // so the edit is the only cause.
    for (const auto& r : rows) {
        QJsonObject view = base.value(QStringLiteral("view")).toObject();
        QJsonObject chord = view.value(QStringLiteral("chord")).toObject();
        // A default QJsonValue is null, and null here means delete the member, which gives the
        // missing-root case.
        if (r.value.isUndefined() || r.value.isNull())
            chord.remove(QLatin1String(r.member));
        else
            chord.insert(QLatin1String(r.member), r.value);
        view.insert(QStringLiteral("chord"), chord);
        QJsonObject root = base;
        root.insert(QStringLiteral("view"), view);
        const files::ReadResult bad = files::ParseSession(QJsonDocument(root).toJson());
        EXPECT_FALSE(bad.session) << r.member;
        EXPECT_TRUE(bad.error.startsWith(QString::fromUtf8(r.reason))) << r.member << ": " << bad.error.toStdString();
    }
    QJsonObject view = base.value(QStringLiteral("view")).toObject();
    // dimOutsideChord belongs to the view, not the chord, so it is changed outside the table; it
    // must be a JSON boolean.
    view.insert(QStringLiteral("dimOutsideChord"), QStringLiteral("no"));
    QJsonObject root = base;
    root.insert(QStringLiteral("view"), view);
    EXPECT_TRUE(files::ParseSession(QJsonDocument(root).toJson()).error.startsWith(
        QStringLiteral("\u201cdimOutsideChord\u201d must be true or false")));
}

TEST(BoardFiles, FoldersMissingAndOversizedFilesAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An existing folder is refused with exact text. A missing file gives a reason starting with
    // the fixed words and continuing in parentheses.
    EXPECT_EQ(files::ReadSessionFile(dir.path()).error, QStringLiteral("it is a folder"));
    EXPECT_TRUE(files::ReadSessionFile(dir.filePath(QStringLiteral("none.fretloom")))
                    .error.startsWith(QStringLiteral("it cannot be read (")));

    // A good board padded with spaces: at 1 MiB it is read, one byte more is too large.
    QByteArray bytes = Contents(Board("start.fretloom"));
    // The good sample is padded with spaces to exactly kMaxFileBytes, which keeps it valid JSON.
    // The loop writes it as is, then with one byte more.
    bytes.append(QByteArray(files::kMaxFileBytes - bytes.size(), ' '));
    const QString path = dir.filePath(QStringLiteral("large.fretloom"));
    // Each pass rewrites the same path, with WriteOnly truncating the previous file; an accepted
    // file reports an empty error.
    for (const bool tooLarge : {false, true}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes + (tooLarge ? QByteArray(" ") : QByteArray()));
        f.close();
        const files::ReadResult read = files::ReadSessionFile(path);
        EXPECT_EQ(read.session.has_value(), !tooLarge);
        EXPECT_EQ(read.error, tooLarge ? QStringLiteral("it is larger than 1 MiB") : QString());
    }
}

TEST(BoardFiles, AFailedSaveSaysWhyAndLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("board.fretloom"));
    music::Session s;
    // SaveSessionFile returns an empty string on success and a reason otherwise. The default board
    // saved here is the file the failed save must leave as it was.
    ASSERT_EQ(files::SaveSessionFile(path, s), QString());
    const QByteArray old = Contents(path);
    ASSERT_EQ(*files::ParseSession(old).session, s);

    // A folder that is a file: no file can go there, not even for root.
    EXPECT_NE(files::SaveSessionFile(path + QStringLiteral("/inner.fretloom"), s), QString());

    // A full disk: writes beyond the size limit fail, as on a disk with no room left.
    s.sharp = true;
    // The size of any file this process writes is capped at 16 bytes, fewer than any board with
    // its format marker, so the save has to fail partway.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit tiny = before;
    tiny.rlim_cur = 16;
    // Past the limit the kernel sends SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error the save can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const QString error = files::SaveSessionFile(path, s);
    // The limit and signal handling are restored before any check, so a failed expectation cannot
    // leave later tests under the 16-byte cap.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(error, QString());
    // sharp was set before saving, so the new bytes differ from the old file and any overwrite
    // would show here.
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("board.fretloom")})
        << "no half-written file is left behind";
}

}  // namespace
