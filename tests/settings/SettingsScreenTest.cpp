/*
 * Checks the settings screen from the outside: the texts and sizes of its rows, headers and
 * footer, what its switches store, and what a tap on its rows opens. A test usually puts values
 * into the platform settings or the defaults, shows the screen, taps, and then compares the stored
 * defaults, the visible alert or sheet, and the recorded addresses and events. Addresses are
 * recorded, so the tests compare lists of them. Where a change passes through an alert or a sheet,
 * flush() has to run before the result is looked at.
 */
#include "settings/SettingsTest.h"
#include "platform/services/MailComposer.h"

#include "settings/SettingsFooterView.h"
#include "settings/SettingsLanguageViewController.h"
#include "settings/SettingsUnitsViewController.h"

#include "core/widgets/AppLook.h"

#include "platform/foundation/Analytics.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/ActivityViewController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableViewCell.h"

using platform::IndexPath;
using platform::TableViewCellAccessoryType;

namespace {

constexpr auto kDisclosure = TableViewCellAccessoryType::DisclosureIndicator;
constexpr auto kNone = TableViewCellAccessoryType::None;

// What the table must show for one row; the same list is checked on the phone and on the tablet.
struct Row
{
    int section;
    int row;
    QStringList texts; // the title, then the detail where the row has one
    TableViewCellAccessoryType accessory;
    // Whether the accessory view is a switch; those rows have no accessory type of their own.
    bool hasSwitch;
};

} // namespace

