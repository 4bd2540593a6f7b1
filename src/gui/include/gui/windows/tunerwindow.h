#pragma once

#include <optional>
#include <vector>

#include <QDialog>
#include <QPixmap>
#include <QWidget>

#include "app/boarddocument.h"
#include "music/listening.h"

class QComboBox;
class QLabel;

namespace fretloom::gui {

class Hearing;

// The strings the tuner tunes: the board's tuning lists, string 1 first, at the instrument's
// pitches. Strings whose list holds no note are left out.
std::vector<music::TunerString> TunerStrings(const app::BoardState& state);

// A needle over a scale from 50 cents flat to 50 sharp, the in-tune band marked in the middle.
class TunerNeedle : public QWidget {
    Q_OBJECT

public:
    explicit TunerNeedle(QWidget* parent = nullptr);
    // Empty: no note heard, no needle.
    void SetCents(std::optional<double> cents);
    std::optional<double> Cents() const { return m_cents; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> m_cents;
    QPixmap m_scale;
};

// Tools › Tuner: the string (or the note) nearest what is heard, a needle in cents, the frequency,
// whether it is in tune, and the input listened to with a choice of another. It listens while it
// is shown; built on first use.
class TunerWindow : public QDialog {
    Q_OBJECT

public:
    TunerWindow(const app::BoardDocument& document, Hearing& hearing, QWidget* owner);

    // Tune by string (true) or by the nearest note; remembered between runs.
    bool ByString() const;
    void SetByString(bool byString);

    TunerNeedle* Needle() const { return m_needle; }
    QComboBox* InputBox() const { return m_input; }
    QComboBox* ModeBox() const { return m_mode; }
    // The string or note and its octave check, the frequency, the verdict, the input's state.
    QLabel* NameLabel() const { return m_name; }
    QLabel* OctaveLabel() const { return m_octave; }
    QLabel* HzLabel() const { return m_hz; }
    QLabel* VerdictLabel() const { return m_verdict; }
    QLabel* StatusLabel() const { return m_status; }
    // Shown readings since the window was built, for whoever checks how often it updates.
    int Updates() const { return m_updates; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowReading();
    void ShowInputs();
    void ShowState();

    const app::BoardDocument& m_document;
    Hearing& m_hearing;
    TunerNeedle* m_needle;
    QComboBox* m_input;
    QComboBox* m_mode;
    QLabel* m_name;
    QLabel* m_octave;
    QLabel* m_hz;
    QLabel* m_verdict;
    QLabel* m_status;
    int m_updates = 0;
};

}  // namespace fretloom::gui
