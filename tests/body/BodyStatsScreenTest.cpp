/*
 * Checks the Body Stats table and where a tap on its rows leads: name and height are typed into an
 * alert, while the measurement rows lead to a list of their column. Entries get into TRACKER
 * either directly through addEntry or through the alerts, and the table is then read back as text.
 * On a phone the list is pushed onto the stack; on a tablet the list already standing in the
 * detail half is given another column.
 */
#include "body/BodyTrackerTest.h"

#include "core/db/DBConnection.h"

#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationBar.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

using platform::IndexPath;
using tolvane::test::tableRows;

namespace {

class BodyStatsScreenTest : public BodyTrackerTest
{
protected:
    // Types into the alert's field and taps "OK".
    bool typeIntoAlert(const QString& text)
    {
        // qobject_cast yields null when no alert is up or it is of another kind. The helper then
        // returns false, so the caller's ASSERT_TRUE ends the case before a null pointer is used.
        auto* alert = qobject_cast<platform::AlertController*>(platform::AlertQueue::current()->visibleAlert());
        if (!alert || alert->textFields().isEmpty())
            return false;
        alert->textFields().first()->enterText(text);
        return answerAlert("OK");
    }
    // Null when no alert is up or the alert has no text field, so check it before use.
    platform::TextField* alertField()
    {
        auto* alert = qobject_cast<platform::AlertController*>(platform::AlertQueue::current()->visibleAlert());
        return alert && !alert->textFields().isEmpty() ? alert->textFields().first() : nullptr;
    }
    static platform::TableView* table(BodyViewController* body) { return body->tableView(); }
};

} // namespace

TEST_F(BodyStatsScreenTest, WithoutEntriesEveryRowShowsAHyphenWithItsUnit)
{
    BodyViewController* body = showPhone();
    EXPECT_EQ(body->title(), "Body Stats");
    platform::TableView* list = table(body);
    ASSERT_EQ(list->numberOfSections(), 5);
    EXPECT_EQ(list->headerTitleForSection(0), "General Information");
    EXPECT_EQ(list->headerTitleForSection(2), "Biceps");
    // rowTexts runs through the sections in order, which makes these indexes flat: 0 to 3 are
    // section 0, 4 is the first row of section 1 and 13 the last row of the table.
    const QList<QStringList> rows = rowTexts(list);
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[0], QStringList({"Name", "-"}));
    EXPECT_EQ(rows[1], QStringList({"Height", "- Centimeter"}));
    EXPECT_EQ(rows[2], QStringList({"Body Fat", "-%"}));
    EXPECT_EQ(rows[3], QStringList({"Weight", "- Kg"}));
    EXPECT_EQ(rows[4], QStringList({"Neck", "- Centimeter"}));
    EXPECT_EQ(rows[13], QStringList({"Right", "- Centimeter"}));
    EXPECT_EQ(list->accessoryTypeOfRow(IndexPath::forRow(0, 4)), platform::TableViewCellAccessoryType::DisclosureIndicator);

    // Each column's newest value, shown as stored; the units as set now.
    addEntry("2026-03-01 07:00:00 +0000", "81,5");
    // The older weight is inserted after the newer one, so a screen that went by insert order
    // would show 83,0 in place of 81,5.
    addEntry("2026-02-01 07:00:00 +0000", "83,0");
    addEntry("2026-03-01 07:00:00 +0000", "18.5", MeasurementColumn::BodyFat);
    addEntry("2026-03-01 07:00:00 +0000", "41", MeasurementColumn::CalvesRight);
    // Changing the unit converts nothing: the stored 81,5 stays as it is and only its label turns
    // from Kg to Lb.
    defaults().setString("UnitWeight", "Lb");
    // addEntry writes straight to the database and posts nothing, so the notice is posted by hand
    // to make the screen read its values again.
    platform::NotificationCenter::defaultCenter().post(MeasurementTexts::kTrackerNewDataEntered);
    const QList<QStringList> now = rowTexts(list);
    EXPECT_EQ(now[2], QStringList({"Body Fat", "18.5%"}));
    EXPECT_EQ(now[3], QStringList({"Weight", "81,5 Lb"}));
    EXPECT_EQ(now[13], QStringList({"Right", "41 Centimeter"}));
    screenshot("body-stats-phone-4.7");
}

