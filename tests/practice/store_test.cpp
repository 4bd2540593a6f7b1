/*
 * Tests for ProgressStore, which keeps practice answers in an SQLite file. They cover writing
 * answers and reading them back, upgrading a version 1 file, moving a broken or locked file aside,
 * leaving a newer file untouched, reading from a folder that cannot be written, and losing nothing
 * confirmed when a writer process is killed. The helpers build records, run SQL through a separate
 * connection, read a file's raw bytes, and run checks in a child process that has no write access.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "practice/progress.h"
#include "practice/progressstore.h"

namespace fretloom::music {
// Records read in a failure's message.
void PrintTo(const AnswerRecord& r, std::ostream* os)
{
    *os << ExerciseWord(r.exercise) << " " << r.item << " \"" << r.given << "\" " << (r.right ? "right " : "wrong ") << r.ms
        << " ms at " << r.at << " " << r.instrument << " \"" << r.tuning << "\" session " << r.session;
}
}  // namespace fretloom::music

using fretloom::practice::ProgressStore;
using namespace fretloom::music;

namespace {

// Builds one answer with the given text "string 5, fret 3" when right and "string 5, fret 4" when
// wrong. The instrument is always "guitar6"; the session, exercise and tuning default to 0,
// FindNote and the six-string tuning.
AnswerRecord Record(std::string item, bool right, int ms, std::int64_t at, std::int64_t session = 0,
                    Exercise exercise = Exercise::FindNote, std::string tuning = "E B G D A E")
{
    return {exercise, std::move(item), right ? "string 5, fret 3" : "string 5, fret 4", right, ms, at, "guitar6",
            std::move(tuning), session};
}

// Runs sql on a file through a connection of the test's own, as another program would.
void RunSql(const QString& file, const std::vector<QString>& statements)
{
    // Qt connections are looked up by name, so each call gets its own name, taken from the address
    // of its statement list.
    const QString name = QStringLiteral("test-") + QString::number(reinterpret_cast<quintptr>(&statements));
    {
        // The handle and query live in the inner block, so no copy of the connection is alive when
        // removeDatabase drops it below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& sql : statements)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray Contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file sits in a subfolder that does not exist yet, so Open must succeed without it being made
// beforehand. The first store is closed at the end of its block before a second one reads the
// file.
TEST(ProgressStore, KeepsEveryAnswerAndReadsItBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("deeper/progress.sqlite"));
    std::vector<AnswerRecord> kept;
    {
        ProgressStore store(file);
        ASSERT_TRUE(store.Open()) << store.Message().toStdString();
        EXPECT_TRUE(store.Writable());
        EXPECT_TRUE(store.Message().isEmpty());
        EXPECT_EQ(store.SchemaVersion(), fretloom::practice::kSchemaVersion);
        const std::int64_t first = store.BeginSession(QStringLiteral("terminal"), 1000);
        const std::int64_t second = store.BeginSession(QStringLiteral("window"), 2000);
        EXPECT_GT(first, 0);
        // Session ids come back positive and rising, in the order they were begun.
        EXPECT_GT(second, first);
        kept = {
            Record("C@5", true, 1200, 1714557600123, first),
            Record("C@5", false, 3400, 1714557601000, first),
            Record("3:5", true, 800, 1714557602000, second, Exercise::NameNote, "D A F C G D"),
            Record("m7", false, 5000, 1714557603000, 0, Exercise::Chords),
        };
        // A comma and embedded quotes check that text is kept exactly as given.
        kept[3].given = "maj, \"quoted\"";
        for (const AnswerRecord& r : kept) {
            QString why;
            EXPECT_TRUE(store.Add(r, &why)) << why.toStdString();
        }
    }
    // A new connection, as the next run would make.
    ProgressStore store(file);
    ASSERT_TRUE(store.Open());
    std::vector<AnswerRecord> read;
    ASSERT_TRUE(store.Answers(read));
    // Equality covers every field and the order of the rows, so answers come back in the order
    // they were added.
    EXPECT_EQ(read, kept);
}

// A file with user_version 1 and the old table shape must be upgraded in place to schema 2,
// keeping its rows.
TEST(ProgressStore, BringsTheFirstSchemaUpToDate)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("progress.sqlite"));
    // Version 1 kept every answer's texts in one table, and when as ISO 8601 text in UTC.
    RunSql(file, {
        QStringLiteral("CREATE TABLE answers(id INTEGER PRIMARY KEY, exercise TEXT NOT NULL, item TEXT NOT NULL, "
                       "given TEXT NOT NULL, correct INTEGER NOT NULL, ms INTEGER NOT NULL, at TEXT NOT NULL, "
                       "instrument TEXT NOT NULL, tuning TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO answers VALUES(1, 'find', 'C@5', '3', 1, 1200, '2024-05-01T10:00:00.123Z', "
                       "'guitar6', 'E B G D A E')"),
        QStringLiteral("INSERT INTO answers VALUES(2, 'name', '3:5', 'C', 0, 2500, '2024-05-01T10:00:05.000Z', "
                       "'bass4', 'G D A E')"),
        QStringLiteral("INSERT INTO answers VALUES(3, 'find', 'C@5', '4', 0, 900, '2024-05-02T23:59:59.999Z', "
                       "'guitar6', 'E B G D A E')"),
        QStringLiteral("PRAGMA user_version=1"),
    });
    ProgressStore store(file);
    ASSERT_TRUE(store.Open()) << store.Message().toStdString();
    // An empty MovedTo shows that the old file was upgraded, not treated as broken and moved
    // aside.
    EXPECT_TRUE(store.MovedTo().isEmpty()) << store.Message().toStdString();
    EXPECT_EQ(store.SchemaVersion(), 2);
    std::vector<AnswerRecord> read;
    ASSERT_TRUE(store.Answers(read));
    // The old texts map to new values: 'find' and 'name' become FindNote and NameNote, the 0/1
    // column becomes a bool, and sessions become 0. The ISO text becomes milliseconds: ".123Z"
    // ends the first value in 123, and the second row, five seconds later, is 5000 larger.
    const std::vector<AnswerRecord> want = {
        {Exercise::FindNote, "C@5", "3", true, 1200, 1714557600123, "guitar6", "E B G D A E", 0},
        {Exercise::NameNote, "3:5", "C", false, 2500, 1714557605000, "bass4", "G D A E", 0},
        {Exercise::FindNote, "C@5", "4", false, 900, 1714694399999, "guitar6", "E B G D A E", 0},
    };
    EXPECT_EQ(read, want);
    // And it takes new answers in the new schema.
    EXPECT_TRUE(store.Add(Record("C@5", true, 700, 1714700000000, store.BeginSession(QStringLiteral("terminal"), 1))));
    ASSERT_TRUE(store.Answers(read));
    EXPECT_EQ(read.size(), 4u);
}

TEST(ProgressStore, ABrokenFileIsMovedAsideAndANewOneStarted)
{
    // Each case spoils the file in its own way before the store opens it; a null spoil means the
    // lock case below. The why field is a fragment the store's message must contain.
    struct Case {
        const char* name;
        void (*spoil)(const QString& file);
        const char* why;  // part of the message
    };
    const Case cases[] = {
        {"not a database", [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 8192 bytes of 'x' with no SQLite header.
             f.write(QByteArray(8192, 'x'));
         }, "file is not a database"},
        {"a damaged page", [](const QString& file) {
             {
                 ProgressStore store(file);
                 ASSERT_TRUE(store.Open());
                 std::vector<AnswerRecord> many;
                 // 2000 rows make the file span well over five 4096-byte pages.
                 for (int i = 0; i < 2000; ++i)
                     many.push_back(Record("C@" + std::to_string(1 + i % 6), i % 2 == 0, i, 1714557600000 + i));
                 ASSERT_TRUE(store.AddAll(many));
             }
             // Scribble over the middle of the file, past the header and the schema's page.
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The scribble covers bytes 12288 to 20480, so the file must be longer than 20480 for
             // it to land inside existing pages.
             ASSERT_GT(f.size(), 5 * 4096);
             f.seek(3 * 4096);
             f.write(QByteArray(2 * 4096, '\xA5'));
         }, "damaged"},
        {"tables of another program", [](const QString& file) {
             // A valid database whose only table is not the store's.
             RunSql(file, {QStringLiteral("CREATE TABLE notes(text)")});
         }, "not Fretloom's"},
        {"locked by another program", nullptr, "database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("progress.sqlite"));
        const QString lockName = QStringLiteral("locker");
        if (c.spoil) {
            c.spoil(file);
        } else {
            // The store writes one answer first, so the file exists, before a second connection
            // takes an exclusive lock.
            ProgressStore first(file);
            ASSERT_TRUE(first.Open());
            ASSERT_TRUE(first.Add(Record("C@5", true, 1, 1)));
            // Another connection holds the write lock for as long as the test wants.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        // The bytes are captured before Open, so the moved file can be compared byte for byte.
        const QByteArray before = Contents(file);
        {
            ProgressStore store(file, 100);
            ASSERT_TRUE(store.Open()) << store.Message().toStdString();
            EXPECT_TRUE(store.Writable());
            ASSERT_FALSE(store.MovedTo().isEmpty());
            // The moved file keeps the original path with ".broken-" and a suffix appended.
            EXPECT_TRUE(store.MovedTo().startsWith(file + QStringLiteral(".broken-"))) << store.MovedTo().toStdString();
            EXPECT_EQ(Contents(store.MovedTo()), before) << "the broken file is kept as it was";
            const std::string message = store.Message().toStdString();
            // The message quotes the path in native form, followed by a closing curly quote.
            EXPECT_NE(message.find(QDir::toNativeSeparators(file).toStdString() + "\u201d"), std::string::npos) << message;
            EXPECT_NE(message.find(QDir::toNativeSeparators(store.MovedTo()).toStdString()), std::string::npos) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
            // The new one is empty and takes answers.
            std::vector<AnswerRecord> read;
            // The replacement file at the original path starts empty and accepts answers.
            ASSERT_TRUE(store.Answers(read));
            EXPECT_TRUE(read.empty());
            EXPECT_TRUE(store.Add(Record("C@5", true, 1, 1)));
        }
        // Only the lock case registered this connection. Its QSqlDatabase handle went out of scope
        // with the else block, so closing and removing it here releases the lock before the folder
        // is deleted.
        if (QSqlDatabase::contains(lockName)) {
            QSqlDatabase::database(lockName, false).close();
            QSqlDatabase::removeDatabase(lockName);
        }
    }
}

// user_version 9 is above the schema the store knows, so Open fails without moving or changing the
// file, and Add is refused.
TEST(ProgressStore, AFileOfANewerVersionIsLeftAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("progress.sqlite"));
    RunSql(file, {QStringLiteral("CREATE TABLE answers(id INTEGER PRIMARY KEY, anything)"), QStringLiteral("PRAGMA user_version=9")});
    const QByteArray before = Contents(file);
    ProgressStore store(file);
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.Writable());
    EXPECT_TRUE(store.MovedTo().isEmpty());
    EXPECT_NE(store.Message().toStdString().find("newer version of Fretloom (schema 9)"), std::string::npos)
        << store.Message().toStdString();
    EXPECT_FALSE(store.Add(Record("C@5", true, 1, 1)));
    EXPECT_EQ(Contents(file), before);
}

// Runs check in a child process that cannot write to folder even when the tests run as root: the
// child takes the identity of nobody. The child's failures come back as text.
std::string AsSomeoneWhoCannotWrite(const QString& folder, std::string (*check)(const QString& folder), bool& skipped)
{
    // Cleared first so every return path, including pipe failure, leaves it set.
    skipped = false;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    // The child runs the check and sends its failure text through the pipe; the parent collects it
    // and waits for the child.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string failures;
        constexpr uid_t kNobody = 65534;
        // As root, supplementary groups are dropped first, then the group, then the user. The
        // order matters, because once the user id is no longer root the other two cannot be
        // changed. A non-root process keeps its own identity.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                               setresuid(kNobody, kNobody, kNobody) != 0))
            failures = "SKIP";
        else if (access(QFile::encodeName(folder).constData(), W_OK) == 0)
            failures = "SKIP";
        else
            failures = check(folder);
        // A short write makes the child exit with 1, so the parent can tell the text may be
        // incomplete.
        const ssize_t written = write(pipeEnds[1], failures.data(), failures.size());
        // _exit leaves at once, without running the parent's exit handlers or test framework
        // teardown in the child.
        _exit(written == static_cast<ssize_t>(failures.size()) ? 0 : 1);
    }
    // The parent closes its write end; otherwise read would never see end of file after the child
    // exits.
    close(pipeEnds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The exact text "SKIP" is the child's signal; any other text is a list of failures.
    if (out == "SKIP") {
        skipped = true;
        return {};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += " (the child ended badly)";
    return out;
}

TEST(ProgressStore, AFolderThatCannotBeWrittenIsReportedAndTheRestWorks)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        ProgressStore store(folder + QStringLiteral("/progress.sqlite"));
        ASSERT_TRUE(store.Open());
        ASSERT_TRUE(store.Add(Record("C@5", true, 1200, 1714557600000)));
        ASSERT_TRUE(store.Add(Record("G@6", false, 2000, 1714557601000)));
    }
    // Readable and searchable by anyone, writable by no one but root.
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    chmod(QFile::encodeName(folder).constData(), 0555);
    chmod(QFile::encodeName(folder + QStringLiteral("/progress.sqlite")).constData(), 0444);
    bool skipped = false;
    const std::string failures = AsSomeoneWhoCannotWrite(folder, [](const QString& folder) {
        std::string failures;
        const auto expect = [&](bool ok, const std::string& what) {
            if (!ok)
                failures += what + "; ";
        };
        // What is there can be read; nothing new is kept, and each refusal says why.
        ProgressStore store(folder + QStringLiteral("/progress.sqlite"));
        // Open still succeeds for reading, but Writable is false and the message names the folder.
        expect(store.Open(), "the kept answers open for reading");
        expect(!store.Writable(), "not writable");
        const std::string message = store.Message().toStdString();
        expect(message.find("Answers are not kept: the folder \u201c" + QDir::toNativeSeparators(folder).toStdString() +
                            "\u201d cannot be written") != std::string::npos, "message names the folder: " + message);
        std::vector<AnswerRecord> read;
        expect(store.Answers(read) && read.size() == 2, "both answers are read");
        QString why;
        expect(!store.Add(Record("C@5", true, 1, 1), &why) && !why.isEmpty(), "an answer is refused with a reason");
        expect(store.BeginSession(QStringLiteral("terminal"), 1) == 0, "no session");
        // A new file in the same folder: nothing to read, and said so.
        ProgressStore fresh(folder + QStringLiteral("/other.sqlite"));
        expect(!fresh.Open(), "a new file cannot be made");
        expect(!fresh.Message().isEmpty(), "and that is said");
        expect(!fresh.Answers(read), "nothing to read");
        // Through the module's functions, as the program calls them.
        const auto& f = fretloom::practice::LinkedFunctions();
        std::string said;
        bool writable = true;
        fretloom::practice::Store* opened = f.open((folder + QStringLiteral("/progress.sqlite")).toStdString(), said, writable);
        expect(opened != nullptr && !writable && !said.empty(), "the module opens it for reading");
        if (opened)
            f.close(opened);
        // A file that does not exist in an unwritable folder cannot be made, so open returns null.
        expect(f.open((folder + QStringLiteral("/none.sqlite")).toStdString(), said, writable) == nullptr,
               "the module opens nothing where nothing can be made");
        return failures;
    }, skipped);
    // Write access is restored before any skip or check, so the temporary folder can be cleaned
    // up.
    chmod(QFile::encodeName(folder).constData(), 0755);
    if (skipped)
        GTEST_SKIP() << "this process cannot take an identity that is denied writing, so a read-only folder cannot be made";
    EXPECT_EQ(failures, "");
    // Nothing was moved aside or left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("progress.sqlite")});
}

TEST(ProgressStore, AKilledWriterLosesAtMostTheAnswerItWasWriting)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("progress.sqlite")).toStdString();
    // -1 means no answer confirmed yet; each run continues numbering from confirmed + 1.
    long confirmed = -1;
    for (int run = 0; run < 3; ++run) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const std::string first = std::to_string(confirmed + 1);
        const pid_t writer = fork();
        if (writer == 0) {
            // The writer's standard output goes into the pipe, where each confirmed answer's
            // number appears on its own line.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(FRETLOOM_PRACTICE_WRITER, FRETLOOM_PRACTICE_WRITER, file.c_str(), first.c_str(), nullptr);
            // Reached only if execl fails.
            _exit(127);
        }
        close(out[1]);
        // Let it keep a different number of answers each time, then kill it in the middle of its loop.
        const long target = confirmed + 40 + 37 * run;
        std::string printed;
        char buffer[256];
        // Returns the number on the last complete line, or -1 if no newline has arrived yet. With
        // only one line, parsing starts at offset 0.
        const auto lastWhole = [&] {
            const auto end = printed.rfind('\n');
            if (end == std::string::npos)
                return -1L;
            const auto start = printed.rfind('\n', end - 1);
            return std::stol(printed.substr(start == std::string::npos ? 0 : start + 1, end));
        };
        while (lastWhole() < target) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            // The writer must still be printing; an early end fails the test instead of looping
            // forever.
            ASSERT_GT(n, 0) << "the writer ended early";
            printed.append(buffer, static_cast<std::size_t>(n));
        }
        // After the kill, whatever is left in the pipe is drained so the last whole line is known.
        kill(writer, SIGKILL);
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            printed.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        waitpid(writer, &status, 0);
        // The writer must have died of the signal, not ended on its own.
        ASSERT_TRUE(WIFSIGNALED(status));
        // A line may be cut short by the kill: the last whole one is the last answer confirmed.
        confirmed = lastWhole();

        ProgressStore store(QString::fromStdString(file));
        ASSERT_TRUE(store.Open()) << store.Message().toStdString();
        // An interrupted write must leave a file that opens as it is, not one judged broken and
        // moved aside.
        ASSERT_TRUE(store.MovedTo().isEmpty()) << store.Message().toStdString();
        std::vector<AnswerRecord> read;
        ASSERT_TRUE(store.Answers(read));
        const long kept = static_cast<long>(read.size());
        // If the last whole line is 39, answers 0 to 39 must all be there, and a 41st may be there
        // if it was written but not yet printed.
        EXPECT_GE(kept, confirmed + 1) << "every confirmed answer is kept";
        EXPECT_LE(kept, confirmed + 2) << "only the answer being written may be kept unconfirmed";
        for (long n = 0; n < kept; ++n)
            ASSERT_EQ(read[static_cast<std::size_t>(n)].given, std::to_string(n)) << "in order, none twice";
        // The next run starts numbering at the count actually kept, so the sequence stays
        // unbroken.
        confirmed = kept - 1;
    }
}

}  // namespace
