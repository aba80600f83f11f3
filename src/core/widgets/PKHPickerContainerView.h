#pragma once

#include "platform/ui/app/Animation.h"
#include "platform/ui/containers/BarButtonItem.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

namespace platform {
class DatePicker;
class PickerView;
class Toolbar;
} // namespace platform

// The sheet for picking a day or a row of a list: 260 points high and as wide as its host, a
// 44-point toolbar over a 216-point date picker (date mode, in GMT, so a LocalWallClockDate shows
// and comes back as its own wall-clock day) or list picker. It slides up from just below the
// host's bottom edge and dims the rest of the host, whose touches the dimming takes: the sheet
// closes only through the caller's toolbar buttons.
//
// How callers use it: make it with the host (a phone screen passes its tab bar controller's view,
// so the sheet covers the tab bar as well; it becomes a hidden child of the host); set up the
// picker and setBackgroundColor(Qt::white); setToolbarItems with Cancel, a flexible space and the
// confirming item; showPickerContainerView(). On either button read the value if needed, then
// hidePickerContainerView(): the sheet slides away and deletes itself, so keep it in a QPointer.
// Each use makes a new one. The frames are worked out once, at creation.
class PKHPickerContainerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 260;
    static constexpr int kToolbarHeight = 44;
    static constexpr int kPickerHeight = 216;
    static constexpr int kSlideMSecs = 300;
    static constexpr int kFadeMSecs = 100;
    static constexpr qreal kDimAlpha = 0.3;

    PKHPickerContainerView(QWidget* parentView, bool isDatePicker);
    ~PKHPickerContainerView() override;

    platform::Toolbar* toolbar() const { return m_toolbar; }
    // The date picker in date mode, else none; the list picker in list mode, else none.
    platform::DatePicker* datePicker() const { return m_datePicker; }
    platform::PickerView* pickerView() const { return m_pickerView; }
    // The dimming over the host while the sheet is shown, else none.
    QWidget* dimView() const { return m_dimView; }
    qreal dimViewAlpha() const;
    QWidget* parentView() const { return m_parentView; }
    // Hidden: just below the host's bottom edge; shown: flush with it.
    QRect OffScreen() const { return m_offScreen; }
    QRect OnScreen() const { return m_onScreen; }

    // Kept for the callers; the sheet itself never uses them.
    platform::BarButtonItem* doneButton() const { return m_doneButton; }
    void setDoneButton(platform::BarButtonItem* item) { m_doneButton = item; }
    platform::BarButtonItem* cancelButton() const { return m_cancelButton; }
    void setCancelButton(platform::BarButtonItem* item) { m_cancelButton = item; }

    void setBackgroundColor(const QColor& color);
    // Replaces the toolbar's items (items without an owner are adopted by the toolbar).
    void setToolbarItems(const QList<platform::BarButtonItem*>& items);

    // Slides up in 0.3 s while the dimming fades in to 0.3 in 0.1 s. Showing it again while shown
    // keeps the one dimming.
    void showPickerContainerView();
    // Takes the dimming away at once and slides down in 0.3 s; then the sheet deletes itself.
    void hidePickerContainerView();

private:
    void slideTo(const QRect& frame, std::function<void()> done = {});

    QPointer<QWidget> m_parentView;
    QRect m_offScreen;
    QRect m_onScreen;
    platform::Toolbar* m_toolbar = nullptr;
    platform::DatePicker* m_datePicker = nullptr;
    platform::PickerView* m_pickerView = nullptr;
    QPointer<QWidget> m_dimView;
    QPointer<platform::BarButtonItem> m_doneButton;
    QPointer<platform::BarButtonItem> m_cancelButton;
    platform::Animation m_slide;
    platform::Animation m_fade;
    bool m_hiding = false;
};
