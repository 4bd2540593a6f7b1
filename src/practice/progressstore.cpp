/*
 * Keeps practice answers in an SQLite file, reached through a Qt SQL connection registered under a
 * name of its own for each store. Open first tests whether the folder and the file take writes.
 * Connect then opens the file, checks it, and creates or migrates the schema in one immediate
 * transaction. A file it finds broken is renamed aside and a new one tried, and an unwritable one
 * is opened read-only. BeginSession and AddAll write only while m_writable, and Answers reads
 * through the sqlite3 API on the same connection's handle.
 */
#include "practice/progressstore.h"

#include <atomic>
#include <optional>
#include <unordered_map>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVariant>

#include <sqlite3.h>

namespace fretloom::practice {

namespace {

QString Quoted(const QString& s) { return QStringLiteral("\u201c") + s + QStringLiteral("\u201d"); }

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

QString Text(const std::string& s) { return QString::fromStdString(s); }

// SQLite's own words for a failure, without Qt's "Unable to fetch row" and the like around them.
QString Why(const QSqlError& error)
{
    // Falls back to Qt's wording when the driver gave no text of its own.
    const QString db = error.databaseText().trimmed();
    return db.isEmpty() ? error.text().trimmed() : db;
}

// Writes why only on failure, so after a short-circuiting chain of Exec calls it holds the first
// failing statement's words, and a later success never clears them.
bool Exec(QSqlQuery& q, const QString& sql, QString& why)
{
    if (q.exec(sql))
        return true;
    why = Why(q.lastError());
    return false;
}

// Run in this order by both CreateSchema and Migrate, so a table added here reaches new files and
// migrated ones alike. The UNIQUE pairs of setups and items are the pairs IdOf looks up and
// inserts.
constexpr const char* kSchema[] = {
    "CREATE TABLE setups(id INTEGER PRIMARY KEY, instrument TEXT NOT NULL, tuning TEXT NOT NULL, "
    "UNIQUE(instrument, tuning))",
    "CREATE TABLE items(id INTEGER PRIMARY KEY, exercise TEXT NOT NULL, key TEXT NOT NULL, UNIQUE(exercise, key))",
    "CREATE TABLE sessions(id INTEGER PRIMARY KEY, started INTEGER NOT NULL, source TEXT NOT NULL)",
    "CREATE TABLE answers(id INTEGER PRIMARY KEY, session INTEGER REFERENCES sessions(id), "
    "item INTEGER NOT NULL REFERENCES items(id), given TEXT NOT NULL, correct INTEGER NOT NULL, "
    "ms INTEGER NOT NULL, at INTEGER NOT NULL, setup INTEGER NOT NULL REFERENCES setups(id))",
    "CREATE INDEX answers_at ON answers(at)",
};

// Version 1 to 2: the texts move into their own tables, the ISO 8601 times become milliseconds, and
// the answers of version 1 belong to no session.
constexpr const char* kFromVersion1[] = {
    "ALTER TABLE answers RENAME TO answers_v1",
    nullptr,  // the schema of version 2
    "INSERT INTO items(exercise, key) SELECT DISTINCT exercise, item FROM answers_v1 ORDER BY id",
    "INSERT INTO setups(instrument, tuning) SELECT DISTINCT instrument, tuning FROM answers_v1 ORDER BY id",
    "INSERT INTO answers(id, session, item, given, correct, ms, at, setup) "
    "SELECT a.id, NULL, i.id, a.given, a.correct, a.ms, "
    "CAST(round((julianday(a.at) - 2440587.5) * 86400000.0) AS INTEGER), s.id FROM answers_v1 a "
    "JOIN items i ON i.exercise = a.exercise AND i.key = a.item "
    "JOIN setups s ON s.instrument = a.instrument AND s.tuning = a.tuning",
    "DROP TABLE answers_v1",
};

// A NULL value gives a null pointer, read here as an empty string. The length comes from
// sqlite3_column_bytes, called after the text so that it counts the bytes of that UTF-8 text.
std::string Column(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs sql, calling row for each row; false, with SQLite's words in why, when it fails.
template <typename Row>
bool EachRow(sqlite3* sqlite, const char* sql, QString& why, Row row)
{
    // Stays null when preparing fails; the loop is then skipped, and finalizing a null statement
    // does nothing.
    sqlite3_stmt* statement = nullptr;
    int status = sqlite3_prepare_v2(sqlite, sql, -1, &statement, nullptr);
    // The first pass enters on the SQLITE_OK of prepare. Stepping goes on while rows come, and
    // stops at SQLITE_DONE or at any error code.
    while (status == SQLITE_OK || status == SQLITE_ROW) {
        status = sqlite3_step(statement);
        if (status == SQLITE_ROW)
            row(statement);
    }
    sqlite3_finalize(statement);
    // Only a run that reached SQLITE_DONE counts. Rows already passed to row before an error stay
    // with the caller, and Answers clears them.
    if (status == SQLITE_DONE)
        return true;
    why = QString::fromUtf8(sqlite3_errmsg(sqlite));
    return false;
}

bool ReadAnswers(sqlite3* sqlite, std::vector<music::AnswerRecord>& records, bool withGiven, QString& why)
{
    // The few items and setups first, so that each answer reads numbers and its answer's text.
    struct Item {
        std::optional<music::Exercise> exercise;
        std::string key;
    };
    struct Setup {
        std::string instrument;
        std::string tuning;
    };
    std::unordered_map<std::int64_t, Item> items;
    std::unordered_map<std::int64_t, Setup> setups;
    const bool named =
        EachRow(sqlite, "SELECT id, exercise, key FROM items", why, [&](sqlite3_stmt* row) {
            // ParseExercise can give no exercise for a word it does not know. The item is still
            // kept, so that answers to it are recognised and skipped below.
            items[sqlite3_column_int64(row, 0)] = {music::ParseExercise(Column(row, 1)), Column(row, 2)};
        }) &&
        EachRow(sqlite, "SELECT id, instrument, tuning FROM setups", why, [&](sqlite3_stmt* row) {
            setups[sqlite3_column_int64(row, 0)] = {Column(row, 1), Column(row, 2)};
        });
    std::int64_t count = 0;
    // The chain stops at the first failing query, so why names that one. The count only sizes the
    // reservation.
    if (!named || !EachRow(sqlite, "SELECT count(*) FROM answers", why,
                           [&](sqlite3_stmt* row) { count = sqlite3_column_int64(row, 0); }))
        return false;
    records.reserve(static_cast<std::size_t>(count));
    // Column 6, given, exists only in the query chosen when withGiven is true.
    const char* sql = withGiven ? "SELECT item, setup, correct, ms, at, session, given FROM answers ORDER BY id"
                                : "SELECT item, setup, correct, ms, at, session FROM answers ORDER BY id";
    return EachRow(sqlite, sql, why,
                   [&](sqlite3_stmt* row) {
                       // operator[] makes an empty Item for an id missing from items, and its
                       // absent exercise skips that answer too.
                       const Item& item = items[sqlite3_column_int64(row, 0)];
                       // An exercise of a later version is not one this version counts.
                       if (!item.exercise)
                           return;
                       // A setup id missing from setups reads as an empty instrument and tuning.
                       const Setup& setup = setups[sqlite3_column_int64(row, 1)];
                       music::AnswerRecord& r = records.emplace_back();
                       r.exercise = *item.exercise;
                       r.item = item.key;
                       r.right = sqlite3_column_int(row, 2) != 0;
                       r.ms = sqlite3_column_int(row, 3);
                       r.at = sqlite3_column_int64(row, 4);
                       // A NULL session, as version 1 answers and answers added with session 0
                       // have, reads as 0.
                       r.session = sqlite3_column_int64(row, 5);
                       r.instrument = setup.instrument;
                       r.tuning = setup.tuning;
                       if (withGiven)
                           r.given = Column(row, 6);
                   });
}

// Qt keeps connections process-wide by name, so each store takes the next number of one counter
// shared by all stores. The counter is atomic, so stores built on different threads still get
// different names.
QString NewConnectionName()
{
    static std::atomic<int> count{0};
    return QStringLiteral("fretloom-progress-%1").arg(++count);
}

}  // namespace

// Sets the organization and application names only where none are set. The names the window gave
// stay, so window and commands resolve the same data folder.
QString ProgressStore::DefaultFile()
{
    // The window names the program so; a command has no application object to have done it.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Quarvel"));
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("Fretloom"));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/progress.sqlite");
}

ProgressStore::ProgressStore(QString file, int busyTimeoutMs)
    : m_file(std::move(file)), m_connection(NewConnectionName()), m_busyTimeoutMs(busyTimeoutMs)
{
}

ProgressStore::~ProgressStore() { Disconnect(); }

// True while this store's connection is registered; every path on which Open returns false removes
// it first.
bool ProgressStore::IsOpen() const { return QSqlDatabase::contains(m_connection); }

void ProgressStore::Disconnect()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    // The handle from database() is a temporary, gone before removeDatabase, which expects no copy
    // of the connection to be alive.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool ProgressStore::Open()
{
    // Each call starts over, so Open may be called again on the same store.
    Disconnect();
    m_writable = false;
    m_message.clear();
    m_movedTo.clear();
    const QFileInfo info(m_file);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        m_message = QStringLiteral("Answers are not kept: the folder %1 cannot be made.").arg(Quoted(Native(folder)));
        return false;
    }

