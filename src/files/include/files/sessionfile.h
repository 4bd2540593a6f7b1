#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "music/session.h"

// The .fretloom file: a JSON object with a format name and a version, holding one board.
namespace fretloom::files {

inline constexpr char kFormatName[] = "fretloom-board";
inline constexpr int kFormatVersion = 1;  // the newest this program reads and the one it writes
inline constexpr qint64 kMaxFileBytes = 1 << 20;
inline constexpr char kFileSuffix[] = "fretloom";

struct ReadResult {
    std::optional<music::Session> session;
    QString error;  // why there is none, as a reason that completes "Could not open FILE: ..."
};

// The board held in bytes, or why they hold none: not a JSON object, another format, a newer
// version, a member of the wrong type or out of range, more than kMaxFileBytes, or colours that no
// events can show. Members the reader does not know are ignored, so later additions stay readable.
ReadResult ParseSession(const QByteArray& bytes);

// The file's text for s; ParseSession gives s back.
QByteArray WriteSession(const music::Session& s);

// Reads and parses the file at path; a folder, an unreadable file or a larger one is an error.
ReadResult ReadSessionFile(const QString& path);

// Writes s to path atomically: the old file stays whole until the new one is complete. Returns why
// it failed, or an empty string.
QString SaveSessionFile(const QString& path, const music::Session& s);

}  // namespace fretloom::files
