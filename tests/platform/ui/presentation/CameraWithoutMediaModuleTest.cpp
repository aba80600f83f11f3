/*
 * Points the module search at an empty folder and checks how the image picker behaves when the
 * media module cannot be loaded: the camera is not offered, and opening it anyway shows an alert
 * and then reports a cancel. The search folders and the load result are shared by the whole
 * process, so the fixture changes both before a test and puts them back after it.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/MediaModule.h"
#include "platform/foundation/ModuleLibrary.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/ImagePickerController.h"

#include <QTemporaryDir>

using namespace platform;

namespace {

// Counts cancels; a picked image is ignored, as no test here gets that far.
class PickerRecorder : public ImagePickerControllerDelegate
{
public:
    int cancelled = 0;
    void imagePickerControllerDidFinishPickingImage(ImagePickerController*, const QImage&) override {}
    void imagePickerControllerDidCancel(ImagePickerController*) override { ++cancelled; }
};

} // namespace

class CameraWithoutMediaModuleTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // Folders first, then the reset, so that the next load searches again and does not reuse
        // an earlier result.
        ModuleLibrary::setSearchDirectoriesForTesting(QStringList {m_empty.path()});
        MediaModule::resetForTesting();
    }
    void TearDown() override
    {
        // No value means the usual folders. Without this, later tests in the same process would go
        // on without the module.
        ModuleLibrary::setSearchDirectoriesForTesting(std::nullopt);
        MediaModule::resetForTesting();
        UITest::TearDown();
    }
    QTemporaryDir m_empty;
};

TEST_F(CameraWithoutMediaModuleTest, TheCameraIsNotOfferedAndOpeningItSaysWhyAndCancels)
{
    // The setting claims that there is a camera, so the refusal below comes from the module. The
    // photo library does not need it.
    PlatformSettings::setValueForTesting("camera/available", true);
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));

    for (const char* profile : {"phone-4.7", "tablet"}) {
        startApplication(profile);
        auto* nav = showRoot(new NavigationController(new LoggingScreen("Rows", nullptr)));
        // A new recorder for each profile, so the count starts at 0 and must end at exactly 1.
        PickerRecorder recorder;
        auto* picker = new ImagePickerController(ImagePickerSourceType::Camera);
        picker->setDelegate(&recorder);
        nav->topViewController()->presentViewController(picker, false);
        settle();

        AlertQueue& alerts = window().alerts();
        EXPECT_EQ(alerts.visibleTitle(), "Camera Not Available") << profile;
        EXPECT_TRUE(alerts.visibleMessage().contains("Sound and camera support could not be loaded"))
            << alerts.visibleMessage().toStdString();
        EXPECT_TRUE(alerts.visibleMessage().contains("libtolvane_media.so")) << alerts.visibleMessage().toStdString();
        screenshot(QStringLiteral("camera-without-media-module-%1").arg(profile));
        EXPECT_TRUE(answerAlert("OK")) << profile;
        settle();
        // The cancel is checked after the alert is answered and the events have settled.
        EXPECT_EQ(recorder.cancelled, 1) << profile;
    }
}

TEST_F(CameraWithoutMediaModuleTest, TheModuleIsFoundBesideTheProgramOnceTheUsualFoldersAreBack)
{
    // Undoes what SetUp did, in the same order, so the load below searches the usual folders.
    ModuleLibrary::setSearchDirectoriesForTesting(std::nullopt);
    MediaModule::resetForTesting();
    QString error;
    EXPECT_NE(MediaModule::load(&error), nullptr) << error.toStdString();
}