TEST_F(SettingsTest, TheRowsHeadersAndFooterAreThoseOfTheSettingsOnAPhoneAndATablet)
{
    // With an address configured, the first help row has it as its title and "Credits, User
    // manual" as its detail; without one, that text becomes the title.
    platform::PlatformSettings::setValueForTesting("web/baseAddress", "https://maker.example");
    // The texts for fresh defaults: no unit, week start or backup date has been stored.
    const QList<Row> rows {
        {0, 0, {"Units:", "Kg, Km, kcal, Centimeter"}, kDisclosure, false},
        {0, 1, {"Language"}, kDisclosure, false},
        {0, 2, {"Week start: Mon."}, kNone, true},
        {0, 3, {"Automatic timer"}, kNone, true},
        {0, 4, {"Calories"}, kNone, true},
        {1, 0, {"Backup data to iCloud", "Last backup date unknown"}, kNone, false},
        {1, 1, {"Restore data from iCloud"}, kNone, false},
        {2, 0, {"https://maker.example", "Credits, User manual"}, kDisclosure, false},
        {2, 1, {"Contact"}, kDisclosure, false},
        {2, 2, {"Facebook"}, kDisclosure, false},
        {2, 3, {"Twitter"}, kDisclosure, false},
        {3, 0, {"Rate the App"}, kDisclosure, false},
        {3, 1, {"Tell a friend"}, kDisclosure, false},
        {3, 2, {"More Apps"}, kDisclosure, false},
        {3, 3, {"App Version", "0.1"}, kNone, false},
    };
    for (const char* profile : {"phone-4.7", "tablet"}) {
        SCOPED_TRACE(profile);
        SettingsViewController* settings = showSettings(profile);
        platform::TableView* table = settings->tableView();
        EXPECT_EQ(settings->title(), "Settings");
        ASSERT_EQ(table->numberOfSections(), 4);
        // The counts per section add up to the 15 rows listed above, so a row missing from the
        // list would show here.
        EXPECT_EQ(QList<int>({table->numberOfRowsInSection(0), table->numberOfRowsInSection(1),
                              table->numberOfRowsInSection(2), table->numberOfRowsInSection(3)}),
                  QList<int>({5, 2, 4, 4}));
        for (const Row& row : rows) {
            SCOPED_TRACE(row.texts.first().toStdString());
            // IndexPath::forRow() takes the row first, while the list above names the section
            // first.
            const IndexPath path = IndexPath::forRow(row.row, row.section);
            QStringList shown = table->textsOfRow(path);
            // A row without a detail may report an empty text; it is dropped so that the lists can
            // be compared.
            shown.removeAll(QString());
            EXPECT_EQ(shown, row.texts);
            EXPECT_EQ(table->accessoryTypeOfRow(path), row.accessory);
            platform::TableViewCell* cell = table->cellForRowAtIndexPath(path);
            ASSERT_NE(cell, nullptr);
            EXPECT_FALSE(cell->image().isNull()) << "every row has its picture";
            // The cast gives null for a row with no accessory view and for one with another kind
            // of view.
            EXPECT_EQ(qobject_cast<platform::Switch*>(cell->accessoryView()) != nullptr, row.hasSwitch);
            EXPECT_EQ(cell->backgroundColor(), AppLook::cellBackground());
            EXPECT_EQ(table->rectForRowAtIndexPath(path).height(), SettingsViewController::kRowHeight);
        }
        EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(3, 3))->selectionStyle(),
                  platform::TableViewCellSelectionStyle::None);
        platform::Analytics::clearForTesting();
        // Copied before the tap, so only addresses opened by this row would make a difference.
        const QList<QUrl> opened = platform::UrlOpener::openedUrls();
        EXPECT_TRUE(tapRow(settings, 3, 3));
        EXPECT_EQ(window().topViewController(), settings) << "the version row opens nothing";
        EXPECT_EQ(platform::UrlOpener::openedUrls(), opened);
        EXPECT_TRUE(window().presentedControllers().isEmpty());

        // Headers and the footer as wide as the view, 1024 points on a tablet.
        const int width = profile == QLatin1String("tablet") ? 1024 : settings->view()->width();
        // Fixes the phone's width at 375, which the line above took from the view itself.
        EXPECT_EQ(width, profile == QLatin1String("tablet") ? 1024 : 375);
        for (int section = 0; section < 4; ++section) {
            // Scrolls the header into view before asking for it. The offset stops at the last
            // scroll position: with content 1200 high, a viewport of 600 and a header at 900, it
            // is 600.
            table->setContentOffset(QPoint(0, std::min(table->rectForHeaderInSection(section).top(),
                                                       table->contentSize().height() - table->viewport()->height())));
            QWidget* header = table->headerViewForSection(section);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->width(), width);
            auto* label = header->findChild<platform::Label*>();
            ASSERT_NE(label, nullptr);
            // The last section has a header as well, but with an empty text.
            EXPECT_EQ(label->text(), QStringList({"General", "iCloud", "Help", ""})[section]);
            EXPECT_EQ(label->geometry().width(), width);
            EXPECT_EQ(label->geometry().height(), 23);
        }
        // Only the last section has a footer; the others must take up no height.
        for (int section = 0; section < 3; ++section)
            EXPECT_EQ(table->rectForFooterInSection(section).height(), 0);
        // Scrolls to the end for the footer, or stays at 0 when the content is shorter than the
        // viewport.
        table->setContentOffset(QPoint(0, std::max(0, table->contentSize().height() - table->viewport()->height())));
        QWidget* footer = table->footerViewForSection(3);
        ASSERT_NE(footer, nullptr);
        // The text is taken from the table, so the expected heights follow from whatever it is.
        const QString developer = table->footerTitleForSection(3);
        EXPECT_FALSE(developer.isEmpty());
        EXPECT_EQ(footer->width(), width);
        EXPECT_EQ(table->rectForFooterInSection(3).height(), SettingsFooterView::footerHeight(developer, width));
        auto* label = footer->findChild<platform::Label*>();
        ASSERT_NE(label, nullptr);
        // The label keeps 10 points free at the left and right, so it is 355 wide on the phone and
        // 1004 on the tablet, and it is at least 44 high.
        EXPECT_EQ(label->geometry(), QRect(10, 10, width - 20, std::max(44, SettingsFooterView::textHeight(developer, width))));
        screenshot(QStringLiteral("settings-%1").arg(profile));
        // The first picture shows the end of the table, the second its beginning.
        table->setContentOffset(QPoint(0, 0));
        screenshot(QStringLiteral("settings-%1-top").arg(profile));
    }
}

