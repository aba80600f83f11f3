/*
 * Draws a label's plain text with its own line breaking, shortening and highlight colour in place
 * of QLabel's painting. One routine turns the text into the list of shown lines for a given width
 * and height; painting reads that list through a cache, while measuring runs the routine directly,
 * so both break the text alike. The size hint takes a separate path and measures the text as a
 * single line.
 */
#include "platform/ui/table/TableViewCellLabel.h"

#include "platform/ui/controls/TextDirection.h"

#include <QPainter>
#include <QTextLayout>

#include <climits>
#include <cmath>

namespace platform {

TableViewCellLabel::TableViewCellLabel(QWidget* parent)
    : QLabel(parent)
{
    // Clicks pass through to the widget underneath, so pressing on the text acts like pressing
    // beside it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TableViewCellLabel::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void TableViewCellLabel::setBackgroundColor(const QColor& color)
{
    // An invalid QColor reports an alpha of 255 and would pass the alpha test in paintEvent, so it
    // is stored as transparent.
    m_background = color.isValid() ? color : QColor(Qt::transparent);
    update();
}

void TableViewCellLabel::setNumberOfLines(int lines)
{
    if (std::max(0, lines) == m_lines)
        return;
    // Zero means no fixed limit: lines() then shows as many as the height holds. Negative counts
    // become zero.
    m_lines = std::max(0, lines);
    updateGeometry();
    update();
}

void TableViewCellLabel::setHighlightedTextColor(const QColor& color)
{
    m_highlightedColor = color;
    update();
}

void TableViewCellLabel::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

QStringList TableViewCellLabel::lines(int width, int maxHeight) const
{
    QStringList out;
    const QString content = text();
    if (content.isEmpty() || width <= 0)
        return out;
    const QFontMetrics fm(font());
    if (m_lines == 1) {
        out << fm.elidedText(content.simplified(), Qt::ElideRight, width);
        return out;
    }
    // With no fixed limit, a height of 50 and a line spacing of 20 give 2 lines; a height of 10
    // still gives 1.
    const int maxLines = m_lines > 0 ? m_lines : std::max(1, maxHeight / std::max(1, fm.lineSpacing()));
    QTextLayout layout(content, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text the line takes, so it must be set before textLength() is
        // read or the next line is created.
        line.setLineWidth(width);
        if (out.size() + 1 == maxLines) {
            // The last line that fits takes the rest of the text, shortened.
            const QString rest = content.mid(line.textStart()).simplified();
            out << fm.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        out << content.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

const QStringList& TableViewCellLabel::cachedLines(int width, int maxHeight) const
{
    const QString content = text();
    // The key holds every input of lines(), so setters need not clear the cache. The returned
    // reference changes with the next call that has other inputs.
    if (m_laid.width != width || m_laid.maxHeight != maxHeight || m_laid.lines != m_lines || m_laid.text != content
        || m_laid.font != font()) {
        m_laid = {content, font(), m_lines, width, maxHeight, lines(width, maxHeight)};
    }
    return m_laid.shown;
}

QSize TableViewCellLabel::textSize(int width) const
{
    const QFontMetrics fm(font());
    // With no fixed limit, the huge height lets all lines through; otherwise lines() ignores the
    // height.
    const QStringList shown = lines(width, m_lines == 0 ? INT_MAX / 2 : fm.lineSpacing() * m_lines);
    int w = 0;
    for (const QString& line : shown)
        w = std::max(w, fm.horizontalAdvance(line) + 1);
    return {w, int(shown.size()) * fm.lineSpacing()};
}

int TableViewCellLabel::textHeight(int width) const
{
    if (text().isEmpty())
        return 0;
    if (m_lines == 1)
        return QFontMetrics(font()).lineSpacing();
    return textSize(width).height();
}

QSize TableViewCellLabel::sizeHint() const
{
    const QString shown = text();
    if (m_measuredWidth < 0 || shown != m_measuredText || font() != m_measuredFont) {
        // Rounded up with a pixel to spare, so that a text given its hint is never shortened.
        m_measuredText = shown;
        m_measuredFont = font();
        m_measuredWidth = int(std::ceil(QFontMetricsF(m_measuredFont).horizontalAdvance(shown.simplified()))) + 1;
    }
    // The height is one line even when the label wraps; textHeight() gives the wrapped height.
    return {m_measuredWidth, QFontMetrics(font()).lineSpacing()};
}

void TableViewCellLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    const QStringList& shown = cachedLines(width(), height());
    if (shown.isEmpty())
        return;
    const QFontMetrics fm(font());
    const int blockHeight = int(shown.size()) * fm.lineSpacing();
    // Two lines of 18 in a height of 44 start at 4; in a height of 30 they start at -3 and are cut
    // at both edges.
    int y = (height() - blockHeight) / 2;
    painter.setFont(font());
    painter.setPen(m_highlighted && m_highlightedColor.isValid() ? m_highlightedColor : m_textColor);
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    // Every line runs in the direction of the whole text; the alignment stays as set.
    painter.setLayoutDirection(TextDirection::of(text()));
    for (const QString& line : shown) {
        // AlignAbsolute keeps left as left when the painter runs right to left.
        painter.drawText(QRect(0, y, width(), fm.lineSpacing()), int(horizontal | Qt::AlignAbsolute | Qt::AlignVCenter), line);
        y += fm.lineSpacing();
    }
}

} // namespace platform
