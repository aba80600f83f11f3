/*
 * Offers the activities that can use the given items and reports one outcome. present() chooses a
 * popover or a full-screen sheet, loadView() builds the tiles for that choice and layoutSheet()
 * places them. A tile leads to choose(), which closes the sheet and performs the activity; Cancel
 * or a dismissed popover reports a cancellation. m_answered lets just the first answer through,
 * and the shared Outcome lets an activity report after the controller is gone.
 */
#include "platform/ui/presentation/ActivityViewController.h"

#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/ModalLayer.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/presentation/SystemActivities.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/ControlButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace platform {
namespace {

constexpr int kTileWidth = 76;
constexpr int kTileHeight = 92;
// From one tile's left edge to the next: the tile's 76 and a gap of 8.
constexpr int kTilePitch = 84;
constexpr int kIcon = 60;
constexpr int kPadding = 12;
constexpr int kMargin = 8;
constexpr int kCancelHeight = 57;
constexpr int kEmptyHeight = 60;
constexpr int kPopoverTilesPerRow = 4;
constexpr int kPopoverMinimumWidth = 240;

const QColor kInk(60, 60, 64);

QColor tint() { return Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255); }

// One activity: its picture on a rounded tile, its title below.
class ActivityTile : public ControlButton
{
public:
    ActivityTile(Activity* activity, QWidget* parent)
        : ControlButton(parent)
        , m_activity(activity)
    {
        setText(activity->activityTitle());
        setAccessibleName(activity->activityTitle());
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        resize(kTileWidth, kTileHeight);
    }
    Activity* activity() const { return m_activity; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF icon((width() - kIcon) / 2.0, 4, kIcon, kIcon);
        painter.setPen(QPen(QColor(0, 0, 0, 30), 1));
        painter.setBrush(isDown() ? QColor(222, 222, 222) : QColor(247, 247, 247));
        painter.drawRoundedRect(icon.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        if (m_activity)
            m_activity->paintImage(painter, icon.adjusted(10, 10, -10, -10), tint());
        QFont f = font();
        f.setPixelSize(12);
        painter.setFont(f);
        painter.setPen(kInk);
        const QRectF title(0, icon.bottom() + 4, width(), height() - icon.bottom() - 4);
        // Elided to twice the tile's width, 152 for a tile of 76, and then wrapped, so a long
        // title takes about two lines.
        painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() * 2));
        if (hasFocus()) {
            painter.setPen(QPen(QColor(0, 122, 255), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    // choose() takes the activity away from the controller, and it may be deleted while the tile
    // is still visible during the closing; the tile then paints without a picture.
    QPointer<Activity> m_activity;
};

// The phone's Cancel: a box of its own below the activities.
class CancelBox : public ControlButton
{
public:
    CancelBox(const QString& title, QWidget* parent)
        : ControlButton(parent)
    {
        setText(title);
        setAccessibleName(title);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? QColor(222, 222, 222) : QColor(250, 250, 250));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        QFont f = font();
        f.setPixelSize(20);
        f.setWeight(QFont::DemiBold);
        painter.setFont(f);
        painter.setPen(tint());
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (hasFocus()) {
            painter.setPen(QPen(QColor(0, 122, 255), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 10, 10);
        }
    }
};

// What holds the tiles: rounded and light on a phone, the popover's own white on a tablet.
class SheetPanel : public QWidget
{
public:
    SheetPanel(bool rounded, QWidget* parent)
        : QWidget(parent)
        , m_rounded(rounded)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 250, 250));
        if (m_rounded)
            painter.drawRoundedRect(QRectF(rect()), 12, 12);
        else
            painter.drawRect(rect());
    }
    // A touch between the tiles is the sheet's, not the dimmed screen's (which would cancel).
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

private:
    bool m_rounded;
};

// The phone's sheet: the dimmed screen, which lays the sheet out at its foot and cancels on a tap.
class SheetBackdrop : public QWidget
{
public:
    SheetBackdrop(std::function<void()> relayout, std::function<void()> tapped)
        : m_relayout(std::move(relayout))
        , m_tapped(std::move(tapped))
    {
        setObjectName(QStringLiteral("ShareSheet"));
    }
    // How far the sheet has come in, from 0 to 1; presentationTransitionStep() writes it, and at 1
    // the black has an alpha of 102 out of 255.
    double shown = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, int(102 * shown)));
    }
    void resizeEvent(QResizeEvent*) override { m_relayout(); }
    // Accepted so that the press does not pass on to the parent; the release is what cancels.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_tapped();
    }