    // Whether the folder takes a new file is asked of the folder itself: its permissions do not bind
    // every user, and a read-only file system binds them all.
    QTemporaryFile probe(folder + QStringLiteral("/.progress-XXXXXX"));
    QString unwritable;
    if (!probe.open())
        unwritable = QStringLiteral("the folder %1 cannot be written (%2)").arg(Quoted(Native(folder)), probe.errorString());
    else if (info.exists() && !QFile(m_file).open(QIODevice::ReadWrite))
        unwritable = QStringLiteral("the file %1 cannot be written").arg(Quoted(Native(m_file)));
    if (probe.isOpen())
        probe.remove();
    if (!unwritable.isEmpty()) {
        QString why;
        // With no file there is nothing to read. A read-only connection that is not Fine, such as
        // one with an older schema, leaves nothing to show either.
        if (!info.exists() || Connect(true, why) != Outcome::Fine) {
            Disconnect();
            m_message = QStringLiteral("Answers are not kept: %1.").arg(unwritable);
            return false;
        }
        // Returns true with Writable false, so the caller keeps a store it can read answers from.
        m_message = QStringLiteral("Answers are not kept: %1; the progress kept so far can still be read.").arg(unwritable);
        return true;
    }

    QString why;
    Outcome outcome = Connect(false, why);
    // Broken covers a file that fails to open, is locked, fails quick_check, holds foreign tables
    // or cannot be migrated.
    if (outcome == Outcome::Broken) {
        if (!MoveAside(why))
            return false;
        outcome = Connect(false, why);
        if (outcome != Outcome::Fine) {
            Disconnect();
            // Appended to the sentence MoveAside wrote, which already names the old file and the
            // new one.
            m_message += QStringLiteral(" The new one cannot be used either: %1.").arg(why);
            return false;
        }
    }
    // A newer schema leaves no connection at all; here why holds only its version number.
    if (outcome == Outcome::Newer) {
        Disconnect();
        m_message = QStringLiteral("Answers are not kept: the progress database %1 comes from a newer version of "
                                   "Fretloom (schema %2).")
                        .arg(Quoted(Native(m_file)), why);
        return false;
    }
    // With readOnly false, Connect never returns Unwritable, so only Fine reaches this line.
    m_writable = outcome == Outcome::Fine;
    return m_writable;
}