// The label is at least 44 points high and the footer adds 20: a short text gives 44 + 20 = 64, a
// longer one its own height plus 20.
TEST_F(SettingsTest, TheFooterIs64PointsForAShortTextAndTheTextPlus20ForALongOne)
{
    const QString shortText = "Made by us";
    EXPECT_LT(SettingsFooterView::textHeight(shortText, 375), 44);
    EXPECT_EQ(SettingsFooterView::footerHeight(shortText, 375), 64);
    const QString longText = QString("A line naming the developer of the program, then some more words. ").repeated(6);
    const int height = SettingsFooterView::textHeight(longText, 375);
    // The text must reach the minimum height, or the next check would not test the rule for long
    // texts.
    EXPECT_GE(height, 44);
    EXPECT_EQ(SettingsFooterView::footerHeight(longText, 375), height + 20);
    EXPECT_LT(SettingsFooterView::textHeight(longText, 1024), height) << "a wider view wraps fewer lines";
}

TEST_F(SettingsTest, TheBackupRowTellsTheLastBackupInLocalWallClockTime)
{
    // A fixed zone makes the result independent of the machine. Berlin is two hours ahead of UTC
    // in July.
    platform::CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    // 14:05 in Berlin in summer.
    defaults().setObject("icloudBackupDate", QDateTime(QDate(2026, 7, 14), QTime(12, 5), QTimeZone::utc()));
    SettingsViewController* settings = showSettings();
    const QStringList texts = settings->tableView()->textsOfRow(IndexPath::forRow(0, 1));
    // The detail is read by index below, so the test must stop here if there is none.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("Last backup on ")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("2026")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("2:05") || texts[1].contains("14:05")) << texts[1].toStdString();
}

TEST_F(SettingsTest, WithoutAKnownWeightTheCaloriesSwitchOpensTheWeightSheetAndStaysOff)
{
    // One screen serves all the cases, so each has to end with the switch off for the next tap to
    // mean on.
    SettingsViewController* settings = showSettings();
    struct Case
    {
        const char* what;
        // No value means that the key is removed, which is a different case from a stored empty
        // text.
        std::optional<QString> lastWeight;
    };
    // These values all count as no known weight, including a zero written with a decimal comma and
    // a number below zero.
    const Case cases[] = {{"\"0\"", QString("0")},   {"empty", QString()},  {"no number", QString("abc")},
                          {"below 0", QString("-3")}, {"\"0,0\"", QString("0,0")}, {"missing", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lastWeight)
            defaults().setString("lastWeight", *c.lastWeight);
        else
            defaults().removeObject("lastWeight");
        ASSERT_TRUE(settings->caloriesSwitch()->tap());
        flush();
        WeightTrackerAddEntryViewController* weight = sheet();
        ASSERT_NE(weight, nullptr) << "the weight is asked first";
        EXPECT_TRUE(weight->caloriesCheck());
        EXPECT_EQ(weight->databaseRow(), MeasurementColumn::Weight);
        EXPECT_EQ(window().topFormSheet()->sheetFrame().size(), WeightTrackerAddEntryViewController::kSheetSize);
        // The tap has moved the switch, yet it must read off while the sheet is open, since
        // nothing has been saved.
        EXPECT_FALSE(settings->caloriesSwitch()->isOn());
        EXPECT_FALSE(defaults().boolForKey("settingCalories"));
        // One picture is enough, taken in the last case, where the key is missing.
        if (!c.lastWeight)
            screenshot("settings-weight-sheet-phone-4.7");
        weight->cancel();
        flush();
        EXPECT_EQ(sheet(), nullptr);
        EXPECT_FALSE(settings->caloriesSwitch()->isOn()) << "Cancel leaves it off";
        EXPECT_FALSE(defaults().boolForKey("settingCalories"));
    }

    // Saving a weight there switches calorie counting on.
    defaults().setString("lastWeight", "0");
    ASSERT_TRUE(settings->caloriesSwitch()->tap());
    flush();
    WeightTrackerAddEntryViewController* weight = sheet();
    ASSERT_NE(weight, nullptr);
    // Picks a weight before saving, since the stored one is still "0".
    weight->weightPicker()->pickRow(80, 0);
    ASSERT_TRUE(weight->save());
    flush();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(settings->caloriesSwitch()->isOn());
    EXPECT_TRUE(defaults().boolForKey("settingCalories"));

    // Off is stored at once, whatever the weight.
    ASSERT_TRUE(settings->caloriesSwitch()->tap());
    // Checked without a flush, because switching off is stored during the tap itself.
    EXPECT_FALSE(defaults().boolForKey("settingCalories"));
    // With the weight unknown again, a tap to switch on must bring back the sheet.
    defaults().setString("lastWeight", "0");
    ASSERT_TRUE(settings->caloriesSwitch()->tap());
    flush();
    ASSERT_NE(sheet(), nullptr);
    sheet()->cancel();
    flush();
    // The state on without a known weight cannot be reached by tapping, which would open the
    // sheet, so both the stored flag and the switch are set by hand.
    defaults().setBool("settingCalories", true);
    settings->caloriesSwitch()->setOn(true);
    ASSERT_TRUE(settings->caloriesSwitch()->tap());
    EXPECT_FALSE(defaults().boolForKey("settingCalories")) << "off with no weight known";

    // A known weight stores at once, no sheet.
    defaults().setString("lastWeight", "72.5");
    // The switch is off again after the check above, so this tap switches it on.
    ASSERT_TRUE(settings->caloriesSwitch()->tap());
    flush();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(settings->caloriesSwitch()->isOn());
    EXPECT_TRUE(defaults().boolForKey("settingCalories"));
}

