/*
 * Draws the frame of a scrolling line graph and turns mouse, wheel, scroll bar and key input into
 * a content offset. Points go to the plot view first; the scales are then computed from the values
 * it hands back, and contentChanged() passes them on and fits the scroll bar and offset to the new
 * width. Each change of offset made here ends in placeContent(), which moves plot, goal label,
 * callout and scroll bar together. Goal label and callout keep their place in content coordinates,
 * so the offset is subtracted whenever they are moved.
 */
#include "core/graph/ZVGraphView.h"

#include "core/graph/GraphStyle.h"
#include "core/graph/ZVGraphViewAccessible.h"
#include "core/graph/ZVGraphViewGoalLabel.h"
#include "core/graph/ZVGraphViewIndicator.h"
#include "core/graph/ZVGraphViewPlotView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using platform::ConsoleLog;
using platform::Scheduler;

namespace {

// Added to the text width of a legend, so its left-aligned text ends this far from the right edge.
constexpr int kLegendRight = 5;
constexpr int kTitleInset = 60;
constexpr int kTitleTop = 28; // the graph screens place the graph at y 20; its title sits 8 below that
constexpr int kScrollBarTop = 292;

QLabel* makeLegend(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* label = new QLabel(QStringLiteral("- %1").arg(name), parent);
    label->setFont(GraphStyle::font(10));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Presses on the text reach the graph below, so a drag or tap may start there.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// The goal label is a child of the plot, so m_plot must stay declared before m_goalLabel, and the
// label's positions are the plot's.
ZVGraphView::ZVGraphView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_legend(makeLegend(this, platform::uiText("WeightDistance", "Weight/Distance"), GraphStyle::accentColor()))
    , m_legend2(makeLegend(this, platform::uiText("RepsTime", "Reps/Time"), GraphStyle::grey(0.8)))
    , m_plot(new ZVGraphViewPlotView(this))
    , m_goalLabel(new ZVGraphViewGoalLabel(m_plot))
    , m_scrollBar(new QScrollBar(Qt::Horizontal, this))
    , m_scrollAnimation(this)
    , m_goalLabelAnimation(this)
    , m_indicatorFade(this)
{
    ZVGraphViewAccessible::install();
    setObjectName(QStringLiteral("ZVGraphView"));
    setFocusPolicy(Qt::StrongFocus);

    m_title->setFont(GraphStyle::font(16));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_title->setPalette(palette);

    // The title makes room when a caller removes the legends.
    m_legend->installEventFilter(this);
    m_legend2->installEventFilter(this);

    m_goalLabel->setTitle(QStringLiteral("GOAL"));
    m_goalLabel->hide();

    // A slim indicator in the white strip under the x labels; it can be dragged with the mouse.
    m_scrollBar->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 5px; background: transparent; border: none; margin: 0; }"
        "QScrollBar::handle:horizontal { background: rgba(0, 0, 0, 80); border-radius: 2px; min-width: 24px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; border: none; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"));
    // Keeps the keyboard focus on the graph, whose arrow keys choose points.
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // placeContent() and updateScrollBar() also change the bar. Without the flag each of their
        // changes would count as a user scroll, stopping the running animation and fading out the
        // callout.
        if (!m_settingScrollBar)
            scrollBy(value - contentOffset());
    });

    setGeometry(frame);
    // A hidden widget gets its resize event only when it is shown, so the children are placed here
    // for callers that use the graph before that.
    layoutChildren();
}

ZVGraphView::~ZVGraphView()
{
    // The pending call uses this object.
    if (m_settleTimer)
        Scheduler::main().cancel(m_settleTimer);
}

// ---- title and legends

