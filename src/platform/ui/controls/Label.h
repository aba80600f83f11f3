#pragma once

#include "platform/ui/controls/LayerStyle.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace platform {

enum class LineBreakMode {
    WordWrap,       // lines break between words; what does not fit the lines is cut off
    CharWrap,       // lines break anywhere
    Clip,           // one line per text line, cut at the edge
    TruncateHead,   // "…end of the text"
    TruncateTail,   // "start of the text…"
    TruncateMiddle, // "start…end"
};

// A text of one or more lines. numberOfLines 1 (the default) keeps it on one line, 0 allows as many
// as the text needs, n at most n; a text that needs more is cut on its last line by the line-break
// mode (an ellipsis for the truncating modes). Centred vertically, drawn with a layer style.
class Label : public QWidget
{
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment); // horizontal: left, centre or right
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_mode; }
    void setLineBreakMode(LineBreakMode mode);
    LayerStyle layerStyle() const { return m_layer; }
    void setLayerStyle(const LayerStyle& style);
    // What an assistive tool may do with a label that a gesture acts on (named actions, offered
    // while the label is reachable); none by default.
    using AccessibilityAction = QPair<QString, std::function<void()>>;
    QList<AccessibilityAction> accessibilityActions() const { return m_actions; }
    void setAccessibilityActions(const QList<AccessibilityAction>& actions) { m_actions = actions; }

    // What is drawn at the current width, line by line.
    QStringList visibleLines() const { return linesFor(width()); }
    bool isTruncated() const;

    QSize sizeThatFits(QSize size) const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return m_lines != 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList linesFor(int width) const;
    void changed();

    QString m_text;
    QColor m_textColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_lines = 1;
    LineBreakMode m_mode = LineBreakMode::TruncateTail;
    LayerStyle m_layer;
    QList<AccessibilityAction> m_actions;
};

} // namespace platform