// No weight is stored here, so the tap opens the sheet; its size is the same as on the phone.
TEST_F(SettingsTest, TheWeightSheetOnATabletIsTheFormSheetOverTheSettings)
{
    SettingsViewController* settings = showSettings("tablet");
    ASSERT_TRUE(settings->caloriesSwitch()->tap());
    flush();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(window().topFormSheet()->sheetFrame().size(), WeightTrackerAddEntryViewController::kSheetSize);
    screenshot("settings-weight-sheet-tablet");
    sheet()->cancel();
    flush();

    // No address configured: the home-page row reads as what it opens.
    const QStringList home = settings->tableView()->textsOfRow(IndexPath::forRow(0, 2));
    // The title now holds the text that is the detail when an address is configured.
    EXPECT_EQ(home.value(0), "Credits, User manual");
}

TEST_F(SettingsTest, TheTimerSwitchIsStoredAsItChanges)
{
    // Stored before the screen is shown, so the first check tells whether the switch takes its
    // state from the defaults.
    defaults().setBool("TimerAutostart", true);
    SettingsViewController* settings = showSettings();
    EXPECT_TRUE(settings->timerAutostartSwitch()->isOn());
    // The value is checked right after the tap: unlike the week start, this switch asks no
    // question.
    ASSERT_TRUE(settings->timerAutostartSwitch()->tap());
    EXPECT_FALSE(defaults().boolForKey("TimerAutostart"));
    ASSERT_TRUE(settings->timerAutostartSwitch()->tap());
    EXPECT_TRUE(defaults().boolForKey("TimerAutostart"));
}

// The switch moves at the tap, but the default and the row's text follow only after OK; Cancel
// puts the switch back. The second half goes to Sunday and back again to Monday.
TEST_F(SettingsTest, TheWeekStartIsStoredOnlyWhenConfirmed)
{
    SettingsViewController* settings = showSettings();
    platform::TableView* table = settings->tableView();
    const IndexPath row = IndexPath::forRow(2, 0);

    ASSERT_TRUE(settings->weekStartSwitch()->tap());
    flush();
    EXPECT_EQ(platform::AlertQueue::current()->visibleTitle(), "Attention!");
    EXPECT_EQ(platform::AlertQueue::current()->visibleMessage(),
              "To apply changes, quit the app and remove it from the multitasking bar.");
    screenshot("settings-week-start-alert-phone-4.7");
    ASSERT_TRUE(answerAlert("Cancel"));
    flush();
    EXPECT_FALSE(settings->weekStartSwitch()->isOn()) << "Cancel puts the switch back";
    // Asks for the key itself, because boolForKey() also gives false for a value that was never
    // stored.
    EXPECT_FALSE(defaults().hasObjectForKey("WeekStart"));
    EXPECT_EQ(table->textsOfRow(row).first(), "Week start: Mon.");

    ASSERT_TRUE(settings->weekStartSwitch()->tap());
    flush();
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    EXPECT_TRUE(defaults().boolForKey("WeekStart"));
    EXPECT_TRUE(settings->weekStartSwitch()->isOn());
    EXPECT_EQ(table->textsOfRow(row).first(), "Week start: Sun.");

    ASSERT_TRUE(settings->weekStartSwitch()->tap());
    flush();
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    // Monday chosen again is stored as false; the key stays, unlike after the Cancel above.
    EXPECT_TRUE(defaults().hasObjectForKey("WeekStart"));
    EXPECT_FALSE(defaults().boolForKey("WeekStart"));
    EXPECT_EQ(table->textsOfRow(row).first(), "Week start: Mon.");
}

