#pragma once

#include <QDialog>
#include <QString>

#include "music/boardview.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace fretloom::gui {

// Why a fret window cannot be taken ("Choose at least 4 frets: 5 to 7 is 3."), or empty when it can.
QString FretWindowProblem(music::FretWindow range);

// View › Fret Window...: whether to dim the markers outside a stretch of frets, and which.
// A wrong range stays as typed, with the reason under it, and only OK waits for it to be mended.
class FretWindowDialog : public QDialog {
    Q_OBJECT

public:
    explicit FretWindowDialog(QWidget* parent);

    // Opens switched on, showing range.
    void OpenWith(music::FretWindow range);
    bool Dimmed() const;
    music::FretWindow Range() const;

private:
    void Check();

    QCheckBox* m_dim;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QLabel* m_problem;
    QDialogButtonBox* m_buttons;
};

}  // namespace fretloom::gui
