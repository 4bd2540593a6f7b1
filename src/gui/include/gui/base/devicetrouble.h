#pragma once

#include <QString>

namespace fretloom::gui {

// Why a device (the synthesizer, MIDI input) cannot be used, kept for menus and tooltips and said
// once on stderr for the life of whoever holds it, in one form for every device:
// "fretloom: no sound: <reason>".
class DeviceTrouble {
public:
    // what names the loss: "no sound", "no MIDI input".
    explicit DeviceTrouble(const char* what) : m_what(what) {}

    // Keeps reason; writes the line the first time only, unless the user asked for it (tell false).
    void Report(const QString& reason, bool tell = true);
    const QString& Reason() const { return m_reason; }

private:
    const char* m_what;
    QString m_reason;
    bool m_told = false;
};

}  // namespace fretloom::gui