private:
    std::function<void()> m_relayout;
    std::function<void()> m_tapped;
};

// Rounds up: 5 tiles at 4 in a row give (5 + 3) / 4 = 2 rows.
int rowsFor(int count, int perRow) { return count == 0 ? 0 : (count + perRow - 1) / perRow; }

// Five tiles at 4 in a row need 2 * 12 + 2 * 92 = 208. With no tiles the fixed height leaves room
// for the notice that nothing is offered.
int panelHeight(int count, int perRow)
{
    return count == 0 ? kEmptyHeight : 2 * kPadding + rowsFor(count, perRow) * kTileHeight;
}

} // namespace

// What is needed to report the result, kept apart from the controller and shared with the running
// activity's callback, which may come after the controller has been deleted. done makes the first
// report the last.
struct ActivityViewController::Outcome
{
    CompletionHandler handler;
    std::optional<QString> analyticsPrefix;
    bool done = false;
};

ActivityViewController::ActivityViewController(const QList<ActivityItem>& items, QObject* owner)
    : ViewController(owner)
    , m_items(items)
    , m_activities(SystemActivities::make())
    , m_outcome(std::make_shared<Outcome>())
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

// Defined here, where Activity and Outcome are complete types, because destroying the owned
// activities needs the full type.
ActivityViewController::~ActivityViewController() = default;

void ActivityViewController::setAnalyticsPrefix(const QString& prefix) { m_outcome->analyticsPrefix = prefix; }

void ActivityViewController::setCompletionHandler(CompletionHandler handler) { m_outcome->handler = std::move(handler); }

// With the prefix "share.", the mail type becomes "share.Mail". A type that does not start with
// the platform's prefix is returned unchanged.
QString ActivityViewController::analyticsValue(const QString& activityType, const QString& prefix)
{
    if (!activityType.startsWith(Activity::typePrefix()))
        return activityType;
    return prefix + activityType.mid(Activity::typePrefix().size());
}

// Worked out anew on each call, so later exclusions count. The pointers stay owned by
// m_activities, and the null check skips the entry that choose() has released.
QList<Activity*> ActivityViewController::offered() const
{
    QList<Activity*> out;
    for (const std::unique_ptr<Activity>& activity : m_activities)
        if (activity && !m_excluded.contains(activity->activityType()) && activity->canPerformWithActivityItems(m_items))
            out << activity.get();
    return out;
}

QStringList ActivityViewController::offeredActivityTypes() const
{
    QStringList out;
    for (Activity* activity : offered())
        out << activity->activityType();
    return out;
}

QStringList ActivityViewController::offeredActivityTitles() const
{
    QStringList out;
    for (Activity* activity : offered())
        out << activity->activityTitle();
    return out;
}

QString ActivityViewController::cancelTitle() { return uiText("Cancel", "Cancel"); }

QSize ActivityViewController::popoverContentSize() const
{
    const int count = int(offered().size());
    // At least one column even when nothing is offered. One tile would need 24 + 84 = 108 and is
    // widened to 240; four or more give 24 + 4 * 84 = 360.
    const int perRow = std::clamp(count, 1, kPopoverTilesPerRow);
    const int width = std::max(kPopoverMinimumWidth, 2 * kPadding + perRow * kTilePitch);
    return QSize(width, panelHeight(count, perRow));
}

// --- Presentation ---

PopoverController* ActivityViewController::presentFrom(ViewController* presenter, BarButtonItem* item, bool animated)
{
    return present(
        presenter, [item, animated](PopoverController* popover) {
            popover->presentPopoverFromBarButtonItem(item, PopoverFrame::any(), animated);
        },
        animated);
}

PopoverController* ActivityViewController::presentFrom(ViewController* presenter, QWidget* view, const QRect& rect,
                                                       bool animated)
{
    return present(
        presenter, [view, rect, animated](PopoverController* popover) {
            popover->presentPopoverFromRect(rect, view, PopoverFrame::any(), animated);
        },
        animated);
}

// Both presentFrom() overloads end here and differ just in show, which anchors the popover.
// Returns the popover, or null when the sheet is presented as a view controller or there is no
// presenter.
PopoverController* ActivityViewController::present(ViewController* presenter,
                                                   const std::function<void(PopoverController*)>& show, bool animated)
{
    // With no presenter the controller deletes itself later and the completion handler is not
    // called.
    if (!presenter) {
        deleteLater();
        return nullptr;
    }
    m_host = presenter;
    const Device& device = Device::current();
    // The popover is used on a tablet from system version 8 on; a phone or an earlier version gets
    // the sheet.
    if (!device.isPad() || device.systemMajorVersion() < 8) {
        presenter->presentViewController(this, animated);
        return nullptr;
    }
    auto* popover = new PopoverController(this, presenter);
    // Has to be set before the view is loaded, since loadView() reads it to decide between the
    // plain panel and the dimmed sheet with Cancel.
    m_popover = popover;
    popover->setDelegate(this);
    popover->setPopoverContentSize(popoverContentSize());
    // Deferred because the signal is sent by the popover itself.
    connect(popover, &PopoverController::dismissed, popover, &QObject::deleteLater);
    show(popover);
    return popover;
}