TEST_F(BodyStatsScreenTest, NameAndHeightAreTypedInAlertsStoredInUtcAndTheNewestShows)
{
    useGermanRegion();
    platform::CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    BodyViewController* body = showPhone();
    auto posts = recordPosts({MeasurementTexts::kTrackerNewDataEntered});

    ASSERT_TRUE(table(body)->tapRow(IndexPath::forRow(0, 0)));
    EXPECT_EQ(platform::AlertQueue::current()->visibleTitle(), "Name");
    ASSERT_TRUE(typeIntoAlert("Sam"));
    // The clock counts in milliseconds, so this is one second. It gives the second name a later
    // date, 09:00:01, and leaves no doubt which of the two is the newest.
    clock().advance(1000);
    ASSERT_TRUE(table(body)->tapRow(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(typeIntoAlert("Samantha"));
    EXPECT_EQ(table(body)->textsOfRow(IndexPath::forRow(0, 0)), QStringList({"Name", "Samantha"}));
    // 09:00 GMT is 10:00 in Berlin: the name and height entries carry the true moment.
    EXPECT_EQ(stored(MeasurementColumn::Lbm),
              QList<QStringList>({{"2026-03-02 09:00:00 +0000", "Sam"}, {"2026-03-02 09:00:01 +0000", "Samantha"}}));

    ASSERT_TRUE(table(body)->tapRow(IndexPath::forRow(1, 0)));
    platform::TextField* field = alertField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->keyboardType(), platform::KeyboardType::DecimalPad);
    EXPECT_TRUE(field->enterText("1,80"));
    EXPECT_FALSE(field->enterText("a")) << "a letter is refused";
    // Ctrl+V reaches the field as a key event and not through enterText, so the refusal has to
    // hold on this way in as well. The digit in "2m" would be fine alone, yet nothing of the text
    // may be kept.
    QApplication::clipboard()->setText("2m");
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(field, &paste);
    EXPECT_EQ(field->text(), "1,80") << "a pasted text that mixes digits and a letter is refused as a whole";
    screenshot("body-stats-height-alert-phone-4.7");
    ASSERT_TRUE(answerAlert("OK"));
    EXPECT_EQ(table(body)->textsOfRow(IndexPath::forRow(1, 0)), QStringList({"Height", "1,80 Centimeter"}));
    // One post for each stored entry: two names and one height.
    EXPECT_EQ(posts->size(), 3);

    // Cancel stores nothing.
    ASSERT_TRUE(table(body)->tapRow(IndexPath::forRow(1, 0)));
    alertField()->enterText("2");
    ASSERT_TRUE(answerAlert("Cancel"));
    EXPECT_EQ(stored(MeasurementColumn::Height).size(), 1);
}

TEST_F(BodyStatsScreenTest, ANameOrHeightThatCannotBeStoredIsReportedAndAnnouncesNothing)
{
    BodyViewController* body = showPhone();
    auto posts = recordPosts({MeasurementTexts::kTrackerNewDataEntered});
    // Statements for which the hook returns false fail, so the insert is refused while the screen
    // can still read.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT INTO TRACKER"); });
    for (int row : {0, 1}) {
        ASSERT_TRUE(table(body)->tapRow(IndexPath::forRow(row, 0)));
        // A digit is typed in both rounds because the height field refuses letters.
        ASSERT_TRUE(typeIntoAlert("1"));
        EXPECT_EQ(platform::StatusBarMessage::lastMessage(), "The entry could not be saved. Please try again.");
    }
    EXPECT_TRUE(posts->isEmpty());
    EXPECT_EQ(table(body)->textsOfRow(IndexPath::forRow(0, 0)), QStringList({"Name", "-"}));
    // Reads the whole table, since stored() leaves out rows whose column is NULL and would miss a
    // half-filled one.
    EXPECT_TRUE(tableRows("SELECT * FROM TRACKER").isEmpty());
}

TEST_F(BodyStatsScreenTest, OnAPhoneARowPushesItsListWithItsColumnAndTitle)
{
    // The two columns get different values, so a list opened on the wrong one would show 99 where
    // 90 is expected.
    addEntry("2026-03-01 07:00:00 +0000", "90", MeasurementColumn::Waist);
    addEntry("2026-03-01 07:00:00 +0000", "99", MeasurementColumn::Hips);
    BodyViewController* body = showPhone();
    platform::NavigationController* stack = body->navigationController();
    struct Case
    {
        IndexPath row;
        MeasurementColumn column;
        const char* title;
        const char* value;
    };
    // The rows of a left and right pair are labelled by side alone, so the list's title puts the
    // body part in front, as in "Biceps, Left". A null value marks a column without entries, for
    // which no row is read.
    const Case cases[] = {
        {IndexPath::forRow(2, 1), MeasurementColumn::Waist, "Waist", "90 Centimeter"},
        {IndexPath::forRow(3, 1), MeasurementColumn::Hips, "Hips", "99 Centimeter"},
        {IndexPath::forRow(0, 2), MeasurementColumn::BicepsLeft, "Biceps, Left", nullptr},
        {IndexPath::forRow(1, 3), MeasurementColumn::TighsRight, "Thighs, Right", nullptr},
        {IndexPath::forRow(2, 0), MeasurementColumn::BodyFat, "Body Fat", nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(table(body)->tapRow(c.row));
        auto* list = qobject_cast<WeightTrackerViewController*>(stack->topViewController());
        ASSERT_NE(list, nullptr) << c.title;
        EXPECT_EQ(list, body->trackerDetails());
        EXPECT_EQ(list->databaseRow(), c.column);
        EXPECT_EQ(stack->navigationBar()->titleText(), c.title);
        if (c.value) {
            // value(1) gives an empty string if the row has no second text, so the check fails
            // instead of reading past the end of the list.
            EXPECT_EQ(list->tableView()->textsOfRow(IndexPath::forRow(0, 0)).value(1), c.value);
        }
        // The next round taps a row of Body Stats again, so the pushed list has to be off the
        // stack first.
        ASSERT_TRUE(tapBackButton());
        flush();
    }
}

TEST_F(BodyStatsScreenTest, OnATabletTheDetailShowsTheWeightFirstThenTheTappedMeasurement)
{
    addEntry("2026-03-01 07:00:00 +0000", "81,5");
    addEntry("2026-02-20 07:00:00 +0000", "82,0");
    addEntry("2026-03-01 07:00:00 +0000", "38,5", MeasurementColumn::Neck);
    WeightTrackerViewController* detail = nullptr;
    BodyViewController* body = showTablet(&detail);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), "Weight");
    // Three entries are stored, but the one for the neck has no weight and must not be listed
    // here.
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(detail->tableView()->textsOfRow(IndexPath::forRow(0, 0)), QStringList({"Sunday, March 1, 2026", "81,5 Kg"}));
    screenshot("body-stats-tablet");

    ASSERT_TRUE(table(body)->tapRow(IndexPath::forRow(0, 1)));
    EXPECT_EQ(body->trackerDetails(), detail) << "the detail list is re-targeted";
    EXPECT_EQ(detail->databaseRow(), MeasurementColumn::Neck);
    EXPECT_EQ(detail->title(), "Neck");
    // Comparing all rows also shows that the two weights have left the list.
    EXPECT_EQ(rowTexts(detail->tableView()), QList<QStringList>({{"Sunday, March 1, 2026", "38,5 Centimeter"}}));
    screenshot("body-stats-tablet-neck");
}