// Fine means usable; Broken, that Open should move the file aside; Unwritable, a read-only file
// with an older schema; Newer, a schema above kSchemaVersion. Each call first drops the connection
// made by the last one.
ProgressStore::Outcome ProgressStore::Connect(bool readOnly, QString& why)
{
    Disconnect();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_file);
    // With a timeout of 2000 on a read-only connection, the options read
    // QSQLITE_BUSY_TIMEOUT=2000;QSQLITE_OPEN_READONLY.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        why = Why(db.lastError());
        return Outcome::Broken;
    }
    QSqlQuery q(db);
    // A commit is on the disk before it returns; the journal rolls back what a crash interrupts.
    // Reading every answer reads the file from end to end: mapped into memory, its pages are read
    // where they lie rather than copied into SQLite's cache, which holds 2 MiB, a tenth of a year's
    // answers.
    if (!Exec(q, QStringLiteral("PRAGMA synchronous=FULL"), why) || !Exec(q, QStringLiteral("PRAGMA foreign_keys=ON"), why) ||
        !Exec(q, QStringLiteral("PRAGMA mmap_size=268435456"), why))
        return Outcome::Broken;
    if (!Exec(q, QStringLiteral("PRAGMA quick_check"), why))
        return Outcome::Broken;
    // quick_check returns a single row reading ok when it finds nothing wrong. Otherwise the first
    // row's text goes into the message.
    if (!q.next() || q.value(0).toString() != QStringLiteral("ok")) {
        why = QStringLiteral("it is damaged: %1").arg(q.value(0).toString());
        return Outcome::Broken;
    }
    // A statement left open would keep the tables it read locked against the migration.
    q.finish();
    // The write lock, taken at once: a file another program keeps locked counts as broken.
    if (!readOnly && !Exec(q, QStringLiteral("BEGIN IMMEDIATE"), why))
        return Outcome::Broken;
    // A read-only connection began no transaction, so it has nothing to roll back.
    const auto rollback = [&] {
        if (!readOnly)
            q.exec(QStringLiteral("ROLLBACK"));
    };
    if (!Exec(q, QStringLiteral("PRAGMA user_version"), why) || !q.next()) {
        rollback();
        return Outcome::Broken;
    }
    const int version = q.value(0).toInt();
    q.finish();
    if (version > kSchemaVersion) {
        rollback();
        why = QString::number(version);
        return Outcome::Newer;
    }
    // This includes a new, empty file, whose version is 0.
    if (version < kSchemaVersion && readOnly) {
        why = QStringLiteral("its schema %1 cannot be brought up to date in a folder that cannot be written").arg(version);
        return Outcome::Unwritable;
    }
    // Version 0 is a file this code has not stamped. It is accepted only while sqlite_master has
    // no entries, as in a just-created file.
    if (version == 0) {
        if (!Exec(q, QStringLiteral("SELECT count(*) FROM sqlite_master"), why) || !q.next()) {
            rollback();
            return Outcome::Broken;
        }
        const int tables = q.value(0).toInt();
        q.finish();
        if (tables != 0) {
            rollback();
            why = QStringLiteral("it holds tables that are not Fretloom's");
            return Outcome::Broken;
        }
        if (!CreateSchema(why)) {
            rollback();
            return Outcome::Broken;
        }
    } else if (version < kSchemaVersion && !Migrate(version, why)) {
        rollback();
        why = QStringLiteral("its schema %1 cannot be brought up to date: %2").arg(version).arg(why);
        return Outcome::Broken;
    }
    if (!readOnly && !Exec(q, QStringLiteral("COMMIT"), why)) {
        rollback();
        return Outcome::Broken;
    }
    return Outcome::Fine;
}