void ZVGraphView::setTitle(const QString& text)
{
    // The full text is kept because the label may hold a shortened one, and layoutTitle() cuts it
    // afresh for each new width.
    m_titleText = text;
    layoutTitle();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void ZVGraphView::layoutTitle()
{
    // Centred, and kept clear of the legends at the right edge.
    int inset = kTitleInset;
    // The inset applies to both sides, so the title stays centred. In a view 667 wide a legend 95
    // wide gives an inset of 99 and leaves 469 for the title. isHidden() is asked because
    // isVisible() is also false while the parent is not yet shown.
    for (const QLabel* legend : {m_legend, m_legend2})
        if (!legend->isHidden())
            inset = std::max(inset, legend->width() + 4);
    const int width = std::max(0, this->width() - 2 * inset);
    m_title->setGeometry(inset, kTitleTop, width, 20);
    m_title->setText(QFontMetrics(m_title->font()).elidedText(m_titleText, Qt::ElideRight, width));
    m_title->setAccessibleName(m_titleText);
}

bool ZVGraphView::eventFilter(QObject* watched, QEvent* event)
{
    // These two events follow a legend's own show() or hide(), even while the graph itself is not
    // on screen.
    if ((watched == m_legend || watched == m_legend2) && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        layoutTitle();
    return QWidget::eventFilter(watched, event);
}

void ZVGraphView::setWeightTracker(bool weightTracker)
{
    // Looks at series 1, so set the points before calling this. Passing false with points present
    // leaves the legends as they are; it does not show them again.
    if (m_data.isEmpty()) {
        ConsoleLog::log(QStringLiteral("No data for graph"));
        m_legend->hide();
        m_legend2->hide();
    } else {
        ConsoleLog::log(QStringLiteral("weightTracker = %1").arg(weightTracker ? "YES" : "NO"));
        if (weightTracker) {
            m_legend->hide();
            m_legend2->hide();
        }
    }
}

// ---- series and scales

void ZVGraphView::setGraphWithDataPoints(const ZVGraphViewPointList& points)
{
    m_data = points;
    m_offsetOutside.reset(); // new points, a new x axis: the content's own extent again
    // Has to precede updateRange(), which reads the values back from the plot.
    m_plot->setSeries(m_data, m_data2);
    updateRange(1);
    contentChanged();
}

void ZVGraphView::setGraphWithDataPoints2(const ZVGraphViewPointList& points)
{
    // The offset may stay outside the content here, as the content's width depends on series 1
    // alone.
    m_data2 = points;
    m_plot->setSeries(m_data, m_data2);
    updateRange(2);
    contentChanged();
}

// The goal goes into the range of either series, so both scales reach it.
void ZVGraphView::updateRange(int series)
{
    // Without points the scale stays as it was.
    if (auto r = GraphGeometry::range(m_plot->values(series), m_goalValue))
        (series == 2 ? m_range2 : m_range1) = r;
}

void ZVGraphView::contentChanged()
{
    m_plot->setRanges(m_range1, m_range2);
    // The bar's range comes before the offset, because a scroll bar cuts a value to the range it
    // has at that moment.
    updateScrollBar();
    setContentOffset(contentOffset()); // kept within the new width
    update();
}

void ZVGraphView::setPointDistance(int distance)
{
    if (distance < GraphGeometry::kMinPointDistance || distance > GraphGeometry::kMaxPointDistance)
        return;
    m_distance = distance;
    // An offset outside the content was worked out with the old distance and means nothing on the
    // new axis.
    m_offsetOutside.reset();
    m_plot->setPointDistance(distance);
    reload();
}

void ZVGraphView::reload()
{
    // The callout's frame was computed from the old scale and distance.
    removeIndicator();
    m_plot->setSeries(m_data, m_data2);
    updateRange(1);
    updateRange(2);
    contentChanged();
}

float ZVGraphView::valueToYCoordinate(float value) const { return float(m_plot->valueToYCoordinate(value, 1)); }

float ZVGraphView::yCoordinateToValue(float y) const { return m_plot->yCoordinateToValue(y, 1); }

// ---- goal

QString ZVGraphView::goalTitle() const { return m_goalLabel->title(); }

void ZVGraphView::setGoalTitle(const QString& title) { m_goalLabel->setTitle(title); }

void ZVGraphView::setGoalValue(float value)
{
    m_goalValue = value;
    // The scales are widened first, since setGoalShown() takes the line's y from them.
    reload();
    setGoalShown(m_goalShown);
}

void ZVGraphView::setGoalShown(bool shown)
{
    m_goalShown = shown;
    if (!shown) {
        // A move still running would go on placing a label that is no longer shown.
        m_goalLabelAnimation.stop();
        m_goalLabel->hide();
        m_plot->setGoalLineY(std::nullopt);
        return;
    }
    // Cut to a whole pixel, which line and label then share. A goal that was never set counts as
    // 0.
    const int y = int(std::trunc(valueToYCoordinate(m_goalValue.value_or(0.0f))));
    m_plot->setGoalLineY(y);
    m_goalLabel->move(m_goalLabel->x(), y - ZVGraphViewGoalLabel::kHeight / 2);
    m_goalLabel->show();
    moveGoalLabel(true);
}

// With offset 200 and a plot 667 wide the label goes to content x 787, which is 587 in the view.
void ZVGraphView::moveGoalLabel(bool animated)
{
    // The right side of the visible part, whatever the width of the screen.
    animateGoalLabel(contentOffset() + m_plot->width() - 80, animated);
}

void ZVGraphView::animateGoalLabel(int contentX, bool animated)
{
    if (!animated) {
        m_goalLabelAnimation.stop();
        placeGoalLabel(contentX);
        return;
    }
    // Each step of a move stores its position, so a new move begins where a running one has got
    // to.
    const int from = m_goalLabelX;
    // From 500 to 600 the label is at 550 when t is 0.5. placeGoalLabel() subtracts the offset of
    // that moment, so the content may scroll during the move.
    m_goalLabelAnimation.start(kFadeMSecs, GraphAnimation::Curve::EaseOut,
                               [this, from, contentX](qreal t) { placeGoalLabel(int(std::lround(from + (contentX - from) * t))); });
}

void ZVGraphView::placeGoalLabel(int contentX)
{
    m_goalLabelX = contentX;
    m_goalLabel->move(contentX - contentOffset(), m_goalLabel->y());
}

// ---- scrolling

int ZVGraphView::contentOffset() const { return m_plot->contentOffset(); }

int ZVGraphView::contentWidth() const { return GraphGeometry::contentWidth(int(m_data.size()), m_distance); }

int ZVGraphView::maximumOffset() const { return std::max(0, contentWidth() - m_plot->width()); }

void ZVGraphView::setContentOffset(int offset)
{
    // Within the content, or as far out as scrollToPoint put it (a short history at the right edge).
    if (!m_offsetOutside)
        return placeContent(GraphGeometry::clampedOffset(offset, contentWidth(), m_plot->width()));
    // The limits always include 0 and the maximum offset. With nothing to scroll and an outside
    // offset of -300 the range is -300 to 0; with an outside offset of 50 it is 0 to 50.
    placeContent(std::clamp(offset, std::min(0, *m_offsetOutside), std::max(maximumOffset(), *m_offsetOutside)));
}

void ZVGraphView::keepOffsetOutside(int offset)
{
    if (offset < 0 || offset > maximumOffset())
        m_offsetOutside = offset;
    else
        m_offsetOutside.reset();
}

void ZVGraphView::userScrolledTo(int offset)
{
    // The user may move the content back towards its edges, never further out than it is.
    setContentOffset(offset);
    // Storing the new offset narrows the range. From -300 a move to -100 leaves -100 to 0, so a
    // later move to -200 stops at -100; at 0 the exception is gone.
    keepOffsetOutside(contentOffset());
}

// Does not limit the offset: callers do that, or mean to go outside.
void ZVGraphView::placeContent(int offset)
{
    m_plot->setContentOffset(offset);
    m_goalLabel->move(m_goalLabelX - offset, m_goalLabel->y());
    if (m_indicator)
        m_indicator->move(m_indicatorFrame.x() - offset, m_indicatorFrame.y());
    // setValue() emits valueChanged before it returns, so the flag has to surround the call. For
    // an offset outside its range the bar stays at its nearest end.
    m_settingScrollBar = true;
    m_scrollBar->setValue(offset);
    m_settingScrollBar = false;
}

void ZVGraphView::updateScrollBar()
{
    const int maximum = std::max(0, contentWidth() - m_plot->width());
    // A smaller range can change the bar's value too, and that is no scroll by the user.
    m_settingScrollBar = true;
    m_scrollBar->setRange(0, maximum);
    m_scrollBar->setPageStep(std::max(1, m_plot->width()));
    // One step of the bar moves by one point.
    m_scrollBar->setSingleStep(m_distance);
    m_settingScrollBar = false;
    m_scrollBar->setVisible(maximum > 0);
}

void ZVGraphView::scrollToPointAnimated(int index, bool animated)
{
    if (index < 0 || index >= m_data.size())
        return;
    // As computed, also beyond the content: a short history opens near the right edge, where the
    // newest set is; the label keeps its place beside the point, 420 into the view.
    const int target = GraphGeometry::scrollOffsetForPoint(index, m_distance);
    // Noted before anything moves, so that a resize during or after the scroll does not pull the
    // content back inside.
    keepOffsetOutside(target);
    animateGoalLabel(target + 420, animated);
    if (!animated) {
        m_scrollAnimation.stop();
        placeContent(target);
        return;
    }
    const int from = contentOffset();
    // Steps go straight to placeContent(), as the way to the target may lead outside the content.
    m_scrollAnimation.start(kScrollMSecs, GraphAnimation::Curve::EaseInOut,
                            [this, from, target](qreal t) { placeContent(int(std::lround(from + (target - from) * t))); });
}

void ZVGraphView::userScrollBegan()
{
    // A scroll left running would overwrite the user's offset at its next step.
    if (m_scrollAnimation.isRunning()) {
        m_scrollAnimation.stop();
        keepOffsetOutside(contentOffset()); // the user takes the content where the scroll left it
    }
    // Passing false keeps the faded callout object. Its fading flag stays set, so further
    // scrolling does not start the fade again.
    if (m_indicator && !m_indicatorFading)
        fadeOutIndicator(false);
}

void ZVGraphView::scrollBy(int dx)
{
    userScrollBegan();
    userScrolledTo(contentOffset() + dx);
    // During a drag endDragging() moves the goal label, so no timer is needed.
    if (m_dragging)
        return;
    // Each call starts the wait anew: with notches at 0, 100 and 200 ms the goal label moves at
    // 350 ms, once.
    if (m_settleTimer)
        Scheduler::main().cancel(m_settleTimer);
    m_settleTimer = Scheduler::main().after(kScrollSettleMSecs, this, [this] {
        // The timer has run; the old id must not be cancelled later.
        m_settleTimer = 0;
        moveGoalLabel(true);
    });
}

void ZVGraphView::beginDragging()
{
    m_dragging = true;
    // Taken again although the press stored it, since an animation may have moved the content in
    // between.
    m_dragStartOffset = contentOffset();
    userScrollBegan();
}

void ZVGraphView::endDragging()
{
    m_dragging = false;
    moveGoalLabel(true);
}

void ZVGraphView::drag(qreal dx)
{
    beginDragging();
    // Moving the content right lowers the offset: from 200 a drag of 50 leads to 150.
    userScrolledTo(m_dragStartOffset - int(std::lround(dx)));
    endDragging();
}

// ---- callout

void ZVGraphView::showIndicatorForPoint(int index)
{
    const int count = int(m_data.size());
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    const float value = m_plot->values(1)[size_t(index)];
    // NaN marks a point without a value. Returning here leaves a callout that is already shown
    // untouched.
    if (std::isnan(value))
        return;
    const qreal y = m_plot->valueToYCoordinate(value, 1);
    const auto& point = m_data.at(index);
    const bool two = !m_data2.isEmpty();
    // Series 2 may be shorter than series 1, and either list may hold null points; their text is
    // then empty.
    const auto& point2 = index < m_data2.size() ? m_data2.at(index) : nullptr;
    const QString text1 = point ? point->yLabel() : QString();
    const QString text2 = two ? (point2 ? point2->yLabel2() : QString()) : QString();
    const auto callout = GraphGeometry::calloutFrame(index, y, m_distance, two);

    // Also stops a fade of the old callout, which would otherwise carry on with the new one.
    removeIndicator();
    m_indicatorIndex = index;
    // Kept in content coordinates for placeContent(); only the widget gets the shifted frame.
    m_indicatorFrame = callout.frame;
    m_indicator = new ZVGraphViewIndicator(m_plot, callout.frame.translated(-contentOffset(), 0), text1, text2,
                                           callout.below);
    m_indicator->show();
    m_indicator->raise();
    m_indicatorFade.start(kCalloutFadeInMSecs, GraphAnimation::Curve::Linear, [this](qreal t) { m_indicator->setOpacity(t); });
}

void ZVGraphView::removeIndicator()
{
    // Stopped before the delete, because the fade's steps use m_indicator unchecked. This method
    // is also called from the fade's own finishing callback.
    m_indicatorFade.stop();
    delete m_indicator;
    m_indicator = nullptr;
    m_indicatorIndex = -1;
    m_indicatorFading = false;
}

void ZVGraphView::fadeOutIndicator(bool remove)
{
    if (!m_indicator)
        return;
    m_indicatorFading = true;
    // A callout still fading in at 0.6 goes down from 0.6, being at 0.3 halfway, instead of
    // jumping to full opacity first.
    const qreal from = m_indicator->opacity();
    m_indicatorFade.start(
        kFadeMSecs, GraphAnimation::Curve::Linear, [this, from](qreal t) { m_indicator->setOpacity(from * (1 - t)); },
        [this, remove] {
            if (remove)
                removeIndicator();
        });
}

// Also removes a callout that scrolling has faded out and left in place.
void ZVGraphView::hideIndicator() { fadeOutIndicator(true); }

QString ZVGraphView::indicatorText() const
{
    return m_indicator && !m_indicatorFading ? m_indicator->text() : QString();
}

void ZVGraphView::selectNeighbourPoint(int direction)
{
    if (m_data.isEmpty() || direction == 0)
        return;
    // Reduced to one step, as selectPointFrom() adds it to the index for each point it skips.
    direction = direction > 0 ? 1 : -1;
    // Past either end selectPointFrom() does nothing, so the callout stays on the outermost point.
    const int from = m_indicator && !m_indicatorFading
        ? m_indicatorIndex + direction
        : GraphGeometry::indexAtX(contentOffset() + m_plot->width() / 2, m_distance, int(m_data.size()));
    selectPointFrom(from, direction);
}

void ZVGraphView::selectPointFrom(int index, int direction)
{
    const auto& values = m_plot->values(1);
    const int count = int(m_data.size());
    // Skips points without a value. The bounds are tested before the value is read, and direction
    // must not be 0 or the loop would stand still on such a point.
    while (index >= 0 && index < count && std::isnan(values[size_t(index)]))
        index += direction;
    if (index < 0 || index >= count)
        return;
    // Bring the point and its callout into view first.
    const int x = int(GraphGeometry::pointX(index, m_distance));
    // Space kept on both sides of the point. In a view 667 wide at offset 0, a point at x 640
    // needs 720 and moves the offset to 53.
    const int margin = 80;
    int offset = contentOffset();
    if (x - margin < offset)
        offset = x - margin;
    else if (x + margin > offset + m_plot->width())
        offset = x + margin - m_plot->width();
    if (offset != contentOffset())
        scrollBy(offset - contentOffset());
    // Comes after the scroll, which fades out a callout already shown and changes the offset its
    // frame is shifted by.
    showIndicatorForPoint(index);
}

// ---- events

void ZVGraphView::tapAt(const QPointF& position)
{
    if (!m_touchIndicatorEnabled)
        return;
    // The plot starts at this view's left edge, so adding the offset is enough to get content
    // coordinates.
    showIndicatorForPoint(GraphGeometry::indexAtX(position.x() + contentOffset(), m_distance, int(m_data.size())));
}

void ZVGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 300), Qt::white);
    // Translucent, so it needs the white below it: 0.941 at 0.4 over white comes out near 0.976.
    painter.fillRect(QRect(0, 0, width(), 270), GraphStyle::grey(0.941, 0.4));
    painter.fillRect(QRect(0, 270, width(), 1), GraphStyle::grey(0.0, 0.4));
}

