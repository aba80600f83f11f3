/*
 * Starts the whole program, first with a phone and then with a tablet profile, while a plain text
 * file lies at the path of the user's database. The shell must still come up, with one alert that
 * names the path, and once the alert is answered the file must hold the same bytes as before. The
 * text has to be on disk before launchProgram, because the launch is what meets it.
 */
#include "support/LaunchedProgramTest.h"

#include "core/shell/TabBarViewController.h"

#include "platform/foundation/FileLocations.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/presentation/AlertQueue.h"

#include <QDir>
#include <QFile>

using namespace platform;

class UnreadableDatabaseTest : public tolvane::test::LaunchedProgramTest
{
};

TEST_F(UnreadableDatabaseTest, TheProgramSaysSoOnceAndLeavesTheFileAsItIs)
{
    for (const QString profile : {"phone-4.7", "tablet"}) {
        SCOPED_TRACE(profile.toStdString());
        const QString path = QDir(FileLocations::documentsDirectory()).filePath("database.sql");
        const QByteArray notes = QByteArray("Training notes, not a database.\n").repeated(100);
        {
            // The inner block closes the file, so the text is written out before the program
            // starts.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(notes);
        }
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
        TabBarViewController* tabs = launchProgram(profile);
        ASSERT_NE(tabs, nullptr) << "the shell still comes up";
        EXPECT_EQ(window().alerts().visibleTitle(), "Unreadable Database");
        // Zero-width spaces are taken out first, since one inside the path would keep contains()
        // from matching.
        EXPECT_TRUE(window().alerts().visibleMessage().remove(QChar(0x200B)).contains(path));
        EXPECT_EQ(window().alerts().visibleButtonTitles(), QStringList {"OK"});
        screenshot("unreadable-database-" + profile);
        ASSERT_TRUE(answerAlert("OK"));
        settle();
        EXPECT_TRUE(window().alerts().visibleTitle().isEmpty()) << "one alert, not one per screen";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), notes) << "byte for byte";
        EXPECT_FALSE(QFile::exists(QDir(*FileLocations::groupContainer("group.apple.watch")).filePath("database.sql")));
    }
}
