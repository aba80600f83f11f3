#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include "core/shell/TabBarViewController.h"
#include "personal_plan/PersonalPlanAnswers.h"
#include "plans/ExtraContent.h"
#include "plans/ExtrasInstaller.h"
#include "workouts/WorkoutViewController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/table/TableView.h"

#include <QDir>
#include <QImage>

using namespace platform;
using namespace tolvane::test;

// The screenshots of the Extras pages, taken from the program itself: for every listed extra that
// installs, on a phone in English, the workouts list with the plan just installed, its rows and
// the rows further down, as small JPEGs in build/test-output/extra-screenshots/. An issue that makes
// an extra installable copies its three into resources/extras/.
class ExtraScreenshotsTest : public LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
    }

    void saveJpeg(const QString& extraId, int number)
    {
        const QImage shot(screenshot(QStringLiteral("extra-screenshot-%1-%2").arg(extraId).arg(number)));
        const QString folder = outputPath(QStringLiteral("extra-screenshots"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/%1-%2-en.jpg").arg(extraId).arg(number);
        EXPECT_TRUE(shot.scaled(440, 660, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path, "JPG", 70))
            << path.toStdString();
    }

    static QStringList workoutNames()
    {
        QStringList names;
        for (const QStringList& row : tableRows("SELECT workout_name FROM WORKOUT GROUP BY workout_name ORDER BY MIN(workout_id)"))
            names << row.value(0);
        return names;
    }
};

TEST_F(ExtraScreenshotsTest, EveryInstallableExtraOnAPhone)
{
    TabBarViewController* tabs = launchProgram("phone-4.7");
    ASSERT_NE(tabs, nullptr);
    setGestureHintsShown(true);
    // The personal plan of an advanced user who wants muscle, at a gym, three days a week.
    const int answers[] = {0, 2, 1, 1, 0, 1};
    for (int q = 0; q < 6; ++q)
        UserDefaults::standard().setInteger(PersonalPlanAnswers::keys().at(q), answers[q]);
    int taken = 0;
    for (const QString& extraId : ExtraContent::listedExtraIds()) {
        const QStringList before = workoutNames();
        if (!ExtrasInstaller::sharedManager().installExtra(extraId))
            continue;
        setGestureHintsShown(true);
        StatusBarMessage::dismiss(false); // the personal plan's banner
        QStringList installed = workoutNames();
        for (const QString& name : before)
            installed.removeAll(name);
        ASSERT_FALSE(installed.isEmpty()) << qPrintable(extraId) << " installed no workout";

        // Away and back: the list re-reads its workouts when it appears.
        ASSERT_TRUE(tabs->tapTab(QStringLiteral("Extras")));
        ASSERT_TRUE(tabs->tapTab(QStringLiteral("Workouts")));
        flush();
        auto* stack = qobject_cast<NavigationController*>(tabs->selectedViewController());
        ASSERT_NE(stack, nullptr);
        stack->popToRootViewController(false);
        flush();
        auto* list = qobject_cast<WorkoutViewController*>(stack->rootViewController());
        ASSERT_NE(list, nullptr);
        saveJpeg(extraId, 1);

        const int row = int(list->workoutNameArray().indexOf(installed.first()));
        ASSERT_GE(row, 0);
        ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(row, 0)));
        flush();
        saveJpeg(extraId, 2);
        if (installed.size() > 1) {
            // A plan of several workouts: its last one.
            stack->popToRootViewController(false);
            flush();
            ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(int(list->workoutNameArray().indexOf(installed.last())), 0)));
            flush();
        } else if (auto* rows = qobject_cast<TableViewController*>(stack->topViewController())) {
            rows->tableView()->setContentOffset(QPoint(0, 400));
            flush();
        }
        saveJpeg(extraId, 3);
        stack->popToRootViewController(false);
        flush();
        ++taken;
    }
    RecordProperty("screenshots", taken * 3);
}
