#pragma once

#include "core/widgets/PKHPickerContainerView.h"
#include "logging/CircularTimer.h"

#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {
class Button;
class ViewController;
} // namespace platform

// The rest timer of one set-logging screen: the timer button, the rest-length picker and this
// screen's countdown ring. The rest itself is RestCountdown's and outlives the screen; every
// set-logging screen draws its own ring of it on its timer button, in place of the timer icon, and
// shows the icon again when the rest is over or stopped ("HideTimerImage", "ShowTimerImage").
class RestTimerController : public QObject,
                            public platform::PickerViewDataSource,
                            public platform::PickerViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRows = 20; // row r: (r + 1) × 15 seconds

    // `resignFields` makes the screen's fields give up the keyboard before the picker opens.
    RestTimerController(platform::Button* timerButton, platform::ViewController* screen,
                        std::function<void()> resignFields, QObject* owner = nullptr);
    ~RestTimerController() override;

    bool isRunning() const;
    // The timer button: stops a running rest, else opens the rest-length picker.
    void setTimerSeconds();
    // A rest of "TimerSeconds"; stops the rest instead while one runs (a tap on the ring).
    void startTimer();
    // After a stored Add: "TimerAutostart" on and no rest running.
    void startIfAutostart();
    // The picker's Start and Cancel.
    void timerDoneButtonPressed();
    void timerCancelButtonPressed();

    // The screen comes into view: its ring and icon follow the rest under way.
    void syncWithRest();

    // What is shown (tests and assistive tools).
    CircularTimer* ring() const { return m_ring; }
    bool isIconShown() const { return m_iconShown; }
    PKHPickerContainerView* pickerContainer() const { return m_picker; }
    static QString rowText(int row);

    // The picker's data source and delegate.
    int numberOfComponentsInPickerView(platform::PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(platform::PickerView*, int) override { return kRows; }
    QString pickerViewTitleForRowForComponent(platform::PickerView*, int row, int component) override;
    QWidget* pickerViewViewForRowForComponentReusingView(platform::PickerView*, int row, int component,
                                                         QWidget* reusing) override;
    void pickerViewDidSelectRowInComponent(platform::PickerView*, int row, int component) override;

private:
    void createTimer();
    void showIcon(bool shown);
    void closePicker();

    QPointer<platform::Button> m_button;
    QPointer<platform::ViewController> m_screen;
    std::function<void()> m_resignFields;
    QPointer<CircularTimer> m_ring;
    QPointer<PKHPickerContainerView> m_picker;
    bool m_iconShown = false; // the constructor shows it
};
