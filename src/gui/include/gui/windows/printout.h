#pragma once

#include <string>
#include <vector>

#include <QRect>
#include <QString>
#include <QWidget>

namespace fretloom::gui {

// The text the results window prints, one line per print from its top-left corner, drawn over
// the window's picture. A widget of its own so that assistive technology can read the lines.
class Printout : public QWidget {
    Q_OBJECT

public:
    explicit Printout(QWidget* parent);

    void SetLines(const std::vector<std::string>& lines);
    const std::vector<std::string>& Lines() const { return m_lines; }
    // The lines as one text, joined by line breaks, empty lines included.
    QString Text() const;
    // Where line i stands in this widget.
    QRect LineRect(int line) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> m_lines;
};

}  // namespace fretloom::gui