bool ProgressStore::CreateSchema(QString& why)
{
    // Runs inside Connect's open transaction. user_version is stamped last, after every table
    // exists.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    for (const char* sql : kSchema)
        if (!Exec(q, QString::fromLatin1(sql), why))
            return false;
    return Exec(q, QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion), why);
}

bool ProgressStore::Migrate(int from, QString& why)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Only version 1 has a way forward; Connect adds this reason to its message.
    if (from != 1) {
        why = QStringLiteral("no migration leads from it");
        return false;
    }
    for (const char* sql : kFromVersion1) {
        // The null entry stands for kSchema. It runs after the old answers table is renamed, so
        // the new table can take its name.
        if (!sql) {
            for (const char* create : kSchema)
                if (!Exec(q, QString::fromLatin1(create), why))
                    return false;
        } else if (!Exec(q, QString::fromLatin1(sql), why)) {
            return false;
        }
    }
    return Exec(q, QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion), why);
}

bool ProgressStore::MoveAside(const QString& why)
{
    Disconnect();
    // The target carries the current local time. When that name is taken, -2, -3 and so on are
    // appended until a free name is found.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_file + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_file + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    QFile file(m_file);
    // On failure the file stays where it is and the connection is already removed, so Open returns
    // false with nothing open.
    if (!file.rename(target)) {
        m_message = QStringLiteral("Answers are not kept: the progress database %1 cannot be used (%2) and cannot be "
                                   "moved aside (%3).")
                        .arg(Quoted(Native(m_file)), why, file.errorString());
        return false;
    }
    // A journal left beside it belongs to it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(m_file + QLatin1String(suffix)))
            QFile::rename(m_file + QLatin1String(suffix), target + QLatin1String(suffix));
    m_movedTo = target;
    m_message = QStringLiteral("The progress database %1 could not be used (%2); it was moved to %3 and a new one "
                               "was started.")
                    .arg(Quoted(Native(m_file)), why, Quoted(Native(target)));
    return true;
}

