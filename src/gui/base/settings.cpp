#include "gui/base/settings.h"

namespace fretloom::gui {

int CarryOverOldKeys(QSettings& s)
{
    const std::pair<QString, QString> moves[] = {
        {QStringLiteral("recentFiles"), settings::kRecentFiles},
        {QStringLiteral("sound/mute"), settings::kSoundMuted},
        {QStringLiteral("sound/soundfont"), settings::kSoundfont},
        {QStringLiteral("export/folder"), settings::kExportFolder},
        {QStringLiteral("export/filter"), settings::kExportFormat},
    };
    int moved = 0;
    for (const auto& [old, now] : moves) {
        if (!s.contains(old))
            continue;
        if (!s.contains(now))
            s.setValue(now, s.value(old));
        s.remove(old);
        ++moved;
    }
    return moved;
}

Preferences::Preferences()
{
    // Once per run for each settings file (a test may switch files by renaming the program).
    static QString carried;
    if (carried != fileName()) {
        carried = fileName();
        CarryOverOldKeys(*this);
    }
}

}  // namespace fretloom::gui