void ActivityViewController::loadView()
{
    // In a popover the panel is the root view and m_cancel stays unset; layoutSheet() later tells
    // the two forms apart by m_cancel.
    const bool popover = m_popover != nullptr;
    QWidget* root = nullptr;
    if (popover) {
        root = new SheetPanel(false, nullptr);
        m_panel = root;
    } else {
        auto* backdrop = new SheetBackdrop([this] { layoutSheet(); }, [this] { tapCancel(); });
        root = backdrop;
        m_panel = new SheetPanel(true, backdrop);
        m_cancel = new CancelBox(cancelTitle(), backdrop);
        connect(static_cast<CancelBox*>(m_cancel), &QAbstractButton::clicked, this, [this] { tapCancel(); });
        // Another way to cancel ends in the same tapCancel(), whose result is false once the sheet
        // has been answered.
        ModalLayer::setCancelAction(backdrop, [this] { return tapCancel(); });
    }
    root->setAccessibleName(uiText("Share", "Share"));
    const QList<Activity*> activities = offered();
    for (Activity* activity : activities) {
        // layoutSheet() finds the tiles again as direct children of the panel, so the order they
        // are created in is the order they are shown in.
        auto* tile = new ActivityTile(activity, m_panel);
        connect(tile, &QAbstractButton::clicked, this, [this, activity] { choose(activity); });
    }
    if (activities.isEmpty()) {
        auto* none = new QLabel(uiText("ShareNothingOffered", "There is no way to share this here."), m_panel);
        // layoutSheet() looks the notice up by this name, so the two must match.
        none->setObjectName(QStringLiteral("ShareNothingOffered"));
        none->setAlignment(Qt::AlignCenter);
        none->setWordWrap(true);
        QPalette palette = none->palette();
        palette.setColor(QPalette::WindowText, kInk);
        none->setPalette(palette);
    }
    // The view must be set before layoutSheet(), which returns at once while none is loaded. A
    // popover's root gets its size first because the layout takes the width from it.
    setView(root);
    if (popover)
        root->resize(popoverContentSize());
    layoutSheet();
}

void ActivityViewController::layoutSheet()
{
    // The backdrop's resize event can call this while the view is still being built; there is
    // nothing to lay out then.
    QWidget* root = isViewLoaded() ? view() : nullptr;
    if (!root || !m_panel)
        return;
    const QList<ActivityTile*> tiles = m_panel->findChildren<ActivityTile*>(Qt::FindDirectChildrenOnly);
    const int count = int(tiles.size());
    if (m_cancel) {
        // In a root of 320 by 480 with five tiles, the panel is 304 wide and holds (304 - 24) / 84
        // = 3 in a row, so two rows and a height of 208.
        const int width = root->width() - 2 * kMargin;
        const int perRow = std::max(1, (width - 2 * kPadding) / kTilePitch);
        const int height = panelHeight(count, perRow);
        const int sheet = height + kMargin + kCancelHeight + kMargin;
        // Panel, Cancel and two margins make 208 + 8 + 57 + 8 = 281 in that example. Fully shown,
        // the top is at 480 - 281 = 199; at progress 0 it is at 480, just below the screen.
        const int top = root->height() - int(sheet * m_shown);
        m_panel->setGeometry(kMargin, top, width, height);
        m_cancel->setGeometry(kMargin, top + height + kMargin, width, kCancelHeight);
    } else {
        m_panel->setGeometry(root->rect());
    }
    const int width = m_panel->width();
    const int perRow = m_cancel ? std::max(1, (width - 2 * kPadding) / kTilePitch) : std::clamp(count, 1, kPopoverTilesPerRow);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        // Each row is centred by its own number of tiles, without the gap after its last one. With
        // five tiles, three in a row and a width of 304, the first row is 3 * 84 - 8 = 244 wide
        // and starts at 30; the second, with two tiles, is 160 wide and starts at 72.
        const int inRow = std::min(perRow, count - row * perRow);
        const int left = (width - (inRow * kTilePitch - (kTilePitch - kTileWidth))) / 2;
        tiles[i]->setGeometry(left + (i % perRow) * kTilePitch, kPadding + row * kTileHeight, kTileWidth, kTileHeight);
    }
    if (auto* none = m_panel->findChild<QLabel*>(QStringLiteral("ShareNothingOffered")))
        none->setGeometry(m_panel->rect().adjusted(kPadding, 0, -kPadding, 0));
}

