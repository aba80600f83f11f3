/*
 * Walks the user from a body region to one of its muscles and reports it as primary or secondary.
 * A region change shows the names, a tap on a name shows the muscle with its two set buttons, and
 * setMuscle calls m_onSet with the label's text. m_state and m_region hold the step;
 * applyVisibility derives from them and m_shown which views are seen, so it has to run after a
 * change of these. Tips run beside this on the scheduler: showTipp starts the delay and
 * presentTipp decides at its end whether to show.
 */
#include "catalogue/MuscleSelector.h"

#include "catalogue/MuscleRegionTable.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/IOS7BorderedRevertColorButton.h"
#include "core/widgets/SharedStatusBarMessage.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/CoverFlowView.h"
#include "platform/ui/controls/ImagePagerView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/gestures/PopTipView.h"

#include <QWidget>

#include <algorithm>

using platform::uiText;

namespace {

constexpr int kButtonHeight = 37;
constexpr int kButtonGap = 8;
constexpr int kButtonInset = 20;
// Milliseconds: the short wait follows the start or a tap, the long one a change of region.
constexpr qint64 kFirstTipDelay = 600;
constexpr qint64 kRegionTipDelay = 2000;

// Read anew at each step, so a changed setting counts from the next step on.
bool showTipps() { return platform::UserDefaults::standard().boolForKey(QStringLiteral("ShowTipps")); }

void logEvent(const char* action)
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Exercise Edit -> %1").arg(QLatin1String(action)));
}

platform::Button* makeButton(QWidget* view, const QString& title)
{
    auto* button = new platform::Button(platform::ButtonType::Custom, view);
    button->setTitle(title);
    button->setTitleColor(AppLook::accentColor());
    button->setTitleFont(AppLook::helveticaNeue(17));
    platform::LayerStyle layer;
    layer.backgroundColor = AppLook::cellBackground();
    button->setLayerStyle(layer);
    IOS7BorderedRevertColorButton(*button);
    button->hide();
    return button;
}

} // namespace

MuscleSelector::MuscleSelector(QWidget* view, bool tablet, MuscleSet onSet)
    : QObject(view)
    , m_view(view)
    , m_tablet(tablet)
    , m_onSet(std::move(onSet))
{
    const QString regionsName = uiText("BodyRegions", "Body regions");
    // Only one of the two picture views is created; the other pointer stays null, which setFrame
    // and applyVisibility allow for.
    if (tablet) {
        m_coverflow = new platform::CoverFlowView(view);
        m_coverflow->setCoverImageNames(MuscleRegionTable::pictureNames());
        m_coverflow->setCoverSpacing(120);
        m_coverflow->setCornerRadius(4);
        m_coverflow->setCoverGradient(QColor::fromRgbF(0.8, 0.8, 0.8, 0.6), QColor(Qt::lightGray));
        m_coverflow->setAccessibleName(regionsName);
        connect(m_coverflow, &platform::CoverFlowView::coverAtIndexWasBroughtToFront, this,
                &MuscleSelector::regionChanged);
        // Besides going back, a double tap brings the name tip again after 600 ms; the pager's tap
        // below only goes back.
        connect(m_coverflow, &platform::CoverFlowView::coverAtIndexWasDoubleTapped, this, [this] {
            backToNames();
            if (showTipps())
                showTipp(1, kFirstTipDelay);
        });
        m_coverflow->hide();
    } else {
        m_pager = new platform::ImagePagerView(view);
        m_pager->setHidesPageControl(true);
        m_pager->setImageContentMode(platform::ContentMode::ScaleAspectFit);
        m_pager->setImageNames(MuscleRegionTable::pictureNames());
        m_pager->setAccessibleName(regionsName);
        connect(m_pager, &platform::ImagePagerView::didScrollToIndex, this, &MuscleSelector::regionChanged);
        connect(m_pager, &platform::ImagePagerView::didSelectImageAtIndex, this, &MuscleSelector::backToNames);
        m_pager->hide();
    }
    // Three buttons, as many as the longest region lists. The lambda holds its own copy of i, so
    // each button reports its index.
    for (int i = 0; i < 3; ++i) {
        platform::Button* button = makeButton(view, QString());
        connect(button, &platform::Button::clicked, this, [this, i] { muscleNameTouched(i); });
        m_nameButtons << button;
    }
    m_label = new platform::Label(view);
    m_label->setTextColor(AppLook::accentColor());
    m_label->setFont(AppLook::helveticaNeue(19));
    m_label->setTextAlignment(Qt::AlignCenter);
    m_label->hide();
    m_primary = makeButton(view, uiText("PMbutton", "primary muscle"));
    m_secondary = makeButton(view, uiText("SMbutton", "secondary muscle"));
    connect(m_primary, &platform::Button::clicked, this, &MuscleSelector::setPrimaryMuscle);
    connect(m_secondary, &platform::Button::clicked, this, &MuscleSelector::setSecondaryMuscle);
}