void ZVGraphView::resizeEvent(QResizeEvent*) { layoutChildren(); }

void ZVGraphView::layoutChildren()
{
    for (QLabel* legend : {m_legend, m_legend2}) {
        const int w = QFontMetrics(legend->font()).horizontalAdvance(legend->text()) + kLegendRight;
        legend->setGeometry(width() - w, legend == m_legend ? 15 : 30, w, 20);
    }
    // After the legends, whose widths decide the title's inset.
    layoutTitle();
    m_plot->setGeometry(0, kPlotTop, width(), height() - 30);
    m_scrollBar->setGeometry(2, kScrollBarTop, std::max(0, width() - 4), 5);
    // After the plot has its new width, from which the bar's range and the limits of the offset
    // follow.
    updateScrollBar();
    setContentOffset(contentOffset());
}

void ZVGraphView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Whether this is a tap or a drag is decided by the movement that follows.
    m_pressed = true;
    m_dragging = false;
    m_pressPosition = event->position();
    m_dragStartOffset = contentOffset();
    event->accept();
}

void ZVGraphView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    const qreal dx = event->position().x() - m_pressPosition.x();
    // Only sideways movement counts; a press that moves just up or down still ends as a tap.
    if (!m_dragging && std::abs(dx) >= QApplication::startDragDistance())
        beginDragging();
    if (m_dragging)
        userScrolledTo(m_dragStartOffset - int(std::lround(dx)));
    event->accept();
}

