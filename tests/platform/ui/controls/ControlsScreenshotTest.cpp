/*
 * Puts real controls over a sample log form and grabs five images for each of two device profiles.
 * Each stage adds its controls to the view, takes the screenshot and, except for the last one,
 * takes the controls away again, so the order of the stages decides what a picture contains. The
 * checks cover only that an image can be loaded and has the window's size; its pixels are not
 * compared.
 */
#include "ControlsTest.h"

#include "SampleControlsScreen.h"

#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/gestures/DropDownMenu.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QImage>

using namespace platform;

using namespace sample;

class ControlsScreenshotTest : public ControlsTest
{
protected:
    // Starts the application anew for the profile before adding pictures and the root. m_screen is
    // not updated here, so a case must use the returned screen's view and not screenView() or
    // place().
    SampleLogScreen* showSample(const char* profile)
    {
        startApplication(profile);
        addPictures(samplePictures());
        auto* screen = new SampleLogScreen;
        showRoot(new NavigationController(screen));
        return screen;
    }

    // Dividing by the image's pixel ratio gives a size in the units of screenSize(). The ASSERT
    // leaves only this helper, so a picture that can't be loaded fails the case but the remaining
    // stages still run.
    void expectSize(const QString& path)
    {
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size() / image.devicePixelRatio(), window().screenSize());
    }
};

TEST_F(ControlsScreenshotTest, TheControlsOnAPhoneAndATablet)
{
    // Declared outside the loop because the wheel of each pass is given its address as data source
    // and delegate.
    RestRows rows;
    for (const char* profile : {"phone-4.7", "tablet"}) {
        const QString device = QString::fromLatin1(profile);
        SampleLogScreen* screen = showSample(profile);
        QWidget* view = screen->view();

        // The decimal pad for the weight, a typed weight, and the tip at the add button.
        screen->weight->enterText("82.5");
        auto* tip = new PopTipView("Tap the + to add a new log.", view);
        tip->presentPointingAtView(screen->add, view, false);
        expectSize(screenshot("controls-form-" + device));
        tip->dismissAnimated(false);
        window().endEditing();

        // The rest-timer wheel and the log-day calendar, slid up from the bottom.
        const int w = view->width();
        auto* wheel = new PickerView(view);
        wheel->setAutoFillBackground(true);
        // The wheel starts two picker heights above the bottom edge, which leaves one such height
        // below it for the calendar.
        wheel->setGeometry(0, view->height() - 2 * PickerView::defaultHeight, w, PickerView::defaultHeight);
        wheel->setDataSource(&rows);
        wheel->setDelegate(&rows);
        wheel->selectRow(3, 0, false);
        wheel->show();
        auto* day = new DatePicker(view);
        day->setAutoFillBackground(true);
        day->setDatePickerMode(DatePickerMode::Date);
        day->setTimeZone(QTimeZone::utc());
        day->setGeometry(0, view->height() - DatePicker::defaultHeight, w, DatePicker::defaultHeight);
        day->show();
        expectSize(screenshot("controls-pickers-" + device));
        // Both are children of the view and would show in the later pictures if they stayed.
        delete wheel;
        delete day;

        GestureHint::present({GestureHintKind::SwipeLeft}, "kGestureSwipeLeft");
        expectSize(screenshot("controls-gesture-hint-" + device));
        GestureHint::tapVisible();

        DropDownMenu menu;
        // The items get empty actions, as the menu is only drawn here and nothing is chosen from
        // it.
        menu.addItem("Edit", "704-compose_orange", {});
        menu.addItem("Add log", "830-pencil_orange", {});
        menu.addItem("Add to workout", "809-clipboard_orange", {});
        menu.addItem("Graph", "858-line-chart_orange", {});
        menu.presentFromViewController(screen, false);
        expectSize(screenshot("controls-menu-" + device));
        menu.dismiss(false);

        auto* actionTip = new PopTipView("Tap here to add log, edit exercise and more.", view);
        actionTip->presentPointingAtBarButtonItem(screen->action, false);
        auto* time = new DatePicker(view);
        time->setAutoFillBackground(true);
        time->setDatePickerMode(DatePickerMode::DateAndTime);
        time->setGeometry(0, view->height() - DatePicker::defaultHeight, w, DatePicker::defaultHeight);
        time->show();
        expectSize(screenshot("controls-time-tip-" + device));
    }
}
