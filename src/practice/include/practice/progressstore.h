#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QString>

#include "music/practicerecord.h"

// The progress database: every practice answer, kept in an SQLite file through Qt SQL. Qt Core and
// Qt SQL only; the program reaches it through the practice module (practice/progress.h), so that
// nothing of SQL is loaded before practice is used.
namespace fretloom::practice {

// The schema this code writes. Version 1 kept each answer's texts in one table; version 2 keeps
// exercises with their items, and instruments with their tunings, in tables of their own, adds
// sessions, and stores when as milliseconds since 1970 rather than text, so that reading 100,000
// answers reads numbers.
inline constexpr int kSchemaVersion = 2;

class ProgressStore {
public:
    // The file in the application data folder: progress.sqlite under Quarvel/Fretloom.
    static QString DefaultFile();

    // Nothing is opened until Open. busyTimeoutMs is how long a write waits for another program's
    // lock before the file counts as locked.
    explicit ProgressStore(QString file, int busyTimeoutMs = 2000);
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // Opens the file, creating it and its folder, or bringing an older schema up to date. A file
    // that cannot be opened, is locked or is corrupt is moved aside and a new one started; Message
    // names both files. When the folder or the file cannot be written, or the file comes from a newer
    // version, answers are not kept (Writable is false), what is there can still be read, and
    // Message says why. False only when nothing at all can be read or written.
    bool Open();
    bool Writable() const { return m_writable; }
    bool IsOpen() const;
    // One sentence for the player about what Open found and did; empty when all was well.
    QString Message() const { return m_message; }
    QString File() const { return m_file; }
    // The file a broken database was moved to; empty when none was.
    QString MovedTo() const { return m_movedTo; }

    // A new session started at startedMs (milliseconds since 1970 UTC) by source ("window",
    // "terminal"); its number, or 0 when answers are not kept.
    std::int64_t BeginSession(const QString& source, std::int64_t startedMs, QString* error = nullptr);

    // Keeps one answer in a transaction of its own: once it returns true the answer survives a crash
    // or a power cut. False, with why in error, when it cannot be kept.
    bool Add(const music::AnswerRecord& record, QString* error = nullptr);
    // Keeps many answers in one transaction, for imports and benchmarks.
    bool AddAll(std::span<const music::AnswerRecord> records, QString* error = nullptr);

    // Every answer kept, oldest first; without the answers' texts (AnswerRecord::given) unless
    // withGiven, as the statistics and the scheduler need none. False, with why in error, when they
    // cannot be read.
    bool Answers(std::vector<music::AnswerRecord>& records, QString* error = nullptr, bool withGiven = true) const;

    // The schema version of the open file.
    int SchemaVersion() const;

private:
    enum class Outcome { Fine, Broken, Unwritable, Newer };
    Outcome Connect(bool readOnly, QString& why);
    void Disconnect();
    bool MoveAside(const QString& why);
    bool CreateSchema(QString& why);
    bool Migrate(int from, QString& why);
    bool Insert(const music::AnswerRecord& record, QString& why);
    qint64 IdOf(const char* table, const char* first, const QString& a, const char* second, const QString& b,
                QString& why);

    QString m_file;
    QString m_connection;
    int m_busyTimeoutMs;
    bool m_writable = false;
    QString m_message;
    QString m_movedTo;
};

}  // namespace fretloom::practice
