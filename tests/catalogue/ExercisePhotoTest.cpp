/*
 * Takes the photo of an exercise from the choice of a file to the database and checks the screens,
 * the stored row and the working files on the way. A test writes a picture into its own library
 * folder, opens an editor, picks the file and crops it. The crop lives in a tmp-image* file in the
 * documents directory until Save puts it into the image column as Base64 text of a JPEG. The
 * helpers follow that path: picture, openEditor, pick or crop, fillAndSave, then row and stored to
 * read back. After Save or Back no working file may remain.
 */
#include "CatalogueScreenTest.h"

#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/ExerciseDetailViewController.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/ExercisePicture.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/FileLocations.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/gestures/DropDownMenu.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/PictureFileReader.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/presentation/ImageCropViewController.h"
#include "platform/ui/presentation/ImagePickerController.h"
#include "platform/ui/presentation/PhotoLibraryViewController.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QFile>

using tolvane::test::execute;
using tolvane::test::tableRows;

// The photo of an exercise of the user's own: picked from the library folder, cropped, kept in
// the editor's working file and stored at Save.
class ExercisePhotoTest : public CatalogueScreenTest
{
protected:
    // The base fixture comes first, then the settings that these tests replace. The folder name
    // holds the process id, so test processes running side by side don't share pictures, and the
    // folder is emptied in case an earlier process had the same id. With the camera marked as
    // unavailable the photo sheet offers just Cancel and Choose Photo, which pick() checks.
    void SetUp() override
    {
        CatalogueScreenTest::SetUp();
        m_library = outputPath("photo-library-" + QString::number(QCoreApplication::applicationPid()));
        QDir(m_library).removeRecursively();
        QDir().mkpath(m_library);
        platform::PlatformSettings::setValueForTesting("photos/libraryFolder", m_library);
        platform::PlatformSettings::setValueForTesting("camera/available", false);
    }
    // GoogleTest runs this after a failed ASSERT too, so a write failure hook set by one test
    // can't reach the next.
    void TearDown() override
    {
        platform::AtomicFileWriter::setWriteFailureHookForTesting({});
        QDir(m_library).removeRecursively();
        CatalogueScreenTest::TearDown();
    }
    // Writes a picture of one colour and returns its path. The white circle sits in the lower
    // right corner: at the default 400 × 300 it covers about x 340 to 390 and y 240 to 290, so
    // pixels read further up and to the left keep the plain colour.
    QString picture(const QString& name, QColor color, QSize size = QSize(400, 300))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        // Something to see in the screenshots, away from the pixels the tests read.
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(size.width() - 60, size.height() - 60, 50, 50));
        const QString path = QDir(m_library).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Without a name the editor starts empty, as for a new exercise. With one it gets the stored
    // row, whose ten columns must come in the order in which row() selects them. That exercise
    // must exist, because the columns are indexed without a check. The result is read back from
    // the top of the stack, which shows that the editor was really pushed.
    ExerciseAddViewController* openEditor(TabRole role = TabRole::Exercises, const QString& name = QString())
    {
        NavigationController* stack = isPad() ? detailStackOf(role) : stackOf(role);
        auto* editor = new ExerciseAddViewController;
        if (!name.isEmpty()) {
            const QStringList t = row(name);
            editor->setExerciseDetails({t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]});
        }
        editor->setTitle(name.isEmpty() ? "New Exercise" : "Edit");
        stack->pushViewController(editor, true);
        flush();
        return topOf<ExerciseAddViewController>(stack);
    }
    // The picture's tap, "Choose Photo", the file, then the crop view.
    platform::ImageCropViewController* pick(ExerciseAddViewController* editor, const QString& path)
    {
        // The first segment is chosen whatever the editor showed before, and the photo button has
        // to be visible there.
        editor->segControl()->tapSegment(0);
        EXPECT_TRUE(editor->photoButton()->isVisible());
        EXPECT_TRUE(editor->photoButton()->tap());
        flush();
        EXPECT_EQ(window().alerts().visibleButtonTitles(), (QStringList {"Cancel", "Choose Photo"}));
        EXPECT_TRUE(answerAlert("Choose Photo"));
        flush();
        platform::ImagePickerController* picker = editor->imagePicker();
        EXPECT_NE(picker, nullptr);
        // EXPECT doesn't leave the helper, so without this return a missing picker would be
        // dereferenced on the next line. Callers get null and can fail on their own terms.
        if (!picker)
            return nullptr;
        EXPECT_TRUE(picker->pickFile(path));
        flush();
        return editor->cropViewController();
    }
    // Picks the file and confirms the rectangle, which counts in pixels of the picture: a 100 ×
    // 100 rectangle leads to a 100 × 100 photo. The ASSERT leaves only this helper, so the calling
    // test runs on after a failure here.
    void crop(ExerciseAddViewController* editor, const QString& path, const QRect& rect)
    {
        platform::ImageCropViewController* view = pick(editor, path);
        ASSERT_NE(view, nullptr);
        view->setCropRect(rect);
        view->done();
        flush();
    }
    // An empty name saves the form as it stands, for an exercise that already has its name and
    // group. With a name, the group picker is opened and confirmed at once without choosing a row;
    // the checks in these tests don't look at the group.
    void fillAndSave(ExerciseAddViewController* editor, const QString& name)
    {
        if (!name.isEmpty()) {
            editor->exerciseNameField()->enterText(name);
            editor->openMusclegroupPicker();
            editor->doneButtonPressed();
        }
        editor->rightButton()->tap();
        settle();
        flush();
    }
    // The column order is fixed, since openEditor(), stored() and the tests index into it; the
    // picture text is number 5. An unknown name gives an empty list and not a failure.
    static QStringList row(const QString& name)
    {
        return tableRows("SELECT name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, description, "
                         "skill_level, id FROM EXERCISE WHERE name = ?",
                         {name})
            .value(0);
    }
    // Decodes the picture text of an exercise. A JPEG begins with the bytes FF D8, so a photo
    // stored in another format is turned down here even if Qt could load it. Text that is no JPEG,
    // such as the plain "image" of an exercise without a photo, gives a null image.
    static QImage stored(const QString& name)
    {
        const QString text = row(name).value(5);
        const std::optional<QByteArray> bytes = ExercisePicture::decodeBase64(text);
        if (!bytes || !bytes->startsWith("\xFF\xD8"))
            return {};
        return QImage::fromData(*bytes, "JPEG");
    }
    // Matches by prefix, so it counts the files of several open editors as well as those left by
    // an earlier run.
    static QStringList workingFiles()
    {
        return QDir(platform::FileLocations::documentsDirectory()).entryList({"tmp-image*"}, QDir::Files);
    }

    // The folder that the photo library shows, created in SetUp() and removed in TearDown().
    QString m_library;
};