// When the store is not writable, returns 0 with the reason that answers are not kept. The insert
// runs in SQLite's autocommit mode, and the new row's id becomes the session number.
std::int64_t ProgressStore::BeginSession(const QString& source, std::int64_t startedMs, QString* error)
{
    QString why = QStringLiteral("answers are not kept");
    if (m_writable) {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QStringLiteral("INSERT INTO sessions(started, source) VALUES(?, ?)"));
        q.addBindValue(QVariant::fromValue<qint64>(startedMs));
        q.addBindValue(source);
        if (q.exec())
            return q.lastInsertId().toLongLong();
        why = Why(q.lastError());
    }
    if (error)
        *error = why;
    return 0;
}

// Returns the id of the row holding the pair a, b in table, inserting the row when it is missing,
// or 0 with why on failure. Only AddAll calls it, inside its immediate transaction, so no other
// writer can add the pair between the select and the insert. Table and column names are formatted
// into the text; the values are bound.
qint64 ProgressStore::IdOf(const char* table, const char* first, const QString& a, const char* second, const QString& b,
                           QString& why)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT id FROM %1 WHERE %2 = ? AND %3 = ?")
                  .arg(QLatin1String(table), QLatin1String(first), QLatin1String(second)));
    q.addBindValue(a);
    q.addBindValue(b);
    if (!q.exec()) {
        why = Why(q.lastError());
        return 0;
    }
    if (q.next())
        return q.value(0).toLongLong();
    q.prepare(QStringLiteral("INSERT INTO %1(%2, %3) VALUES(?, ?)")
                  .arg(QLatin1String(table), QLatin1String(first), QLatin1String(second)));
    q.addBindValue(a);
    q.addBindValue(b);
    if (!q.exec()) {
        why = Why(q.lastError());
        return 0;
    }
    return q.lastInsertId().toLongLong();
}

// One record through the batch path, so it gets the same transaction and lookups.
bool ProgressStore::Add(const music::AnswerRecord& record, QString* error) { return AddAll({&record, 1}, error); }