// One value drives both the dimming and the sheet's height above the foot of the screen. In a
// popover the cast gives null, as the root is the plain panel.
void ActivityViewController::presentationTransitionStep(double progress)
{
    m_shown = progress;
    if (auto* backdrop = dynamic_cast<SheetBackdrop*>(view())) {
        backdrop->shown = progress;
        backdrop->update();
    }
    layoutSheet();
}

// --- Answers ---

bool ActivityViewController::tapActivity(const QString& titleOrType)
{
    if (m_answered)
        return false;
    for (Activity* activity : offered()) {
        if (activity->activityTitle() == titleOrType || activity->activityType() == titleOrType) {
            choose(activity);
            return true;
        }
    }
    return false;
}

bool ActivityViewController::tapCancel()
{
    if (m_answered)
        return false;
    // Set before the popover is dismissed, so that a dismissal callback finds the sheet answered
    // and does not report again.
    m_answered = true;
    // The empty type stands for a cancellation without a choice. The handler runs before the sheet
    // starts to close.
    finish(m_outcome, QString(), false);
    if (m_popover)
        m_popover->dismissPopoverAnimated(true);
    else if (presentingViewController())
        dismissViewController(true);
    return true;
}

void ActivityViewController::popoverControllerDidDismissPopover(PopoverController*)
{
    // Reports a cancellation just when the popover closed without a choice or a Cancel before it.
    if (std::exchange(m_answered, true))
        return;
    finish(m_outcome, QString(), false);
}

void ActivityViewController::choose(Activity* chosen)
{
    if (std::exchange(m_answered, true))
        return;
    // The activity outlives the sheet: it belongs to the screen it works over until it has finished.
    Activity* activity = nullptr;
    // Releasing leaves a null entry behind, and from here on run is responsible for the activity:
    // it deletes it or gives it a parent.
    for (std::unique_ptr<Activity>& owned : m_activities)
        if (owned.get() == chosen)
            activity = owned.release();
    if (!activity)
        return;
    const QString type = activity->activityType();
    ConsoleLog::log(QStringLiteral("Share sheet: %1 chosen").arg(type));
    // Captures copies and not the controller, which may be gone by the time the activity runs or
    // finishes.
    auto run = [activity, items = m_items, host = m_host, outcome = m_outcome, type] {
        // Without a host there is nothing to work over, so the choice is reported as not
        // completed.
        if (!host) {
            delete activity;
            finish(outcome, type, false);
            return;
        }
        // If the host is destroyed first, it takes the activity with it; alive then turns null and
        // the callback leaves the activity alone.
        activity->setParent(host);
        QPointer<Activity> alive = activity;
        activity->perform(items, host, [alive, outcome, type](bool completed) {
            finish(outcome, type, completed);
            // Deferred because the activity may be calling this from its own code.
            if (alive)
                alive->deleteLater();
        });
    };
    // A popover is told to close and the activity starts right after; the sheet hands run to its
    // dismissal, so that the host is free to present again. A controller that is not presented
    // runs the activity directly.
    if (m_popover) {
        m_popover->dismissPopoverAnimated(true);
        run();
    } else if (presentingViewController()) {
        dismissViewController(true, run);
    } else {
        run();
    }
}

void ActivityViewController::finish(const std::shared_ptr<Outcome>& outcome, const QString& type, bool completed)
{
    // Marked done before anything is reported, so a handler that leads back here cannot cause a
    // second report.
    if (!outcome || std::exchange(outcome->done, true))
        return;
    // Nothing is logged unless a prefix was set. A completed mail with the prefix "share." logs
    // done as "share.Mail", one broken off logs it under canceled, and closing without a choice
    // logs the event with no parameters.
    if (outcome->analyticsPrefix) {
        QVariantMap parameters;
        if (!type.isEmpty())
            parameters.insert(completed ? QStringLiteral("done") : QStringLiteral("canceled"),
                              analyticsValue(type, *outcome->analyticsPrefix));
        Analytics::logEvent(QStringLiteral("Sharing:"), parameters);
    }
    // The handler receives the full activity type, not the shortened value used for analytics.
    if (outcome->handler)
        outcome->handler(type, completed);
}

} // namespace platform
