#pragma once

#include "catalogue/ExerciseEditorData.h"
#include "catalogue/ExercisePhotoFile.h"
#include "core/db/ExerciseRecord.h"

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "platform/ui/controls/TextViewDelegate.h"
#include "platform/ui/presentation/ImageCropViewController.h"
#include "platform/ui/presentation/ImagePickerController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/presentation/PopoverControllerDelegate.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CustomTextField;
class MuscleSelector;
class PKHPickerContainerView;

namespace platform {
class BarButtonItem;
class Button;
class ImageView;
class NavigationController;
class SegmentedControl;
class TextView;
} // namespace platform

// The form that creates an exercise of the user's own (no record given) or edits any exercise:
// its name, its muscle group (picked from a list), and under three segments its picture, its
// primary and secondary muscle (the muscle selector) and its description. Save stores a new row,
// or rewrites the edited one and carries the name and group into its logged sets and workout
// entries in the same transaction. Only a stored save closes the form; a refusal or a failure
// keeps it open with what the user entered, and says why.
class ExerciseAddViewController : public platform::ViewController,
                                  public platform::TextFieldDelegate,
                                  public platform::TextViewDelegate,
                                  public platform::PickerViewDataSource,
                                  public platform::PickerViewDelegate,
                                  public platform::PopoverControllerDelegate,
                                  public platform::ImagePickerControllerDelegate,
                                  public platform::ImageCropViewControllerDelegate
{
    Q_OBJECT
public:
    enum Segment { ImageSegment = 0, MuscleSegment = 1, DescriptionSegment = 2 };
    static const QString kExerciseUpdatedNotification; // "ExerciseUpdated"

    explicit ExerciseAddViewController(QObject* owner = nullptr);
    ~ExerciseAddViewController() override;

    // The exercise to edit, set before the view loads; none makes the form a new exercise's.
    const std::optional<ExerciseRecord>& exerciseDetails() const { return m_exerciseDetails; }
    void setExerciseDetails(const ExerciseRecord& record) { m_exerciseDetails = record; }

    // The form's state.
    bool exerciseNameEmpty() const { return m_exerciseNameEmpty; } // true: a new exercise
    bool isApproved() const { return m_isApproved; }
    QString muscleGroup() const { return m_muscleGroup; }
    const QStringList& musclesTosave() const { return m_musclesTosave; }
    const QStringList& allExerciseNames() const { return m_allExerciseNames; }
    bool isSaving() const { return m_saving; }

    CustomTextField* exerciseNameField();
    CustomTextField* musclegroupNameField();
    platform::TextView* descriptionTextView();
    platform::SegmentedControl* segControl();
    platform::ImageView* descriptionImageView();
    MuscleSelector* muscleSelector();
    platform::BarButtonItem* rightButton();
    PKHPickerContainerView* musclegroupPickerView() const;
    platform::PopoverController* popoverController() const { return m_popover; }

    // The photo of an exercise of the user's own (a new one's too): the picture's tap offers the
    // camera (where there is one) and the photo library, the picked picture is cropped freely, and
    // the crop waits in this editor's own working file until Save stores it.
    platform::Button* photoButton();
    platform::ImagePickerController* imagePicker() const { return m_imagePicker; }
    platform::ImageCropViewController* cropViewController() const { return m_crop; }
    platform::PopoverController* photoPopoverController() const { return m_photoPopover; }
    const ExercisePhotoFile& photoFile() const { return m_photoFile; }
    QImage croppedImageToSave() const { return m_croppedImageToSave; }
    void selectImage();
    void showCameraImagePicker();
    void showGalleryImagePicker();

    void imagePickerControllerDidFinishPickingImage(platform::ImagePickerController* picker, const QImage& image) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController* picker) override;
    void imageCropViewControllerDidFinishCroppingImage(platform::ImageCropViewController* crop,
                                                       const QImage& cropped) override;
    void imageCropViewControllerDidCancel(platform::ImageCropViewController* crop) override;

    // The user's actions.
    void saveExercise();
    void checkIfExerciseExists();
    void openMusclegroupPicker();
    void doneButtonPressed();
    void cancelButtonPressed();
    void segmentChanged();
    void backgroundTouched();

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    bool textFieldShouldBeginEditing(platform::TextField* field) override;
    bool textFieldShouldReturn(platform::TextField* field) override;
    void textViewDidBeginEditing(platform::TextView* view) override;

    int numberOfComponentsInPickerView(platform::PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(platform::PickerView*, int) override;
    QString pickerViewTitleForRowForComponent(platform::PickerView*, int row, int component) override;
    void pickerViewDidSelectRowInComponent(platform::PickerView*, int row, int component) override;

    bool popoverControllerShouldDismissPopover(platform::PopoverController*) override { return false; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutForm();
    void showPicture();
    void setMuscleGroupShown(const QString& group);
    void closePicker();
    void saveWork();
    void finishSave();
    void keyboardWillShow(const QRect& keyboardFrame);
    void keyboardWillHide();
    bool takesPhoto() const;
    void showImagePicker(platform::ImagePickerSourceType source);
    void presentPhotoScreen(platform::ViewController* screen);
    void closePhotoScreen(platform::ViewController* screen, std::function<void()> then = {});
    void openCrop(const QImage& image);

    std::optional<ExerciseRecord> m_exerciseDetails;
    ExerciseEditorData m_data;
    CustomTextField* m_exerciseName = nullptr;
    CustomTextField* m_musclegroupName = nullptr;
    platform::TextView* m_descriptionTextView = nullptr;
    platform::SegmentedControl* m_segControl = nullptr;
    platform::ImageView* m_descriptionImageView = nullptr;
    platform::BarButtonItem* m_rightButton = nullptr;
    MuscleSelector* m_selector = nullptr;
    QPointer<PKHPickerContainerView> m_picker;
    platform::PopoverController* m_popover = nullptr;
    QString m_muscleGroup;
    QString m_groupBeforePicker;
    QStringList m_musclegroupArray;
    QStringList m_musclesTosave;
    QStringList m_allExerciseNames;
    QString m_imageName;
    bool m_exerciseNameEmpty = true;
    bool m_isApproved = false;
    bool m_saving = false;
    int m_keyboardTop = -1; // in the form's view while the keyboard is up
    ExercisePhotoFile m_photoFile;
    QImage m_croppedImageToSave;
    platform::Button* m_photoButton = nullptr;
    QPointer<platform::ImagePickerController> m_imagePicker;
    QPointer<platform::ImageCropViewController> m_crop;
    QPointer<platform::PopoverController> m_photoPopover;
};