// All or nothing: the first failure ends the loop and the whole batch is rolled back. When the
// store is not writable, or the write lock is not had within the busy timeout, nothing is written
// and why says so.
bool ProgressStore::AddAll(std::span<const music::AnswerRecord> records, QString* error)
{
    QString why = QStringLiteral("answers are not kept");
    if (m_writable) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery q(db);
        if (Exec(q, QStringLiteral("BEGIN IMMEDIATE"), why)) {
            bool ok = true;
            // Items and setups repeat: each is looked up once per transaction.
            std::unordered_map<std::string, qint64> items;
            std::unordered_map<std::string, qint64> setups;
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO answers(session, item, given, correct, ms, at, setup) "
                                          "VALUES(?, ?, ?, ?, ?, ?, ?)"));
            for (const music::AnswerRecord& r : records) {
                // The cache key joins the exercise word and the item with a newline; setups are
                // keyed the same way, from instrument and tuning.
                const std::string itemKey = std::string(music::ExerciseWord(r.exercise)) + '\n' + r.item;
                auto item = items.find(itemKey);
                if (item == items.end()) {
                    const qint64 id = IdOf("items", "exercise", Text(std::string(music::ExerciseWord(r.exercise))), "key",
                                           Text(r.item), why);
                    // 0 is IdOf's failure value, and why already holds the reason.
                    if (id == 0) {
                        ok = false;
                        break;
                    }
                    item = items.emplace(itemKey, id).first;
                }
                const std::string setupKey = r.instrument + '\n' + r.tuning;
                auto setup = setups.find(setupKey);
                if (setup == setups.end()) {
                    const qint64 id = IdOf("setups", "instrument", Text(r.instrument), "tuning", Text(r.tuning), why);
                    if (id == 0) {
                        ok = false;
                        break;
                    }
                    setup = setups.emplace(setupKey, id).first;
                }
                // Session 0 is stored as NULL, as version 1 answers have it. With foreign keys on,
                // a session must name an existing row or be NULL.
                insert.bindValue(0, r.session != 0 ? QVariant::fromValue<qint64>(r.session) : QVariant());
                insert.bindValue(1, item->second);
                insert.bindValue(2, Text(r.given));
                insert.bindValue(3, r.right ? 1 : 0);
                insert.bindValue(4, r.ms);
                insert.bindValue(5, QVariant::fromValue<qint64>(r.at));
                insert.bindValue(6, setup->second);
                if (!insert.exec()) {
                    why = Why(insert.lastError());
                    ok = false;
                    break;
                }
            }
            if (ok && Exec(q, QStringLiteral("COMMIT"), why))
                return true;
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
    if (error)
        *error = why;
    return false;
}

bool ProgressStore::Answers(std::vector<music::AnswerRecord>& records, QString* error, bool withGiven) const
{
    // Cleared first and again on failure, so the caller gets either every answer or none.
    records.clear();
    QString why = QStringLiteral("the progress database is not open");
    if (IsOpen()) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        // Every answer is read at once, for the statistics and the scheduler: through SQLite's own
        // API on Qt's connection, which reads each value as it is stored, where Qt SQL would make a
        // QVariant of every value of every row (three times the time for 100,000 answers).
        const QVariant handle = db.driver()->handle();
        // The driver's handle is a QVariant. Its type name is checked before its data is read as a
        // sqlite3 pointer.
        sqlite3* sqlite = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                              ? *static_cast<sqlite3* const*>(handle.constData())
                              : nullptr;
        if (sqlite && ReadAnswers(sqlite, records, withGiven, why))
            return true;
        if (!sqlite)
            why = QStringLiteral("the database driver gives no SQLite connection");
        records.clear();
    }
    if (error)
        *error = why;
    return false;
}

int ProgressStore::SchemaVersion() const
{
    if (!IsOpen())
        return 0;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : 0;
}

}  // namespace fretloom::practice
