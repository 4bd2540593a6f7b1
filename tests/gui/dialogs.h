#pragma once

#include <deque>
#include <utility>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace fretloom::guitest {

// Answers the dialogs that come up, in order, as a user would: a name typed into a name dialog and
// taken, or a button pressed on a message box, whose text is kept. A name dialog answered with a
// button is cancelled. Steps left over mean a dialog never came.
class Answers {
public:
    struct Step {
        QString typed;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
    };
    static Step Type(const QString& name) { return {name, QMessageBox::NoButton}; }
    static Step Press(QMessageBox::StandardButton button) { return {QString(), button}; }

    explicit Answers(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerOne(); });
        m_timer.start(5);
    }
    // One message box, answered with button.
    explicit Answers(QMessageBox::StandardButton button) : Answers(std::deque<Step>{Press(button)}) {}

    std::size_t Left() const { return m_steps.size(); }
    // Whether the one dialog asked for came.
    bool Asked() const { return m_steps.empty(); }
    QStringList messages;  // the text of every message box answered

private:
    void AnswerOne()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_steps.empty() || modal == m_last)
            return;
        const Step step = m_steps.front();
        if (auto* dialog = qobject_cast<QInputDialog*>(modal)) {
            m_steps.pop_front();
            m_last = modal;
            if (step.button != QMessageBox::NoButton) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(step.typed);
            dialog->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_steps.pop_front();
            m_last = modal;
            messages.append(box->text());
            box->button(step.button)->click();
        }
    }

    std::deque<Step> m_steps;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

}  // namespace fretloom::guitest