// The waiting callbacks hold this, so they are dropped before the object goes.
MuscleSelector::~MuscleSelector() { platform::Scheduler::main().cancelAll(this); }

void MuscleSelector::setFrame(const QRect& frame)
{
    // The pictures above, the three rows of buttons below them.
    const int rows = 3 * kButtonHeight + 2 * kButtonGap;
    // The rows take 3 * 37 + 2 * 8 = 127, so a frame 400 high leaves 400 - 127 - 8 = 265 for the
    // pictures; they do not shrink below 80.
    const int pictureHeight = std::max(80, frame.height() - rows - kButtonGap);
    QWidget* pictures = m_tablet ? static_cast<QWidget*>(m_coverflow) : static_cast<QWidget*>(m_pager);
    pictures->setGeometry(frame.x(), frame.y(), frame.width(), pictureHeight);
    if (m_coverflow) {
        const int side = std::min(frame.width() * 3 / 5, pictureHeight - 10);
        m_coverflow->setCoverSize(QSize(side, side));
    }
    const int x = frame.x() + kButtonInset;
    const int width = frame.width() - 2 * kButtonInset;
    int y = frame.y() + pictureHeight + kButtonGap;
    for (platform::Button* button : std::as_const(m_nameButtons)) {
        button->setGeometry(x, y, width, kButtonHeight);
        y += kButtonHeight + kButtonGap;
    }
    // The label and the set buttons lie on the same three rows as the names; applyVisibility shows
    // one group at a time, so they do not cover each other.
    const int top = frame.y() + pictureHeight + kButtonGap;
    m_label->setGeometry(x, top, width, kButtonHeight);
    m_primary->setGeometry(x, top + kButtonHeight + kButtonGap, width, kButtonHeight);
    m_secondary->setGeometry(x, top + 2 * (kButtonHeight + kButtonGap), width, kButtonHeight);
}

void MuscleSelector::setShown(bool shown)
{
    // Set first, because showRegionNames reaches applyVisibility, which reads it. Showing again
    // also drops a chosen muscle and goes back to the names.
    m_shown = shown;
    // Back to the Muscle segment: a region shows its names, as after scrolling to it.
    if (shown && m_region != MuscleRegionTable::kOverview)
        showRegionNames();
    // Needed for hiding and for the overview, where showRegionNames does not run.
    applyVisibility();
}

void MuscleSelector::applyVisibility()
{
    if (m_pager)
        m_pager->setVisible(m_shown);
    if (m_coverflow)
        m_coverflow->setVisible(m_shown);
    const QStringList titles = MuscleRegionTable::muscleTitles(m_region);
    for (int i = 0; i < m_nameButtons.size(); ++i)
        m_nameButtons[i]->setVisible(m_shown && m_state == State::RegionNames && i < titles.size());
    const bool chosen = m_shown && m_state == State::MuscleChosen;
    m_label->setVisible(chosen);
    m_primary->setVisible(chosen);
    m_secondary->setVisible(chosen);
}

void MuscleSelector::regionChanged(int region)
{
    if (region < 0 || region >= MuscleRegionTable::kCount)
        return;
    logEvent("Coverflow selected");
    m_region = region;
    if (region == MuscleRegionTable::kOverview) {
        m_state = State::Overview;
        applyVisibility();
        // The overview lists no names, so the guide starts over: the name tip goes and the swipe
        // tip comes after 2000 ms.
        if (showTipps()) {
            if (m_tips[1])
                m_tips[1]->dismissAnimated(true);
            showTipp(0, kRegionTipDelay);
        }
        return;
    }
    if (showTipps()) {
        if (m_tips[0])
            m_tips[0]->dismissAnimated(true);
        showTipp(1, kRegionTipDelay);
    }
    showRegionNames();
}

void MuscleSelector::showRegionNames()
{
    const QStringList titles = MuscleRegionTable::muscleTitles(m_region);
    for (int i = 0; i < m_nameButtons.size(); ++i) {
        // value() gives an empty title past the list's end, so a spare button keeps no name of the
        // region before.
        m_nameButtons[i]->setTitle(titles.value(i));
        m_nameButtons[i]->setAccessibilityLabel(MuscleRegionTable::storedName(titles.value(i)));
    }
    m_state = State::RegionNames;
    applyVisibility();
}