void ZVGraphView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (m_dragging)
        endDragging();
    else
        tapAt(event->position());
    event->accept();
}

void ZVGraphView::wheelEvent(QWheelEvent* event)
{
    // A wheel notch moves one point; a touchpad moves by its pixels. Either direction of the wheel
    // scrolls sideways, as the graph scrolls no other way.
    int dx = 0;
    if (!event->pixelDelta().isNull()) {
        const QPoint p = event->pixelDelta();
        // Positive deltas lower the offset, moving the visible part left. The vertical delta
        // counts only when there is no horizontal one.
        dx = -(p.x() != 0 ? p.x() : p.y());
    } else {
        const QPoint a = event->angleDelta();
        // A notch is 120 units: with a point distance of 40, -120 gives 40. Multiplying first
        // keeps finer steps, as -15 still gives 5.
        dx = -(a.x() != 0 ? a.x() : a.y()) * m_distance / 120;
    }
    if (dx != 0)
        scrollBy(dx);
    // Accepted even without movement, so that no parent scrolls instead.
    event->accept();
}

void ZVGraphView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        selectNeighbourPoint(-1);
        break;
    case Qt::Key_Right:
        selectNeighbourPoint(1);
        break;
    case Qt::Key_Home:
        // Searches forward from the first point, so Home lands on the first one that has a value.
        selectPointFrom(0, 1);
        break;
    case Qt::Key_End:
        // Without points the start is -1, which selectPointFrom() turns away.
        selectPointFrom(int(m_data.size()) - 1, -1);
        break;
    default:
        QWidget::keyPressEvent(event);
        // Leaves the event as the base class set it, so unused keys can go on to the parent.
        return;
    }
    event->accept();
}