TEST_F(ExercisePhotoTest, ANewExerciseSavedWithACroppedPhotoStoresAJpegAndTheDetailShowsIt)
{
    launch();
    const QString path = picture("red.png", Qt::red);
    ExerciseAddViewController* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->descriptionImageView()->imageName(), "image");
    platform::ImageCropViewController* view = pick(editor, path);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->blurredBackground());
    // The crop starts as the whole picture, so confirming without a change would keep everything.
    EXPECT_EQ(view->cropRect(), QRect(0, 0, 400, 300));
    // The size differs from the picture's, so storing the uncropped picture would show in the size
    // checks below.
    view->setCropRect(QRect(50, 40, 220, 120));
    screenshot("exercise-photo-crop-phone-4.7");
    view->done();
    flush();
    EXPECT_EQ(editor->croppedImageToSave().size(), QSize(220, 120));
    EXPECT_TRUE(editor->descriptionImageView()->hasImage());
    // Confirming the crop writes the working file at once, while the database gets the photo only
    // at Save.
    EXPECT_EQ(workingFiles().size(), 1);
    EXPECT_EQ(editor->presentedViewController(), nullptr);

    fillAndSave(editor, "Red Row");
    const QImage photo = stored("Red Row");
    ASSERT_FALSE(photo.isNull());
    EXPECT_EQ(photo.size(), QSize(220, 120));
    // JPEG doesn't keep colours exactly, so red is tested against a threshold. Pixel (100, 60) of
    // the crop is (150, 100) of the picture, well clear of the circle.
    EXPECT_GT(qRed(photo.pixel(100, 60)), 200);
    EXPECT_TRUE(workingFiles().isEmpty());

    // The detail shows it; its editor too, and a save without a new crop keeps it.
    delegate()->runState().setExerciseNameForDB("Red Row");
    auto* detail = new ExerciseDetailViewController;
    stackOf(TabRole::Exercises)->pushViewController(detail, true);
    flush();
    // An empty name together with an image tells the stored photo from the placeholder, which is
    // shown by its name "image".
    EXPECT_EQ(detail->descriptionImageView()->imageName(), QString());
    EXPECT_TRUE(detail->descriptionImageView()->hasImage());
    // Kept to compare the whole text after the second save, so a photo that was merely encoded
    // anew could be noticed as well.
    const QString text = row("Red Row").value(5);
    ExerciseAddViewController* again = openEditor(TabRole::Exercises, "Red Row");
    EXPECT_TRUE(again->descriptionImageView()->hasImage());
    fillAndSave(again, QString());
    EXPECT_EQ(row("Red Row").value(5), text);
}

