#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform {
class Button;
class CoverFlowView;
class ImagePagerView;
class Label;
class PopTipView;
} // namespace platform

// The lower half of the exercise editor under its Muscle segment: the ten body regions as pages
// (phone) or covers (tablet), the muscle names of the region shown, and once a name is tapped the
// muscle with "primary muscle" and "secondary muscle". Setting one hands the muscle's stored name
// to the editor; the selector keeps its state, so the same muscle can be set as both. Three tips
// guide through the steps while "ShowTipps" is on. Its views lie in the editor's view.
class MuscleSelector : public QObject
{
    Q_OBJECT
public:
    enum class State { Overview, RegionNames, MuscleChosen };
    // Which muscle was set (0 primary, 1 secondary) and its stored name.
    using MuscleSet = std::function<void(int which, const QString& muscle)>;

    MuscleSelector(QWidget* view, bool tablet, MuscleSet onSet);
    ~MuscleSelector() override;

    // The room it lays its views out in, in the editor's view.
    void setFrame(const QRect& frame);
    // The Muscle segment shows the selector; the others hide it.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    // The user's steps.
    void regionChanged(int region);         // a swipe came to rest on another region
    void muscleNameTouched(int button);     // 0 to 2
    void setPrimaryMuscle();
    void setSecondaryMuscle();
    void backToNames();                     // phone: a tap on the picture; tablet: a double tap

    // The tips: each appearance starts with tip 1; the Description segment takes them away.
    void startTips();
    void dismissTips();
    QString visibleTip() const;

    State state() const { return m_state; }
    int region() const { return m_region; }
    QStringList shownMuscleTitles() const;
    QString selectedMuscleTitle() const;
    bool setButtonsShown() const;
    platform::ImagePagerView* imagePager() const { return m_pager; }
    platform::CoverFlowView* coverflow() const { return m_coverflow; }
    platform::Button* muscleButton(int index) const { return m_nameButtons.value(index); }
    platform::Button* primaryButton() const { return m_primary; }
    platform::Button* secondaryButton() const { return m_secondary; }
    platform::Label* selectedMuscleLabel() const { return m_label; }

private:
    void showRegionNames();
    void applyVisibility();
    void setMuscle(int which);
    void showTipp(int tip, qint64 delayMSecs);
    void presentTipp(int tip);
    QWidget* tipTarget(int tip) const;

    QWidget* m_view;
    bool m_tablet;
    MuscleSet m_onSet;
    platform::ImagePagerView* m_pager = nullptr;
    platform::CoverFlowView* m_coverflow = nullptr;
    QList<platform::Button*> m_nameButtons;
    platform::Label* m_label = nullptr;
    platform::Button* m_primary = nullptr;
    platform::Button* m_secondary = nullptr;
    QPointer<platform::PopTipView> m_tips[3];
    State m_state = State::Overview;
    int m_region = 0;
    bool m_shown = false;
};
