#pragma once

#include <QColor>
#include <QLabel>

namespace platform {

// A text of a table cell: one line unless told otherwise, drawn vertically centred in its frame,
// a text that does not fit ends in "…" on its last line. Cells own theirs (textLabel(),
// detailTextLabel()); custom cells may use it for their own labels too.
class TableViewCellLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TableViewCellLabel(QWidget* parent = nullptr);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    // Transparent (the default) draws no background.
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    // 1 by default; 0 wraps onto as many lines as the frame holds.
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    QColor highlightedTextColor() const { return m_highlightedColor; }
    void setHighlightedTextColor(const QColor& color);
    void setHighlighted(bool highlighted);

    // The size the text needs within a width (all its lines, up to numberOfLines()).
    QSize textSize(int width) const;
    // Its height alone (a single line needs no measuring).
    int textHeight(int width) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines(int width, int maxHeight) const;
    // lines() of the last text, font and frame painted: painting a row again lays nothing out.
    const QStringList& cachedLines(int width, int maxHeight) const;

    // The measured width of the text in its font, kept until either changes.
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_measuredWidth = -1;
    struct Laid
    {
        QString text;
        QFont font;
        int lines = -1;
        int width = -1;
        int maxHeight = -1;
        QStringList shown;
    };
    mutable Laid m_laid;
    QColor m_textColor = Qt::black;
    QColor m_background = Qt::transparent;
    QColor m_highlightedColor;
    int m_lines = 1;
    bool m_highlighted = false;
};

} // namespace platform