TEST_F(ExercisePhotoTest, AFileThatIsNoPictureOrTooLargeIsRefusedWithAMessage)
{
    launch();
    QFile text(QDir(m_library).filePath("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some words, not a picture");
    text.close();
    QFile big(QDir(m_library).filePath("huge.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte beyond the limit is enough. No picture data is written, and the message expected
    // below is the one about size, so the size has to be looked at before the content.
    ASSERT_TRUE(big.resize(platform::PictureFileReader::kMaxFileBytes + 1));
    big.close();
    // A small file whose header claims 20000 × 20000 pixels.
    const auto crc32 = [](const QByteArray& bytes) {
        // The CRC-32 that closes a PNG chunk: the register starts with all bits set, takes each
        // byte lowest bit first and is inverted at the end.
        quint32 crc = 0xFFFFFFFFu;
        for (const char c : bytes) {
            crc ^= quint8(c);
            // 0u - (crc & 1u) has all bits set when the lowest bit is 1 and is 0 otherwise, so the
            // polynomial is applied only for a set bit, without a branch.
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // PNG stores its numbers with the highest byte first: 20000 becomes 00 00 4E 20.
    const auto be32 = [](quint32 v) {
        QByteArray out;
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((v >> shift) & 0xFF));
        return out;
    };
    // A chunk is length, type, data and checksum. The length counts the data alone, but the
    // checksum covers type and data.
    const auto chunk = [&](const QByteArray& type, const QByteArray& data) {
        return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
    };
    // The lengths 8 and 5 are passed because the header bytes contain zeros, at which a plain C
    // string would end. The bytes 8 and 2 mean eight bits per channel and true colour. The file is
    // only 57 bytes long, yet its 400 million pixels would take more than a gigabyte once decoded,
    // so it has to be refused by its header.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8)
        + chunk("IHDR", be32(20000) + be32(20000) + QByteArray("\x08\x02\x00\x00\x00", 5)) + chunk("IDAT", {})
        + chunk("IEND", {});
    QFile wide(QDir(m_library).filePath("wide.png"));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    wide.write(png);
    wide.close();

    ExerciseAddViewController* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The steps of pick() are written out here, because that helper expects the file to be
    // accepted.
    editor->segControl()->tapSegment(0);
    ASSERT_TRUE(editor->photoButton()->tap());
    flush();
    ASSERT_TRUE(answerAlert("Choose Photo"));
    flush();
    platform::ImagePickerController* picker = editor->imagePicker();
    ASSERT_NE(picker, nullptr);
    auto* library = qobject_cast<platform::PhotoLibraryViewController*>(picker->rootViewController());
    ASSERT_NE(library, nullptr);
    // Written after the library has opened, so the library is told to read the folder again. The
    // count of 4 includes the three bad files: they are listed like the good one and refused only
    // when picked.
    picture("red.png", Qt::red);
    library->reloadPhotos();
    EXPECT_EQ(library->photoPaths().size(), 4);
    screenshot("exercise-photo-library-phone-4.7");

    struct Case
    {
        QString file;
        QString message;
    };
    // missing.png is never written, so it acts as a file that has gone by the time it is picked.
    // It shares its message with the text file; the other message covers too many bytes and too
    // many pixels alike.
    const QList<Case> cases {{"notes.jpg", "\"notes.jpg\" is not a picture that can be opened."},
                             {"huge.png", "\"huge.png\" is too large to open."},
                             {"wide.png", "\"wide.png\" is too large to open."},
                             {"missing.png", "\"missing.png\" is not a picture that can be opened."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_FALSE(picker->pickFile(QDir(m_library).filePath(c.file)));
        flush();
        EXPECT_EQ(window().alerts().visibleTitle(), "Cannot Open Photo");
        EXPECT_EQ(window().alerts().visibleMessage(), c.message);
        ASSERT_TRUE(answerAlert("OK"));
        flush();
        EXPECT_EQ(editor->cropViewController(), nullptr);
        // The same picker has to stay open after a refusal, as the next case picks from it again.
        EXPECT_EQ(editor->imagePicker(), picker);
    }
    // Cancel leaves everything as it was.
    ASSERT_TRUE(picker->navigationBar()->tapButton("Cancel"));
    flush();
    EXPECT_EQ(editor->imagePicker(), nullptr);
    EXPECT_EQ(editor->descriptionImageView()->imageName(), "image");
    EXPECT_TRUE(workingFiles().isEmpty());
}

TEST_F(ExercisePhotoTest, BackWithoutSavingStoresNothingAndRemovesTheWorkingFile)
{
    launch();
    const QString count = tableRows("SELECT COUNT(*) FROM EXERCISE").value(0).value(0);
    ExerciseAddViewController* editor = openEditor();
    crop(editor, picture("blue.png", Qt::blue), QRect(0, 0, 100, 100));
    // Makes sure that there is a file to remove; otherwise the check after Back would prove
    // nothing.
    ASSERT_EQ(workingFiles().size(), 1);
    ASSERT_TRUE(tapBackButton());
    flush();
    EXPECT_TRUE(workingFiles().isEmpty());
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM EXERCISE").value(0).value(0), count);
}

TEST_F(ExercisePhotoTest, ABuiltInExercisesPictureOffersNothing)
{
    launch();
    // An exercise of the user's own has the literal text 'id' in its id column, like the row
    // inserted in the last test, so another id marks a built-in one.
    const QString builtIn = tableRows("SELECT name FROM EXERCISE WHERE id <> 'id' LIMIT 1").value(0).value(0);
    ExerciseAddViewController* editor = openEditor(TabRole::Exercises, builtIn);
    ASSERT_NE(editor, nullptr);
    editor->segControl()->tapSegment(0);
    EXPECT_FALSE(editor->photoButton()->isVisible());
    // Called directly, past the hidden button: the method itself has to do nothing for a built-in
    // exercise.
    editor->selectImage();
    flush();
    EXPECT_TRUE(window().alerts().titles().isEmpty());
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    EXPECT_EQ(platform::StatusBarMessage::lastMessage(), QString());
}

TEST_F(ExercisePhotoTest, AFileLeftByAnEarlierRunIsNeverSaved)
{
    launch();
    // Both forms of the name are planted, the bare one and one with a suffix. They are valid
    // JPEGs, so it can't be their content that keeps them out of the database.
    QImage leftover(64, 64, QImage::Format_RGB32);
    leftover.fill(Qt::green);
    const QDir documents(platform::FileLocations::documentsDirectory());
    ASSERT_TRUE(leftover.save(documents.filePath("tmp-image.jpg"), "JPEG"));
    ASSERT_TRUE(leftover.save(documents.filePath("tmp-image-0123.jpg"), "JPEG"));
    const QString builtIn = tableRows("SELECT name FROM EXERCISE WHERE id <> 'id' LIMIT 1").value(0).value(0);
    const QString builtInImage = row(builtIn).value(5);

    ExerciseAddViewController* editor = openEditor();
    // The leftovers are gone as soon as an editor has opened, before a photo is picked or anything
    // is saved.
    EXPECT_TRUE(workingFiles().isEmpty());
    fillAndSave(editor, "Plain Row");
    EXPECT_EQ(row("Plain Row").value(5), "image");
    // Editing a built-in exercise is tried as well: its picture column has to keep the text it had
    // before.
    ExerciseAddViewController* edit = openEditor(TabRole::Exercises, builtIn);
    fillAndSave(edit, QString());
    EXPECT_EQ(row(builtIn).value(5), builtInImage);
}

TEST_F(ExercisePhotoTest, TwoEditorsKeepTheirOwnPhotosAcrossTabSwitches)
{
    launch();
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue);
    const QString exercisesTab = TabBarViewController::tabTitle(TabRole::Exercises);
    const QString workoutsTab = TabBarViewController::tabTitle(TabRole::Workouts);

    // Both editors are open at the same time, one on each tab. Their photos differ in colour and
    // in size, so a mix-up would show in either check.
    ExerciseAddViewController* first = openEditor(TabRole::Exercises);
    crop(first, red, QRect(0, 0, 200, 200));
    tabs()->tapTab(workoutsTab);
    flush();
    ExerciseAddViewController* second = openEditor(TabRole::Workouts);
    crop(second, blue, QRect(0, 0, 150, 150));
    EXPECT_EQ(workingFiles().size(), 2);
    EXPECT_NE(first->photoFile().path(), second->photoFile().path());

    tabs()->tapTab(exercisesTab);
    flush();
    // Opening an editor clears leftovers, but the file of an editor that is still open on another
    // tab has to outlive it.
    EXPECT_TRUE(QFile::exists(first->photoFile().path()));
    // This save may remove only its own file, or the second editor would have no photo left to
    // store.
    fillAndSave(first, "Red One");
    tabs()->tapTab(workoutsTab);
    flush();
    fillAndSave(second, "Blue One");

    const QImage redPhoto = stored("Red One");
    const QImage bluePhoto = stored("Blue One");
    ASSERT_FALSE(redPhoto.isNull());
    ASSERT_FALSE(bluePhoto.isNull());
    EXPECT_EQ(redPhoto.size(), QSize(200, 200));
    EXPECT_GT(qRed(redPhoto.pixel(50, 50)), 200);
    EXPECT_EQ(bluePhoto.size(), QSize(150, 150));
    EXPECT_GT(qBlue(bluePhoto.pixel(50, 50)), 200);
    EXPECT_TRUE(workingFiles().isEmpty());
}

TEST_F(ExercisePhotoTest, ACropThatCannotBeWrittenIsReportedAndThePictureStays)
{
    launch();
    const QString path = picture("red.png", Qt::red);
    ExerciseAddViewController* editor = openEditor();
    // The hook answers true for a path whose write is to fail. It matches the working file alone,
    // so other files are still written.
    platform::AtomicFileWriter::setWriteFailureHookForTesting(
        [](const QString& file) { return file.contains("tmp-image"); });
    crop(editor, path, QRect(0, 0, 100, 100));
    EXPECT_EQ(platform::StatusBarMessage::lastMessage(), "The photo could not be kept. Please try again.");
    EXPECT_EQ(editor->descriptionImageView()->imageName(), "image");
    EXPECT_TRUE(workingFiles().isEmpty());
    // The hook goes before Save, so the placeholder text found afterwards comes from the failed
    // crop alone: nothing of it was kept in the editor.
    platform::AtomicFileWriter::setWriteFailureHookForTesting({});
    fillAndSave(editor, "No Photo Row");
    EXPECT_EQ(row("No Photo Row").value(5), "image");
}

TEST_F(ExercisePhotoTest, OnATabletTheSheetTheLibraryAndTheCropComeAsPopovers)
{
    launch("tablet");
    // Larger than the default because the crop below reaches x 600 and y 400.
    const QString path = picture("red.png", Qt::red, QSize(800, 600));
    ExerciseAddViewController* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->photoButton()->tap());
    flush();
    screenshot("exercise-photo-sheet-tablet");
    ASSERT_TRUE(answerAlert("Choose Photo"));
    flush();
    platform::PopoverController* library = editor->photoPopoverController();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->isPopoverVisible());
    EXPECT_EQ(library->popoverArrowDirection(), 0);
    EXPECT_TRUE(window().view()->rect().contains(library->frame()));
    screenshot("exercise-photo-library-tablet");
    ASSERT_TRUE(editor->imagePicker()->pickFile(path));
    flush();
    platform::ImageCropViewController* view = editor->cropViewController();
    ASSERT_NE(view, nullptr);
    // Asked for again instead of using the pointer from above, since the crop may come in another
    // popover than the library.
    ASSERT_NE(editor->photoPopoverController(), nullptr);
    EXPECT_TRUE(editor->photoPopoverController()->isPopoverVisible());
    view->setCropRect(QRect(100, 100, 500, 300));
    screenshot("exercise-photo-crop-tablet");
    view->done();
    flush();
    EXPECT_EQ(editor->croppedImageToSave().size(), QSize(500, 300));
    EXPECT_FALSE(editor->exerciseNameField()->hasFocus());
    screenshot("exercise-photo-cropped-tablet");
}

TEST_F(ExercisePhotoTest, BackFromTheEditorAfterARenameAndANewPhotoTheDetailShowsBoth)
{
    launch();
    // An exercise of the user's own that has no photo yet: the picture column holds the
    // placeholder "image", and the id 'id' lets its editor offer the photo sheet.
    ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, "
                        "description, skill_level, id) VALUES ('Own Row', 'Back', 'PMMMMM', 'SMMMMM', 'icon', 'image', "
                        "'video', 'Pull.', 'skill', 'id')"));
    delegate()->runState().setExerciseNameForDB("Own Row");
    auto* detail = new ExerciseDetailViewController;
    stackOf(TabRole::Exercises)->pushViewController(detail, true);
    flush();
    EXPECT_EQ(detail->descriptionImageView()->imageName(), "image");
    // The editor is opened through the detail's own menu and not with openEditor(), so that Save
    // leads back to this detail.
    detail->rightButton()->tap();
    flush();
    ASSERT_TRUE(detail->actionMenu()->tapItem("Edit"));
    flush();
    auto* editor = top<ExerciseAddViewController>();
    ASSERT_NE(editor, nullptr);
    crop(editor, picture("green.png", Qt::green), QRect(10, 10, 120, 90));
    // enterText() adds to what the field holds, so "Own Row" becomes "Own Row Two". The empty name
    // passed next keeps fillAndSave() from typing more.
    editor->exerciseNameField()->enterText(" Two");
    fillAndSave(editor, QString());
    // It is the same object as before the edit, so it has to take up the new name and photo itself
    // when it comes back to the top.
    ASSERT_EQ(top<ExerciseDetailViewController>(), detail);
    EXPECT_EQ(detail->exerciseNameLabel()->text(), "Own Row Two");
    EXPECT_TRUE(detail->descriptionImageView()->hasImage());
    EXPECT_EQ(detail->descriptionImageView()->imageName(), QString());
    EXPECT_EQ(stored("Own Row Two").size(), QSize(120, 90));
    screenshot("exercise-detail-phone-own-photo");
}
