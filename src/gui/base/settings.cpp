/*
 * Reads and writes typed preferences through one Settings object, and each access opens a fresh
 * Preferences store. The first store made for a settings file moves values from old key names to
 * their current ones. Getters check stored values against each setting's range or word list and
 * fall back when a value does not pass. Setters clamp or reject the value, then Store writes it
 * and emits changed only when the readable value differs. Tunings are kept as one QSettings array
 * per instrument, and each save rewrites the whole array.
 */
#include "gui/base/settings.h"

#include <algorithm>
#include <cmath>

namespace fretloom::gui {

// A real bool is taken as it is; anything else is read as trimmed, lowercased text, so " Yes "
// gives true and "maybe" gives the fallback.
bool ReadFlag(const QVariant& value, bool fallback)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString word = value.toString().trimmed().toLower();
    for (const char* yes : {"true", "1", "yes", "on"})
        if (word == QLatin1String(yes))
            return true;
    for (const char* no : {"false", "0", "no", "off"})
        if (word == QLatin1String(no))
            return false;
    return fallback;
}

int CarryOverOldKeys(QSettings& s)
{
    // Each pair maps an old key to the key now used for the same value.
    const std::pair<QString, QString> moves[] = {
        {QStringLiteral("recentFiles"), settings::kRecentFiles.key},
        {QStringLiteral("sound/mute"), settings::kSoundMuted.key},
        {QStringLiteral("sound/soundfont"), settings::kSoundfont.key},
        {QStringLiteral("export/folder"), settings::kExportFolder.key},
        {QStringLiteral("export/filter"), settings::kExportFormat.key},
    };
    int moved = 0;
    for (const auto& [old, now] : moves) {
        if (!s.contains(old))
            continue;
        // A value already under the new key wins. The old key is dropped either way, so a second
        // run finds nothing to move.
        if (!s.contains(now))
            s.setValue(now, s.value(old));
        s.remove(old);
        ++moved;
    }
    // Counts every old key found, including those whose value was discarded because the new key
    // already held one.
    return moved;
}

Preferences::Preferences()
{
    // Once per run for each settings file (a test may switch files by renaming the program).
    static QString carried;
    // The static remembers only the last file, so switching back and forth between two files
    // carries keys over again on each switch.
    if (carried != fileName()) {
        carried = fileName();
        CarryOverOldKeys(*this);
    }
}

Settings::Settings(QObject* parent) : QObject(parent) {}

Settings& Settings::Instance()
{
    static Settings* settings = new Settings;  // lives as long as the program
    return *settings;
}

// A fresh Preferences on every read sees whatever another instance has written.
bool Settings::Get(const FlagSetting& s) const { return ReadFlag(Preferences().value(s.key), s.fallback); }

int Settings::Get(const NumberSetting& s) const
{
    bool ok = false;
    const int value = Preferences().value(s.key).toInt(&ok);
    // A value that is not a number or lies outside the range gives the fallback: with range 1 to
    // 10, "12" and "abc" both give the fallback, and "7" gives 7.
    return ok && value >= s.lowest && value <= s.highest ? value : s.fallback;
}

double Settings::Get(const RealSetting& s) const
{
    bool ok = false;
    const double value = Preferences().value(s.key).toDouble(&ok);
    return ok && std::isfinite(value) && value >= s.lowest && value <= s.highest ? value : s.fallback;
}

QString Settings::Get(const TextSetting& s) const
{
    const QVariant value = Preferences().value(s.key);
    // Only a missing key gives the fallback here. With no word list, an empty stored string comes
    // back empty.
    if (!value.isValid())
        return s.fallback;
    const QString text = value.toString();
    if (s.words.isEmpty())
        return text;
    // The word comes back as spelled in the list: with the words "Wav" and "Mp3", a stored "wav"
    // gives "Wav" and a stored "ogg" gives the fallback.
    for (const QString& word : s.words)
        if (word.compare(text, Qt::CaseInsensitive) == 0)
            return word;
    return s.fallback;
}

