#pragma once

#include "core/graph/GraphAnimation.h"
#include "core/graph/GraphGeometry.h"
#include "core/graph/ZVGraphViewPoint.h"

#include <QWidget>

#include <optional>

class QLabel;
class QScrollBar;
class ZVGraphViewGoalLabel;
class ZVGraphViewIndicator;
class ZVGraphViewPlotView;

// The horizontally scrolling line graph: up to two series over one row of x labels, each series on
// its own vertical scale, an optional goal line with its label, two legends and a callout over a
// tapped point. Laid out for a frame 300 points high (the plot's base line at y 270); the content
// scrolls sideways by dragging, the wheel, the scroll bar or the arrow keys.
class ZVGraphView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPlotTop = 40;
    static constexpr qint64 kCalloutFadeInMSecs = 500;
    static constexpr qint64 kFadeMSecs = 200;          // callout fade-out, goal label moves
    static constexpr qint64 kScrollMSecs = 300;        // an animated scrollToPoint
    static constexpr qint64 kScrollSettleMSecs = 150;  // wheel or scroll bar still for this long: the scroll has ended

    explicit ZVGraphView(const QRect& frame, QWidget* parent = nullptr);
    ~ZVGraphView() override;

    // The title, cut at the end to fit between the legends; the label is there for its look.
    void setTitle(const QString& text);
    QString titleText() const { return m_titleText; }
    QLabel* title() const { return m_title; }
    QLabel* legend() const { return m_legend; }   // "- Weight/Distance"; hide it to remove it
    QLabel* legend2() const { return m_legend2; } // "- Reps/Time"

    void setGraphWithDataPoints(const ZVGraphViewPointList& points);
    void setGraphWithDataPoints2(const ZVGraphViewPointList& points);
    const ZVGraphViewPointList& data() const { return m_data; }
    const ZVGraphViewPointList& data2() const { return m_data2; }

    int pointDistance() const { return m_distance; }
    void setPointDistance(int distance); // 1 to 100, anything else is ignored; then reload()
    // Removes the callout, recomputes both scales and draws both series anew.
    void reload();

    bool touchIndicatorEnabled() const { return m_touchIndicatorEnabled; }
    void setTouchIndicatorEnabled(bool enabled) { m_touchIndicatorEnabled = enabled; }
    std::optional<float> goalValue() const { return m_goalValue; }
    void setGoalValue(float value); // in series-1 units; both scales widen to it
    QString goalTitle() const;
    void setGoalTitle(const QString& title);
    bool goalShown() const { return m_goalShown; }
    void setGoalShown(bool shown);
    // YES removes the legends (a graph of one measurement); without series 1 they go whatever the flag.
    void setWeightTracker(bool weightTracker);

    void scrollToPointAnimated(int index, bool animated); // an index outside the points does nothing
    void showIndicatorForPoint(int index);                // clamped to the points
    void hideIndicator();                                 // fades the callout out and removes it
    void moveGoalLabel(bool animated);                    // to the right side of the visible part

    // Series-1 plot y of a value and back.
    float valueToYCoordinate(float value) const;
    float yCoordinateToValue(float y) const;

    // The user's actions; the event handlers call these.
    void tapAt(const QPointF& position); // a touch ending there (this view's coordinates)
    void drag(qreal dx);                 // a whole drag moving the content dx to the right
    void scrollBy(int dx);               // wheel, scroll bar: the visible part moves dx to the right
    // The callout moves to the next point with a value in that direction (-1 or 1), or, without a
    // callout, to the point in the middle of the visible part.
    void selectNeighbourPoint(int direction);

    // What is shown.
    int contentOffset() const;
    int contentWidth() const;
    ZVGraphViewPlotView* plotView() const { return m_plot; }
    ZVGraphViewGoalLabel* goalLabel() const { return m_goalLabel; }
    QScrollBar* scrollBar() const { return m_scrollBar; }
    ZVGraphViewIndicator* indicator() const { return m_indicator; } // also while it fades out
    int indicatorIndex() const { return m_indicator ? m_indicatorIndex : -1; }
    QString indicatorText() const; // empty unless a callout is shown and not fading out
    std::optional<ZVGraphRange> range(int series = 1) const { return series == 2 ? m_range2 : m_range1; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateRange(int series);
    void contentChanged();
    void layoutChildren();
    void layoutTitle();
    int maximumOffset() const;
    void setContentOffset(int offset); // kept within the content, widened to m_offsetOutside
    void placeContent(int offset);     // as given
    void keepOffsetOutside(int offset);
    void userScrolledTo(int offset);
    void placeGoalLabel(int contentX);
    void animateGoalLabel(int contentX, bool animated);
    void removeIndicator();
    void fadeOutIndicator(bool remove);
    void userScrollBegan();
    void beginDragging();
    void endDragging();
    void updateScrollBar();
    void selectPointFrom(int index, int direction);

    QLabel* m_title;
    QLabel* m_legend;
    QLabel* m_legend2;
    ZVGraphViewPlotView* m_plot;
    ZVGraphViewGoalLabel* m_goalLabel;
    QScrollBar* m_scrollBar;
    ZVGraphViewIndicator* m_indicator = nullptr;
    QString m_titleText;

    ZVGraphViewPointList m_data;
    ZVGraphViewPointList m_data2;
    std::optional<ZVGraphRange> m_range1;
    std::optional<ZVGraphRange> m_range2;
    int m_distance = GraphGeometry::kDefaultPointDistance;
    bool m_touchIndicatorEnabled = true;
    std::optional<float> m_goalValue;
    bool m_goalShown = false;
    int m_goalLabelX = 0; // content coordinates
    int m_indicatorIndex = -1;
    QRect m_indicatorFrame; // content coordinates
    bool m_indicatorFading = false;

    GraphAnimation m_scrollAnimation;
    GraphAnimation m_goalLabelAnimation;
    GraphAnimation m_indicatorFade;
    platform::Scheduler::TimerId m_settleTimer = 0;

    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPosition;
    int m_dragStartOffset = 0;
    // An offset outside the content that the content may stay at: set by scrollToPoint, narrowed
    // as the user scrolls back in, gone with new points or a new point distance.
    std::optional<int> m_offsetOutside;
    bool m_settingScrollBar = false;
};