TEST_F(SettingsTest, TheHelpRowsOpenTheWebPagesAndNeverAnApplicationAddress)
{
    using platform::PlatformSettings;
    // Application and web addresses are both set, so opening the wrong one would show in the list
    // below.
    PlatformSettings::setValueForTesting("web/homePage", "https://maker.example/manual");
    PlatformSettings::setValueForTesting("social/facebookApplication", "fb://profile/123");
    PlatformSettings::setValueForTesting("social/facebookWeb", "https://facebook.example/maker");
    PlatformSettings::setValueForTesting("social/twitterApplication", "twitter://user?screen_name=maker");
    PlatformSettings::setValueForTesting("social/twitterWeb", "https://twitter.example/maker");
    SettingsViewController* settings = showSettings();
    platform::Analytics::clearForTesting();
    // Four taps but three addresses: row 1 is Contact, which opens a mail instead.
    for (int row = 0; row < 4; ++row)
        ASSERT_TRUE(tapRow(settings, 2, row));
    EXPECT_EQ(platform::UrlOpener::openedUrls(),
              (QList<QUrl> {QUrl("https://maker.example/manual"), QUrl("https://facebook.example/maker"),
                            QUrl("https://twitter.example/maker")}));
    // The events come in the order of the taps, one for each row, Contact included.
    EXPECT_EQ(platform::Analytics::recordedEvents(),
              QStringList({"Selected View: Settings -> Manual", "Selected View: Settings -> Contact",
                           "Selected View: Settings -> Facebook", "Selected View: Settings -> Twitter"}));
    // Contact opens the support mail; cancelling it leaves the screen as it was.
    auto* mail = dynamic_cast<platform::MailComposer*>(settings->navigationController()->presentedViewController());
    ASSERT_NE(mail, nullptr);
    // The mail has to be closed before the second half, which expects nothing to be presented.
    mail->cancel();
    flush();

    // Without configured pages nothing is opened; the backup rows ask first, and Cancel does nothing.
    platform::UrlOpener::resetForTesting();
    // Recording is switched on again after the reset, so the following taps are still only
    // recorded.
    platform::UrlOpener::setRecordOnlyForTesting(true);
    // Removes the pages set above, which gives the state without configured addresses.
    PlatformSettings::resetForTesting();
    // Row 1 is left out, since it would open the mail and not a page.
    for (int row : {0, 2, 3})
        ASSERT_TRUE(tapRow(settings, 2, row));
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(tapRow(settings, 1, row));
        // The answer is needed for each row, as both ask before they start a task.
        EXPECT_TRUE(answerAlert("Cancel"));
        flush();
    }
    EXPECT_TRUE(platform::UrlOpener::openedUrls().isEmpty());
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    EXPECT_EQ(window().topViewController(), settings);
}