QStringList Settings::Get(const TextListSetting& s) const
{
    QStringList list = Preferences().value(s.key).toStringList();
    // A longest of zero or less means no limit. A longer list keeps only its first longest
    // entries.
    if (s.longest > 0 && list.size() > s.longest)
        list.resize(s.longest);
    return list;
}

void Settings::Store(const QString& key, const QVariant& value, bool same)
{
    Preferences p;
    // Kept even when it reads the same, so that a default written once stays when defaults change.
    p.setValue(key, value);
    // The caller decides same before the write, by comparing against the value Get returned.
    if (!same)
        emit changed(key);
}

// Get gives the fallback for an absent key, so writing the fallback stores the key but emits
// nothing.
void Settings::Set(const FlagSetting& s, bool value) { Store(s.key, value, Get(s) == value); }

void Settings::Set(const NumberSetting& s, int value)
{
    // With a range of 1 to 10, setting 15 stores 10, and emits nothing if Get already gave 10.
    const int kept = std::clamp(value, s.lowest, s.highest);
    Store(s.key, kept, Get(s) == kept);
}

void Settings::Set(const RealSetting& s, double value)
{
    // A non-finite value is ignored without writing or emitting anything.
    if (!std::isfinite(value))
        return;
    const double kept = std::clamp(value, s.lowest, s.highest);
    Store(s.key, kept, Get(s) == kept);
}

void Settings::Set(const TextSetting& s, const QString& value)
{
    if (!s.words.isEmpty() && !s.words.contains(value, Qt::CaseInsensitive))
        return;
    // The value is stored as it was passed. Get returns the list's spelling, so setting "wav"
    // where Get gives "Wav" counts as a change.
    Store(s.key, value, Get(s) == value);
}

void Settings::Set(const TextListSetting& s, const QStringList& value)
{
    QStringList list = value;
    if (s.longest > 0 && list.size() > s.longest)
        list.resize(s.longest);
    // The list is truncated before the comparison, so entries beyond longest never count as a
    // change.
    Store(s.key, list, Get(s) == list);
}

void Settings::Reset(const QString& key)
{
    Preferences p;
    // Removing a key that is not stored emits nothing.
    if (!p.contains(key))
        return;
    p.remove(key);
    emit changed(key);
}

std::vector<std::pair<std::string, std::string>> Settings::SavedTunings(const QString& instrumentId) const
{
    Preferences s;
    std::vector<std::pair<std::string, std::string>> stored;
    // beginReadArray returns the stored count, which is zero when the instrument has no saved
    // tunings.
    const int count = s.beginReadArray(settings::TuningsArray(instrumentId));
    for (int i = 0; i < count; ++i) {
        s.setArrayIndex(i);
        stored.emplace_back(s.value(settings::kTuningName).toString().toStdString(),
                            s.value(settings::kTuningNotes).toString().toStdString());
    }
    s.endArray();
    return stored;
}

void Settings::SetSavedTunings(const QString& instrumentId,
                               const std::vector<std::pair<std::string, std::string>>& tunings)
{
    {
        // The scope destroys this store, which writes out its changes, before changed is emitted
        // and listeners open their own Preferences.
        Preferences s;
        const QString array = settings::TuningsArray(instrumentId);
        // The old array is removed first, so entries past the new count from a longer old list do
        // not remain.
        s.remove(array);
        s.beginWriteArray(array, static_cast<int>(tunings.size()));
        for (std::size_t i = 0; i < tunings.size(); ++i) {
            s.setArrayIndex(static_cast<int>(i));
            s.setValue(settings::kTuningName, QString::fromStdString(tunings[i].first));
            s.setValue(settings::kTuningNotes, QString::fromStdString(tunings[i].second));
        }
        s.endArray();
    }
    // Emitted on every save, even when the list is unchanged.
    emit changed(settings::TuningsArray(instrumentId));
}

}  // namespace fretloom::gui
