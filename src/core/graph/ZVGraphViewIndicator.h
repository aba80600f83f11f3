#pragma once

#include <QWidget>

// The callout over a tapped point: a bubble pointing at the point from above (or from below when
// there is no room above), with the point's value texts on one line.
class ZVGraphViewIndicator : public QWidget
{
    Q_OBJECT

public:
    // The frame's size comes from GraphGeometry::calloutFrame; text2 is empty for a single series.
    ZVGraphViewIndicator(QWidget* parent, const QRect& frame, const QString& text1, const QString& text2, bool below);

    QString text() const { return m_text; } // "text1 text2", or text1 alone
    bool isBelow() const { return m_below; }
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_shown; // the text fitted into the bubble
    bool m_below;
    qreal m_opacity = 0;
};
