#include "gui/windows/printout.h"

#include <QAccessible>
#include <QPainter>
#include <QStringList>

#include "app/frmresults.h"
#include "gui/base/units.h"

namespace fretloom::gui {

Printout::Printout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("printout"));
    setAccessibleName(QStringLiteral("Detection report"));
    // Clicks go to the window beneath, as they would on a surface that is only printed on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Printout::SetLines(const std::vector<std::string>& lines)
{
    if (lines == m_lines)
        return;
    const QString before = Text();
    m_lines = lines;
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, before, Text());
        QAccessible::updateAccessibility(&event);
    }
}

QString Printout::Text() const
{
    QStringList lines;
    for (const std::string& line : m_lines)
        lines << QString::fromStdString(line);
    return lines.join(u'\n');
}

QRect Printout::LineRect(int line) const
{
    const QFontMetrics metrics(font());
    return QRect(0, line * metrics.lineSpacing(), width(), metrics.lineSpacing());
}

void Printout::paintEvent(QPaintEvent* /*event*/)
{
    // One text line per print from the top-left corner, no scrolling: what falls below the edge
    // or under "Close" simply stays hidden.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(ToQColor(app::frmResults::kForeColor));
    const QFontMetrics metrics(font());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const QRect box = LineRect(static_cast<int>(i));
        if (box.top() >= height())
            break;
        if (!m_lines[i].empty())
            painter.drawText(QPoint(0, box.top() + metrics.ascent()), QString::fromStdString(m_lines[i]));
    }
}

}  // namespace fretloom::gui