TEST_F(SettingsTest, TheStoreRowsOpenTheStorePagesOrSaySoForTheOtherApplications)
{
    using platform::PlatformSettings;
    SettingsViewController* settings = showSettings();
    // No store ids: rating shows nothing, the other applications "Uh oh!".
    ASSERT_TRUE(tapRow(settings, 3, 0));
    // The outcome is looked at only after settle() and flush(), so that an alert arriving late
    // would be seen.
    settle();
    flush();
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    // An empty title means that no alert is visible.
    EXPECT_EQ(platform::AlertQueue::current()->visibleTitle(), QString());
    ASSERT_TRUE(tapRow(settings, 3, 2));
    settle();
    flush();
    EXPECT_EQ(platform::AlertQueue::current()->visibleTitle(), "Uh oh!");
    EXPECT_EQ(platform::AlertQueue::current()->visibleMessage(), "There was a problem displaying the app");
    ASSERT_TRUE(answerAlert("Ok"));
    flush();
    EXPECT_TRUE(platform::UrlOpener::openedUrls().isEmpty());

    PlatformSettings::setValueForTesting("store/productPageTemplate", "https://store.example/app/id{id}");
    PlatformSettings::setValueForTesting("store/applicationId", "111");
    PlatformSettings::setValueForTesting("store/moreApplicationsId", "222");
    ASSERT_TRUE(tapRow(settings, 3, 0));
    settle();
    flush();
    ASSERT_TRUE(tapRow(settings, 3, 2));
    settle();
    flush();
    EXPECT_EQ(platform::UrlOpener::openedUrls(),
              (QList<QUrl> {QUrl("https://store.example/app/id111"), QUrl("https://store.example/app/id222")}));
    // With ids configured, neither row may end in an alert.
    EXPECT_EQ(platform::AlertQueue::current()->visibleTitle(), QString());
}

// The shared items are the same on both devices; only the way they are presented differs, in a
// popover on the tablet and as a presented controller on the phone.
TEST_F(SettingsTest, TellAFriendSharesTheTextTheLogoAndTheLinkWithoutSavingOrPrinting)
{
    platform::PlatformSettings::setValueForTesting("web/baseAddress", "https://maker.example");
    for (const char* profile : {"phone-4.7", "tablet"}) {
        SCOPED_TRACE(profile);
        SettingsViewController* settings = showSettings(profile);
        ASSERT_TRUE(tapRow(settings, 3, 1));
        platform::ActivityViewController* share = nullptr;
        if (profile == QLatin1String("tablet")) {
            ASSERT_NE(settings->sharePopover(), nullptr);
            share = qobject_cast<platform::ActivityViewController*>(settings->sharePopover()->contentViewController());
            // Beside the 10-point strip at the middle of the row, pointing at it.
            platform::TableView* table = settings->tableView();
            // The row's rectangle is in content coordinates, so it is first brought to the
            // scrolled table and then to the window, where the popover's frame is measured.
            const QRect row = table->mapFromContent(table->rectForRowAtIndexPath(IndexPath::forRow(1, 3)));
            // The strip begins at the middle of the row: for a row from 0 to 1024 it starts at 512
            // and is 10 wide.
            const QRect strip(table->viewport()->mapTo(window().view(), QPoint(row.x() + row.width() / 2, row.y())),
                              QSize(10, row.height()));
            const QRect frame = settings->sharePopover()->frame();
            // The popover must come within 30 points of the strip without covering any of it.
            EXPECT_TRUE(frame.intersects(strip.adjusted(-30, -30, 30, 30)) && !frame.intersects(strip));
        } else {
            EXPECT_EQ(settings->sharePopover(), nullptr);
            share = qobject_cast<platform::ActivityViewController*>(window().presentedControllers().value(0));
        }
        ASSERT_NE(share, nullptr);
        const QList<platform::ActivityItem>& items = share->activityItems();
        // The items are read by index below: the text, the picture and the link, in this order.
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0].text, "Download this free iPhone app called Tolvane! Must have for all fitness lovers!");
        EXPECT_FALSE(items[1].image.isNull());
        EXPECT_EQ(items[1].imageFileName, "Logo_Pro_retina.png");
        // The link is the configured base address with a fixed path behind it.
        EXPECT_EQ(items[2].url, QUrl("https://maker.example/shortlink/pro"));
        // Each type is checked twice: it must be in the excluded list, and it must be absent from
        // what is offered in the end.
        for (const QString& type : {platform::Activity::typeAssignToContact(), platform::Activity::typeSaveToCameraRoll(),
                                    platform::Activity::typePrint(), platform::Activity::typeCopyToPasteboard()}) {
            EXPECT_TRUE(share->excludedActivityTypes().contains(type)) << type.toStdString();
            EXPECT_FALSE(share->offeredActivityTypes().contains(type)) << type.toStdString();
        }
        flush();
        screenshot(QStringLiteral("settings-tell-a-friend-%1").arg(profile));
        // Closes the popover or the sheet, so the next profile starts without one.
        EXPECT_TRUE(window().cancelTopLayer());
        flush();
    }
}
