/*
 * Takes the sample shell through a series of states on two phones and a tablet, saving a picture
 * at each stage. A picture passes if it can be loaded and has the expected size; what is drawn on
 * it is not compared. The stages build on each other, so a sheet or alert is closed before the
 * next stage needs the screen below it.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>

using namespace platform;

class ScreenshotTest : public tolvane::test::UITest
{
protected:
    // Dividing by the pixel ratio turns pixels into points: 750 x 1334 at a ratio of 2 is 375 x
    // 667. A failed ASSERT leaves only this helper, so the test goes on to its next picture.
    void expectPicture(const QString& path, QSize size)
    {
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size() / image.devicePixelRatio(), size);
    }
};

TEST_F(ScreenshotTest, APhoneAndATabletWithASampleNavigationStack)
{
    TabBarController* shell = showRoot(buildSampleShell(false));
    shell->setSelectedIndex(1);
    StatusBarMessage::show("Selected Exercises were added to your workout", 3000, StatusBarMessage::darkStyleName());
    expectPicture(screenshot("phone-navigation-stack"), QSize(375, 667));

    auto* editor = new LoggingScreen("Edit Log", nullptr);
    auto* field = new QLineEdit(editor->view());
    field->setGeometry(15, 20, 120, 32);
    field->setPlaceholderText("kg");
    Keyboard::setKeyboardType(field, KeyboardType::DecimalPad);
    editor->navigationItem()->setLeftBarButtonItem(new BarButtonItem(SystemItem::Cancel, editor));
    editor->navigationItem()->setRightBarButtonItem(new BarButtonItem(SystemItem::Save, editor));
    window().topViewController()->presentViewController(
        new FormSheetController(QSize(300, 195), new NavigationController(editor)), false);
    // The field takes focus once its sheet has been presented, and the picture is taken before
    // endEditing.
    field->setFocus();
    expectPicture(screenshot("phone-form-sheet-keyboard"), QSize(375, 667));
    window().endEditing();
    // With the sheet gone, topViewController is again a screen of the shell, which then presents
    // the alert.
    editor->dismissViewController(false);

    auto* alert = new AlertController("Attention", "To count calories you need to turn the workout timer on.",
                                      AlertControllerStyle::Alert);
    alert->addAction("OK", AlertActionStyle::Cancel);
    window().topViewController()->presentViewController(alert, false);
    expectPicture(screenshot("phone-alert"), QSize(375, 667));
    answerAlert("OK");

    shell->tapTab("More");
    expectPicture(screenshot("phone-more-list"), QSize(375, 667));

    startApplication("phone-4");
    // The shell is built again for the new application, and the earlier pointer is not used after
    // this.
    shell = showRoot(buildSampleShell(false));
    shell->setSelectedIndex(1);
    window().rotateDeviceLeft();
    expectPicture(screenshot("phone-4-landscape"), QSize(568, 320));

    startApplication("tablet");
    shell = showRoot(buildSampleShell(true));
    expectPicture(screenshot("tablet-split-view"), QSize(1024, 768));
    shell->setSelectedIndex(1);
    auto* sheet = new AlertController(QString(), QString(), AlertControllerStyle::ActionSheet);
    sheet->addAction("Take Photo", AlertActionStyle::Default);
    sheet->addAction("Choose Photo", AlertActionStyle::Default);
    sheet->addAction("Cancel", AlertActionStyle::Cancel);
    // The action sheet is tied to a 40 x 30 area near the right edge of the 1024-wide window.
    sheet->setSourceView(window().view(), QRect(900, 40, 40, 30));
    window().topViewController()->presentViewController(sheet, false);
    expectPicture(screenshot("tablet-navigation-stack"), QSize(1024, 768));
}
