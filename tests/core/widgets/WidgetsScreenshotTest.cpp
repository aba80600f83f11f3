/*
 * Runs the sample screen and both picker sheets on a phone and a tablet profile and takes a named
 * image of each state. It checks that an image exists and has the screen's size, not what is drawn
 * in it. The clock and the time zone are set before the first screen, because the day picker opens
 * at the current time.
 */
#include "WidgetsTest.h"

#include "SamplePickers.h"
#include "SampleWidgetsScreen.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/ui/containers/NavigationController.h"

#include <QTimeZone>

using namespace platform;

class WidgetsScreenshotTest : public WidgetsTest
{
protected:
    sample::SampleWidgetsScreen* show(const char* profile, sample::SampleWidgetsScreen::Part part)
    {
        startApplication(profile);
        auto* screen = new sample::SampleWidgetsScreen(part);
        m_navigation = showRoot(new NavigationController(screen));
        flush();
        return screen;
    }

    void expectScreenshot(const QString& name)
    {
        const QImage image(screenshot(name));
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        // The image counts device pixels and the window points: 750 x 1334 at a ratio of 2 is 375
        // x 667.
        EXPECT_EQ(image.size() / image.devicePixelRatio(), window().screenSize());
    }

    NavigationController* m_navigation = nullptr;
};

TEST_F(WidgetsScreenshotTest, TheWidgetsAndThePickerSheetOnAPhoneAndATablet)
{
    CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    // This is 18:20 in Berlin, on the same day as the date button's fixed title.
    clock().setNow(QDateTime(QDate(2026, 5, 14), QTime(16, 20), QTimeZone::utc()));
    using Part = sample::SampleWidgetsScreen::Part;
    for (const char* profile : {"phone-4.7", "tablet"}) {
        const QString device = QString::fromLatin1(profile);
        const bool phone = device.startsWith("phone");
        sample::SampleWidgetsScreen* screen = show(profile, phone ? Part::SetLogging : Part::All);
        screen->dateButton->setDown(true); // the pressed look
        expectScreenshot("widgets-" + device);
        screen->dateButton->setDown(false);
        if (phone) {
            show(profile, Part::Lists);
            expectScreenshot("widgets-lists-" + device);
            // The lists replaced the screen and m_navigation, so both are made anew before the
            // host is chosen.
            screen = show(profile, Part::SetLogging);
        }

        // A phone covers its whole screen below the status bar (as the tab bar controller's view);
        // a tablet its own screen.
        QWidget* host = phone ? m_navigation->view() : screen->view();
        sample::DayPicker day;
        day.open(host);
        expectScreenshot("widgets-day-picker-" + device);
        day.sheet->toolbar()->tapButton("Cancel");
        // Lets the hiding sheet settle before the next one opens on the same host.
        flush();

        sample::RestPicker rest;
        rest.open(host);
        expectScreenshot("widgets-rest-picker-" + device);
        rest.sheet->toolbar()->tapButton("Cancel");
        flush();
    }
}
