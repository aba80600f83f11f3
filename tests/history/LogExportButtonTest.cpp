/*
 * Exports the log with the calendar's own Export button, on phone and tablet, and checks the mail
 * sheet that results. tapExport looks for the progress overlay right after the tap, then lets the
 * background work finish and returns the presented sheet, or null if there is none.
 */
#include "history/LogExportFile.h"
#include "LogsTest.h"

#include "platform/foundation/PlatformSettings.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/MailOutbox.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QFile>

class LogExportButtonTest : public LogsTest
{
protected:
    void SetUp() override
    {
        LogsTest::SetUp();
        // The mail has to appear as a compose sheet inside the window, because that is where
        // tapExport looks for it.
        platform::PlatformSettings::setValueForTesting("mail/desktopClient", false);
    }

    // The Export button of the bar, the background work to the end: the sheet it opened, or none.
    platform::MailComposeViewController* tapExport(LogCalendarViewController* calendar)
    {
        EXPECT_TRUE(calendar->navigationController()->tapBarButton("Export"));
        // This has to come before settle, since the overlay is gone once the export has finished.
        EXPECT_NE(platform::ProgressOverlay::overlayFor(calendar->view()), nullptr) << "the overlay covers the calendar";
        settle();
        flush();
        return dynamic_cast<platform::MailComposeViewController*>(window().presentedControllers().value(0));
    }
};

TEST_F(LogExportButtonTest, ExportMailsTheLogFromTheCalendarOnPhoneAndTablet)
{
    logSet("Bench Press", "Push", "2026-03-02 17:30:00 +0000", "80", "10", "Chest", {}, {}, " 1", "felt \"easy\", slow");
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        LogCalendarViewController* calendar = std::string(device) == "phone" ? showPhoneLogs() : showTabletLogs();
        platform::MailComposeViewController* sheet = tapExport(calendar);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(platform::ProgressOverlay::overlayFor(calendar->view()), nullptr);
        // The date is written bare and the other fields in quotes. A quote inside a field is
        // doubled, and its comma stays as it is.
        EXPECT_EQ(sheet->message().attachments.value(0).data,
                  "Date,Exercise Name,Set,Weight/Distance,Reps/Time,Notes\n"
                  "3/2/26,\"Bench Press\",\" 1\",\"80\",\"10\",\"felt \"\"easy\"\", slow\"\n");
        screenshot(std::string(device) == "phone" ? "log-export-from-calendar-phone-4.7" : "log-export-from-calendar-tablet");
        sheet->tapCancel();
        settle();
        flush();
        EXPECT_TRUE(window().presentedControllers().isEmpty());
        // Closing the sheet removes the exported file, so the tablet pass starts without one left
        // by the phone pass.
        EXPECT_FALSE(QFile::exists(LogExportFile::defaultPath()));
        EXPECT_TRUE(calendar->isOnScreen()) << "the calendar stays where it was";
    }
    EXPECT_TRUE(platform::MailOutbox::outboxMessages().isEmpty());
}