void MuscleSelector::muscleNameTouched(int button)
{
    const QStringList titles = MuscleRegionTable::muscleTitles(m_region);
    // Only a name on show can be chosen: with the chest, button 2 has no title and is ignored.
    if (m_state != State::RegionNames || button < 0 || button >= titles.size())
        return;
    // The label also stores the choice: setMuscle hands on its text.
    m_label->setText(MuscleRegionTable::storedName(titles[button]));
    m_state = State::MuscleChosen;
    applyVisibility();
    if (showTipps())
        showTipp(2, kFirstTipDelay);
    logEvent("Coverflow -> Muscle slected");
}

void MuscleSelector::setMuscle(int which)
{
    if (m_state != State::MuscleChosen)
        return;
    if (m_tips[2])
        m_tips[2]->dismissAnimated(true);
    SharedStatusBarMessage::show(which == 0 ? uiText("PMset", "You've just set the primary muscle")
                                            : uiText("SMset", "You've just set the secondary muscle"));
    // An empty std::function throws when called, so a selector without a callback skips this.
    if (m_onSet)
        m_onSet(which, m_label->text());
    logEvent(which == 0 ? "Coverflow -> Set Primary Muscle" : "Coverflow -> Set Secondary Muscle");
}

void MuscleSelector::setPrimaryMuscle() { setMuscle(0); }

void MuscleSelector::setSecondaryMuscle() { setMuscle(1); }

void MuscleSelector::backToNames()
{
    // A tap on the picture counts only when a muscle is chosen; in the overview there are no names
    // to go back to.
    if (m_state != State::MuscleChosen)
        return;
    showRegionNames();
}

QStringList MuscleSelector::shownMuscleTitles() const
{
    QStringList titles;
    // isVisibleTo asks whether the button would be seen if the view were, so the answer holds even
    // while the editor is off screen.
    for (platform::Button* button : m_nameButtons)
        if (button->isVisibleTo(m_view))
            titles << button->title();
    return titles;
}

QString MuscleSelector::selectedMuscleTitle() const { return m_label->isVisibleTo(m_view) ? m_label->text() : QString(); }

bool MuscleSelector::setButtonsShown() const
{
    return m_primary->isVisibleTo(m_view) && m_secondary->isVisibleTo(m_view);
}

// --- Tips ----------------------------------------------------------------------------------------

void MuscleSelector::startTips()
{
    if (!showTipps())
        return;
    // Clears what is shown or still waiting, so the guide starts with a single tip.
    dismissTips();
    showTipp(0, kFirstTipDelay);
}

void MuscleSelector::dismissTips()
{
    // Waiting tips go first, or one could appear after the rest were dismissed.
    platform::Scheduler::main().cancelAll(this);
    for (QPointer<platform::PopTipView>& tip : m_tips)
        if (tip)
            tip->dismissAnimated(true);
}

QString MuscleSelector::visibleTip() const
{
    for (const QPointer<platform::PopTipView>& tip : m_tips)
        if (tip && tip->isShown())
            return tip->message();
    return {};
}

// Each tip points at what its step asks for: the pictures to swipe, the region's last name, the
// primary button.
QWidget* MuscleSelector::tipTarget(int tip) const
{
    if (tip == 0)
        return m_tablet ? static_cast<QWidget*>(m_coverflow) : static_cast<QWidget*>(m_pager);
    // Three titles give index 2. Without titles the size less one is -1, and max lifts it to 0;
    // the signed type makes that work.
    if (tip == 1)
        return m_nameButtons[std::max<qsizetype>(0, MuscleRegionTable::muscleTitles(m_region).size() - 1)];
    return m_primary;
}

void MuscleSelector::showTipp(int tip, qint64 delayMSecs)
{
    platform::Scheduler::main().after(delayMSecs, this, [this, tip] { presentTipp(tip); });
}

void MuscleSelector::presentTipp(int tip)
{
    // Tested when the delay ends, as the segment may have changed or the editor gone off screen
    // meanwhile.
    if (!m_shown || !m_view->isVisible())
        return;
    for (int i = 0; i < 3; ++i)
        if (m_tips[i])
            m_tips[i]->dismissAnimated(true);
    const QString texts[3] = {uiText("SwipeTippMuscle", "Swipe here to select the muscle."),
                              uiText("TippSelectMuscle", "Tap the muscle name to select."),
                              uiText("TippDoubleTap", "Tap here to set the muscle. Double tap the image to go back.")};
    auto* view = new platform::PopTipView(texts[tip], m_view);
    // A tip that could not be presented is deleted here and does not reach m_tips.
    if (!view->presentPointingAtView(tipTarget(tip), m_view, true)) {
        delete view;
        return;
    }
    m_tips[tip] = view;
}
