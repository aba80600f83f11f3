/*
 * Edits one exercise, or creates one when no details were handed over. viewDidLoad builds the
 * widgets and decides once between the two; after that the muscle group picker, the muscle
 * selector and the photo screens each leave their result in a member. Save checks the fields,
 * shows an overlay and queues the database work, which gathers those members into a record and
 * inserts or updates it. A refused or failed save keeps the form open, a successful one pops it.
 * The picker and photo screens are tracked by pointers that also bar a second one from opening.
 */
#include "catalogue/ExerciseAddViewController.h"

#include "catalogue/CatalogueTableLook.h"
#include "catalogue/MuscleGroupNames.h"
#include "catalogue/MuscleSelector.h"
#include "core/RunState.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/ExercisePicture.h"
#include "core/widgets/PKHPickerContainerView.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/SharedStatusBarMessage.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/ImageCropViewController.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>

using platform::uiText;
using SaveResult = ExerciseEditorData::SaveResult;

const QString ExerciseAddViewController::kExerciseUpdatedNotification = QStringLiteral("ExerciseUpdated");

namespace {

constexpr int kFieldHeight = 35;
constexpr int kSegmentHeight = 29;
constexpr int kPickerContentWidth = 320;
constexpr int kPickerContentHeight = 260;
constexpr int kDescriptionMinimumHeight = 60;

bool isPad() { return platform::Device::current().isPad(); }

void logEvent(const char* action)
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Exercise Edit -> %1").arg(QLatin1String(action)));
}

// Both the call that fills in this text and the one that recognises it at the first edit come
// here, so the two compare equal in whatever language uiText returns.
QString descriptionPlaceholder() { return uiText("DescriptionPlaceholder", "Add description here..."); }

} // namespace

ExerciseAddViewController::ExerciseAddViewController(QObject* owner)
    : platform::ViewController(owner)
{
}

ExerciseAddViewController::~ExerciseAddViewController()
{
    // The phone's picker lies in the tab bar controller's view, which outlives the form.
    if (m_picker)
        delete m_picker.data();
}

// Null unless the picker is open: closePicker clears the pointer. Unlike the accessors below, this
// one does not load the view, as the picker is made by a tap and not by viewDidLoad.
PKHPickerContainerView* ExerciseAddViewController::musclegroupPickerView() const { return m_picker; }

// The widgets are created in viewDidLoad, so view() is called first to make sure that has run;
// without it a caller that asks before the form is shown would get no field. The accessors below
// do the same.
CustomTextField* ExerciseAddViewController::exerciseNameField()
{
    view();
    return m_exerciseName;
}

CustomTextField* ExerciseAddViewController::musclegroupNameField()
{
    view();
    return m_musclegroupName;
}

platform::TextView* ExerciseAddViewController::descriptionTextView()
{
    view();
    return m_descriptionTextView;
}

platform::SegmentedControl* ExerciseAddViewController::segControl()
{
    view();
    return m_segControl;
}

platform::ImageView* ExerciseAddViewController::descriptionImageView()
{
    view();
    return m_descriptionImageView;
}

MuscleSelector* ExerciseAddViewController::muscleSelector()
{
    view();
    return m_selector;
}

platform::BarButtonItem* ExerciseAddViewController::rightButton()
{
    view();
    return m_rightButton;
}

platform::InterfaceOrientationMask ExerciseAddViewController::supportedInterfaceOrientations() const
{
    return CatalogueTableLook::orientations();
}

void ExerciseAddViewController::viewDidLoad()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Exercise Edit"));
    PatternBackground::apply(view());
    SharedStatusBarMessage::registerStyle();
    QWidget* form = view();

    const auto field = [form, this](const QString& placeholder, const QString& name) {
        auto* textField = new CustomTextField(form);
        textField->setPlaceholderText(placeholder);
        textField->setAccessibleName(name);
        textField->setFont(AppLook::helveticaNeue(17));
        textField->setTextColor(AppLook::darkGrayText());
        textField->setDelegate(this);
        return textField;
    };
    m_exerciseName = field(uiText("ENplaceholder", "Enter Exercise Name"), uiText("ExerciseName", "Exercise name"));
    m_musclegroupName = field(uiText("Mplaceholder", "Choose a muscle group"), uiText("MuscleGroupField", "Muscle group"));

    m_descriptionTextView = new platform::TextView(form);
    m_descriptionTextView->setAccessibleName(uiText("ExerciseDescription", "Exercise description"));
    m_descriptionTextView->setFont(AppLook::helveticaNeue(15));
    m_descriptionTextView->setTextColor(AppLook::darkGrayText());
    platform::LayerStyle layer;
    layer.backgroundColor = AppLook::cellBackground();
    layer.cornerRadius = 4;
    layer.clipsToBounds = true;
    layer.borderWidth = 0.5;
    layer.borderColor = AppLook::lightGray();
    m_descriptionTextView->setLayerStyle(layer);
    m_descriptionTextView->setDelegate(this);
    m_descriptionTextView->setText(m_exerciseDetails ? m_exerciseDetails->description : QString());

    // The picture; its photo belongs to exercises of the user's own.
    m_descriptionImageView = new platform::ImageView(form);
    m_descriptionImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_descriptionImageView->setAccessibilityLabel(uiText("ExercisePicture", "Exercise picture"));
    showPicture();
    // The picture's tap: a clear button over it, so that assistive tools reach it too.
    m_photoButton = new platform::Button(platform::ButtonType::Custom, form);
    m_photoButton->setAccessibilityLabel(uiText("ChoosePhotoForExercise", "Take or choose a photo"));
    connect(m_photoButton, &platform::Button::clicked, this, [this] { selectImage(); });

    // The index the selector reports is the place in m_musclesTosave: 0 is saved as the primary
    // muscle, 1 as the secondary. The list gets its two entries further down in viewDidLoad, so
    // the callback relies on not being called before that.
    m_selector = new MuscleSelector(form, isPad(), [this](int which, const QString& muscle) {
        m_musclesTosave[which] = muscle;
    });
    m_segControl = new platform::SegmentedControl(form);
    m_segControl->insertSegmentWithTitle(uiText("SegControl0", "Image"), 0);
    m_segControl->insertSegmentWithTitle(uiText("SegControl1", "Muscle"), 1);
    m_segControl->insertSegmentWithTitle(uiText("SegControl2", "Description"), 2);
    m_segControl->setTintColor(Qt::darkGray);
    // Selected before valueChanged is connected, so segmentChanged cannot run here. It would leave
    // just one part visible, on a tablet too.
    m_segControl->setSelectedSegmentIndex(MuscleSegment);
    m_segControl->setAccessibleName(uiText("ExerciseSections", "Exercise sections"));
    connect(m_segControl, &platform::SegmentedControl::valueChanged, this, [this] { segmentChanged(); });
    // The phone shows one part at a time; the tablet has room for all three until a segment is chosen.
    m_selector->setShown(true);
    m_descriptionImageView->setVisible(isPad());
    m_descriptionTextView->setVisible(isPad());
    m_photoButton->setVisible(isPad() && takesPhoto());

    m_rightButton = new platform::BarButtonItem(platform::SystemItem::Save, this);
    connect(m_rightButton, &platform::BarButtonItem::triggered, this, [this] { saveExercise(); });
    navigationItem()->setRightBarButtonItem(m_rightButton);

    m_musclegroupArray = MuscleGroupNames::all();
    const QString ownName = m_exerciseDetails ? m_exerciseDetails->name : QString();
    // When the names cannot be read the list is empty, and every edited name then passes
    // checkIfExerciseExists. The save itself still answers NameTaken, so this list is the early
    // check and not the last one.
    m_allExerciseNames = m_data.getAllExerciseNamesFromTableExercise(ownName).value_or(QStringList());

    if (!m_exerciseDetails)
        m_descriptionTextView->setText(descriptionPlaceholder());
    if (m_exerciseDetails) {
        m_exerciseName->setText(m_exerciseDetails->name);
        setMuscleGroupShown(m_exerciseDetails->musclegroup);
        m_musclesTosave = {m_exerciseDetails->primaryMuscle, m_exerciseDetails->secondaryMuscle};
    } else {
        // A new exercise starts with these two texts, and they are stored as they stand for a
        // muscle the selector never reports.
        m_musclesTosave = {QStringLiteral("PMMMMM"), QStringLiteral("SMMMMM")};
    }
    // Taken once, from the name the form opens with, and not updated while the user types.
    // saveWork inserts when it is true and updates when it is false, so an exercise whose name is
    // cleared and typed again is still updated.
    m_exerciseNameEmpty = m_exerciseName->text().isEmpty();
    m_isApproved = !m_exerciseNameEmpty;
    connect(m_exerciseName, &platform::TextField::editingChanged, this, [this] { checkIfExerciseExists(); });

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::Keyboard::willShowNotification(), [this](const platform::Notification& n) {
        keyboardWillShow(n.userInfo.value(platform::Keyboard::frameEndKey()).toRect());
    });
    center.addObserver(this, platform::Keyboard::willHideNotification(),
                       [this](const platform::Notification&) { keyboardWillHide(); });
    // The filter goes on last because layoutForm places every part and only checks that the name
    // field exists; a resize handled earlier could meet parts not yet made. Sizes set before this
    // point are caught up by the direct call.
    form->installEventFilter(this);
    layoutForm();
}

void ExerciseAddViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (m_selector && m_selector->isShown())
        m_selector->startTips();
}

void ExerciseAddViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (m_selector)
        m_selector->dismissTips();
}

// A resource name wins; only without one is the exercise's own photo decoded. This shows the
// stored picture, while a photo cropped in this editor is put on screen by the crop callback.
void ExerciseAddViewController::showPicture()
{
    if (const std::optional<QString> name = ExercisePicture::resourceName(m_exerciseDetails))
        m_descriptionImageView->setImageName(*name);
    else
        m_descriptionImageView->setImage(ExercisePicture::photo(m_exerciseDetails)); // undecodable: empty
}

bool ExerciseAddViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A press arrives here when it hits the bare form or a child that ignores it, and it ends text
    // editing. The event is passed on either way, so the view still handles its own resize and
    // press.
    if (watched == view()) {
        if (event->type() == QEvent::Resize)
            layoutForm();
        else if (event->type() == QEvent::MouseButtonPress)
            backgroundTouched();
    }
    return ViewController::eventFilter(watched, event);
}

void ExerciseAddViewController::layoutForm()
{
    if (!m_exerciseName)
        return;
    const int w = view()->width();
    const int h = view()->height();
    QRect picture;
    QRect description;
    QRect selector;
    if (!isPad()) {
        // The parts are stacked by a running y: the name at 10, the group at 53, the segments at
        // 98 and the content from 137. On a view of 320 by 504 the fields are 290 wide and the
        // picture is 504 - 137 - 10 = 357 high. Picture and description share one rectangle
        // because the phone shows one of them at a time.
        const int m = 15;
        int y = 10;
        m_exerciseName->setGeometry(m, y, w - 2 * m, kFieldHeight);
        y += kFieldHeight + 8;
        m_musclegroupName->setGeometry(m, y, w - 2 * m, kFieldHeight);
        y += kFieldHeight + 10;
        m_segControl->setGeometry(m, y, w - 2 * m, kSegmentHeight);
        y += kSegmentHeight + 10;
        picture = QRect(m, y, w - 2 * m, h - y - 10);
        description = picture;
        selector = QRect(0, y, w, h - y - 10);
    } else {
        // Two columns: the picture over the description, the selector beside them.
        const int m = 20;
        // Three margins are taken off before halving: at a width of 1024 each column is (1024 -
        // 60) / 2 = 482, and the right one starts at 522.
        const int column = (w - 3 * m) / 2;
        m_exerciseName->setGeometry(m, m, column, kFieldHeight);
        m_musclegroupName->setGeometry(2 * m + column, m, column, kFieldHeight);
        m_segControl->setGeometry(m, m + kFieldHeight + 12, w - 2 * m, kSegmentHeight);
        const int top = m + kFieldHeight + 12 + kSegmentHeight + 15;
        // The picture is 4:3 unless that would take more than half the height below the segments.
        // At 1024 by 700, top is 111, so 4:3 asks for 361 but (700 - 111 - 20) / 2 = 284 wins; the
        // description then starts at 405 with a height of 275, and ends level with the selector at
        // 680.
        const int pictureHeight = std::min(column * 3 / 4, (h - top - m) / 2);
        picture = QRect(m, top, column, pictureHeight);
        description = QRect(m, top + pictureHeight + 10, column, h - top - pictureHeight - 10 - m);
        selector = QRect(2 * m + column, top, column, h - top - m);
    }
    m_descriptionImageView->setGeometry(picture);
    m_photoButton->setGeometry(picture);
    // The button has to lie above the picture it covers, or the picture would take the tap.
    m_photoButton->raise();
    // With the keyboard up the description ends above it.
    if (m_keyboardTop >= 0)
        description.setBottom(std::max(description.top() + kDescriptionMinimumHeight, m_keyboardTop - 10));
    m_descriptionTextView->setGeometry(description);
    m_selector->setFrame(selector);
}

void ExerciseAddViewController::keyboardWillShow(const QRect& keyboardFrame)
{
    platform::Window* window = platform::Window::main();
    if (!window || !view()->isVisible())
        return;
    // The keyboard's frame is in window coordinates, the layout in the form's own. With the
    // keyboard's top at 352 and the form starting at 64, m_keyboardTop is 288 and the description
    // ends at 278, unless that would leave it less than about 60 high. mapTo needs the window's
    // view to be an ancestor of the form.
    m_keyboardTop = keyboardFrame.top() - view()->mapTo(window->view(), QPoint(0, 0)).y();
    layoutForm();
    m_descriptionTextView->ensureCursorVisible();
}

void ExerciseAddViewController::keyboardWillHide()
{
    // Negative means no keyboard; layoutForm then gives the description its full height again.
    m_keyboardTop = -1;
    layoutForm();
}

void ExerciseAddViewController::backgroundTouched()
{
    m_exerciseName->resignFirstResponder();
    m_descriptionTextView->resignFirstResponder();
}

bool ExerciseAddViewController::textFieldShouldReturn(platform::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

// Both text fields have the form as their delegate, so this decides for each: the name field may
// take the keyboard, the group field answers false and opens the picker.
bool ExerciseAddViewController::textFieldShouldBeginEditing(platform::TextField* field)
{
    if (field != m_musclegroupName) {
        logEvent("Name Textfield selected");
        return true;
    }
    // Never typed into: the list of groups takes the keyboard's place.
    openMusclegroupPicker();
    return false;
}

void ExerciseAddViewController::textViewDidBeginEditing(platform::TextView* textView)
{
    // The new form's description starts as real text; it goes at the first edit.
    if (m_exerciseNameEmpty && textView->text() == descriptionPlaceholder())
        textView->setText(QString());
}

void ExerciseAddViewController::checkIfExerciseExists()
{
    // The comparison is exact, including case: with "Squat" in the list, "Squat" is refused and
    // "squat" passes. The result is only remembered here; saveWork reads it, so typing a taken
    // name shows no message until Save.
    m_isApproved = !m_allExerciseNames.contains(m_exerciseName->text());
}

// --- Muscle group --------------------------------------------------------------------------------

void ExerciseAddViewController::setMuscleGroupShown(const QString& group)
{
    // The group is kept untranslated for the record, while the field shows its localized name.
    // Whatever is saved or looked up in m_musclegroupArray must therefore come from m_muscleGroup
    // and not from the field's text.
    m_muscleGroup = group;
    m_musclegroupName->setText(group.isEmpty() ? QString() : MuscleGroupNames::localized(group));
}

void ExerciseAddViewController::openMusclegroupPicker()
{
    view();
    logEvent("Musclegroup Textfield selected");
    m_exerciseName->resignFirstResponder();
    m_descriptionTextView->resignFirstResponder();
    // The fields have already given up the keyboard by now, so a second tap on the group field
    // still clears it but leaves the open picker and its remembered group alone.
    if (m_picker)
        return;
    QWidget* host = nullptr;
    // The picker needs a parent that suits the device: on a tablet a content view of its own
    // inside a popover, on a phone the tab bar controller's view, so that it can lie over the tab
    // bar. Outside a tab bar the navigation controller's view serves, and failing that the form
    // itself.
    if (isPad()) {
        auto* content = new platform::ViewController;
        content->view()->resize(kPickerContentWidth, kPickerContentHeight);
        // closePicker dismisses the popover without deleting it, so the one from an earlier
        // opening goes here, before its replacement is made.
        delete m_popover;
        m_popover = new platform::PopoverController(content, this);
        m_popover->setPopoverContentSize(QSize(kPickerContentWidth, kPickerContentHeight));
        m_popover->setDelegate(this);
        host = content->view();
    } else if (platform::TabBarController* tabs = tabBarController()) {
        host = tabs->view();
    } else {
        host = navigationController() ? navigationController()->view() : view();
    }
    m_picker = new PKHPickerContainerView(host, false);
    platform::PickerView* picker = m_picker->pickerView();
    picker->setAccessibleNameForComponent(0, uiText("MuscleGroupField", "Muscle group"));
    picker->setDataSource(this);
    picker->setDelegate(this);
    picker->reloadAllComponents();
    m_picker->setBackgroundColor(Qt::white);
    auto* cancel = new platform::BarButtonItem(platform::SystemItem::Cancel, nullptr);
    auto* done = new platform::BarButtonItem(platform::SystemItem::Done, nullptr);
    connect(cancel, &platform::BarButtonItem::triggered, this, [this] { cancelButtonPressed(); });
    connect(done, &platform::BarButtonItem::triggered, this, [this] { doneButtonPressed(); });
    m_picker->setToolbarItems({cancel, new platform::BarButtonItem(platform::SystemItem::FlexibleSpace, nullptr), done});
    if (m_popover) {
        // Under the field, wherever the detail side has it.
        platform::SplitViewController* split = splitViewController();
        QWidget* in = split && split->detailViewController() ? split->detailViewController()->view() : view();
        const QRect fieldRect(m_musclegroupName->mapTo(in, QPoint(0, 0)), m_musclegroupName->size());
        m_popover->presentPopoverFromRect(fieldRect, in, platform::PopoverArrowDirection::Up, true);
    }
    m_picker->showPickerContainerView();
    // Opens on the group held; a new exercise takes the first group at once.
    m_groupBeforePicker = m_muscleGroup;
    // indexOf gives -1 for an empty or unlisted group, which becomes row 0. An unlisted group is
    // thus shown as the first row but stays in m_muscleGroup until the user selects another; only
    // an empty one is replaced straight away. The group to return to was stored just before that,
    // so it may be empty.
    const qsizetype row = m_musclegroupArray.indexOf(m_muscleGroup);
    picker->selectRow(int(std::max<qsizetype>(row, 0)), 0, false);
    if (m_muscleGroup.isEmpty())
        pickerViewDidSelectRowInComponent(picker, 0, 0);
}

int ExerciseAddViewController::pickerViewNumberOfRowsInComponent(platform::PickerView*, int)
{
    return int(m_musclegroupArray.size());
}

QString ExerciseAddViewController::pickerViewTitleForRowForComponent(platform::PickerView*, int row, int)
{
    return MuscleGroupNames::localized(m_musclegroupArray.value(row));
}

// The range check also covers an empty list: the opening call for row 0 then changes nothing and
// the group stays empty.
void ExerciseAddViewController::pickerViewDidSelectRowInComponent(platform::PickerView*, int row, int)
{
    if (row >= 0 && row < m_musclegroupArray.size())
        setMuscleGroupShown(m_musclegroupArray[row]);
}

void ExerciseAddViewController::doneButtonPressed() { closePicker(); }

// For a new exercise the group remembered is the empty one from before the first row was taken, so
// Cancel empties the field again and Save will ask for a group.
void ExerciseAddViewController::cancelButtonPressed()
{
    // Whatever was held before: a Cancel never changes the exercise's group (or its sets').
    setMuscleGroupShown(m_groupBeforePicker);
    closePicker();
}

void ExerciseAddViewController::closePicker()
{
    if (m_popover)
        m_popover->dismissPopoverAnimated(true);
    if (m_picker)
        m_picker->hidePickerContainerView();
    // Clearing the pointer is what lets the next tap build a new picker; while it is set,
    // openMusclegroupPicker returns early.
    m_picker = nullptr;
}

// --- Segments ------------------------------------------------------------------------------------

void ExerciseAddViewController::segmentChanged()
{
    const int segment = m_segControl->selectedSegmentIndex();
    m_exerciseName->resignFirstResponder();
    if (segment != DescriptionSegment)
        m_descriptionTextView->resignFirstResponder();
    m_descriptionImageView->setVisible(segment == ImageSegment);
    // The button follows the picture and must not stay when the description is chosen: on a phone
    // both have the same rectangle with the button raised on top, so it would take the taps meant
    // for the text.
    m_photoButton->setVisible(segment == ImageSegment && takesPhoto());
    m_descriptionTextView->setVisible(segment == DescriptionSegment);
    m_selector->setShown(segment == MuscleSegment);
    if (segment == DescriptionSegment)
        m_selector->dismissTips();
}

// --- Saving --------------------------------------------------------------------------------------

void ExerciseAddViewController::saveExercise()
{
    view();
    // A save is under way from the first tap until finishSave. Between the two the event loop
    // runs, so a second tap or call could otherwise queue the same insert twice.
    if (m_saving)
        return;
    if (m_exerciseName->text().isEmpty()) {
        SharedStatusBarMessage::show(uiText("ExerciseEmpty", "Please enter execise name"));
        return;
    }
    if (m_musclegroupName->text().isEmpty()) {
        SharedStatusBarMessage::show(uiText("MusclegroupEmpty", "Please select muscle group"));
        return;
    }
    // Set only after both field checks have passed, since those returns do not go through
    // finishSave. Every way out of saveWork does, which gives the button back and removes the
    // overlay.
    m_saving = true;
    m_rightButton->setEnabled(false);
    if (platform::NavigationController* nav = navigationController())
        platform::ProgressOverlay::showOn(nav->view(), true);
    // Behind the current event, so that the overlay is drawn before the database work.
    QPointer<ExerciseAddViewController> self(this);
    // The background queue only hands the call on; the work runs on the main thread. The pointer
    // is tested there, right before the call, because the form may have been closed and destroyed
    // in the meantime.
    platform::Dispatch::toBackgroundQueue([self] {
        platform::Dispatch::toMain([self] {
            if (self)
                self->saveWork();
        });
    });
}

void ExerciseAddViewController::saveWork()
{
    // A photo cropped in this editor, else the stored picture text (a new exercise: none).
    m_imageName = m_exerciseDetails ? m_exerciseDetails->image : QStringLiteral("image");
    // Without a photo from this editor the stored text is written back unchanged, so editing only
    // the name or description keeps the picture.
    if (const std::optional<QString> photo = m_photoFile.imageText())
        m_imageName = *photo;
    const QString name = m_exerciseName->text();
    const QString exists = uiText("ExerciseNotSaved", "Exercise with this name already exists. Please choose another name.");
    if (!m_isApproved) {
        SharedStatusBarMessage::show(exists);
        finishSave();
        return;
    }
    ExerciseRecord record;
    record.name = name;
    record.musclegroup = m_muscleGroup;
    record.primaryMuscle = m_musclesTosave.value(0);
    record.secondaryMuscle = m_musclesTosave.value(1);
    record.image = m_imageName;
    record.description = m_descriptionTextView->text();
    SaveResult result;
    if (m_exerciseNameEmpty) {
        // A new record gets these fixed texts. The id matters later: takesPhoto compares against
        // the same "id", so an exercise inserted here can still be given a photo when it is edited
        // again.
        record.icon = QStringLiteral("icon");
        record.video = QStringLiteral("video");
        record.skillLevel = QStringLiteral("skill");
        record.id = QStringLiteral("id");
        result = m_data.insertRecordIntoTableExercise(record);
    } else {
        record.icon = m_exerciseDetails->icon;
        record.video = m_exerciseDetails->video;
        record.skillLevel = m_exerciseDetails->skillLevel;
        record.id = m_exerciseDetails->id;
        // The name the form opened with finds the exercise, and the record carries the new one.
        // Renaming "Curl" to "Hammer curl" passes "Curl" first; with the edited name there, the
        // old entry would not be found.
        result = m_data.updateTableExercisewithName(m_exerciseDetails->name, record);
    }
    if (result == SaveResult::NameTaken) {
        // Taken since the form opened.
        m_allExerciseNames << name;
        // Pressing Save again with the same text is now refused before the database is asked.
        // Editing the name runs checkIfExerciseExists, which lifts this as soon as the text
        // differs from the names in the list.
        m_isApproved = false;
        SharedStatusBarMessage::show(exists);
        finishSave();
        return;
    }
    // Nothing about the name is recorded here, so after a failure the same input can be saved
    // again without an edit.
    if (result == SaveResult::Failed) {
        SharedStatusBarMessage::show(uiText("ExerciseSaveFailed", "The exercise was not saved. Please try again."));
        finishSave();
        return;
    }
    if (m_exerciseNameEmpty) {
        SharedStatusBarMessage::show(uiText("ExerciseSaved", "Exercise saved"));
        logEvent("New Exercise Added");
    } else {
        SharedStatusBarMessage::show(uiText("ExerciseUpdated", "Exercise details updated"));
        // Posted after the update has succeeded, so that an observer that reads the exercise again
        // finds the new values.
        platform::NotificationCenter::defaultCenter().post(kExerciseUpdatedNotification, this);
        if (RunState* state = RunState::current())
            state->setExerciseNameForDB(name);
        logEvent("Exercise Updated");
    }
    // finishSave comes before the pop because it reaches the overlay through the form's navigation
    // controller, which a popped form may no longer have. The pop is the last step, so nothing
    // here touches the form after it.
    platform::NavigationController* nav = navigationController();
    finishSave();
    if (nav)
        nav->popViewController(true);
}

void ExerciseAddViewController::finishSave()
{
    m_saving = false;
    m_rightButton->setEnabled(true);
    if (platform::NavigationController* nav = navigationController())
        platform::ProgressOverlay::hideFor(nav->view(), true);
}

// --- Photo ---------------------------------------------------------------------------------------

platform::Button* ExerciseAddViewController::photoButton()
{
    view();
    return m_photoButton;
}

// True for a form without details and for records with the id that saveWork gives new exercises.
// It decides both whether the button is shown and whether selectImage does anything.
bool ExerciseAddViewController::takesPhoto() const
{
    // Built-in exercises keep the catalogue's pictures.
    return !m_exerciseDetails || m_exerciseDetails->id == QLatin1String("id");
}

void ExerciseAddViewController::selectImage()
{
    view();
    // Checked here as well as in the button's visibility, since selectImage can also be called
    // without a tap.
    if (!takesPhoto())
        return;
    auto* sheet = new platform::AlertController(QString(), QString(), platform::AlertControllerStyle::ActionSheet);
    sheet->addAction(uiText("Cancel", "Cancel"), platform::AlertActionStyle::Cancel);
    // The sheet's actions run later, when the form may be gone, so they hold a guarded pointer
    // instead of the form itself. The camera is offered only where the device has one; the library
    // is listed without such a test.
    QPointer<ExerciseAddViewController> self(this);
    if (platform::ImagePickerController::isSourceTypeAvailable(platform::ImagePickerSourceType::Camera))
        sheet->addAction(uiText("TakePhoto", "Take Photo"), platform::AlertActionStyle::Default,
                         [self](platform::AlertAction*) {
                             if (self)
                                 self->showCameraImagePicker();
                         });
    sheet->addAction(uiText("ChoosePhoto", "Choose Photo"), platform::AlertActionStyle::Default,
                     [self](platform::AlertAction*) {
                         if (self)
                             self->showGalleryImagePicker();
                     });
    if (isPad()) {
        const int w = view()->width();
        QWidget* in = tabBarController() ? tabBarController()->view() : view();
        sheet->setSourceView(in, QRect(w / 2, (w - 700) / 2, 320, 700));
        sheet->setPermittedArrowDirections({});
    }
    presentViewController(sheet, true);
}

void ExerciseAddViewController::showCameraImagePicker() { showImagePicker(platform::ImagePickerSourceType::Camera); }

void ExerciseAddViewController::showGalleryImagePicker()
{
    showImagePicker(platform::ImagePickerSourceType::PhotoLibrary);
}

void ExerciseAddViewController::showImagePicker(platform::ImagePickerSourceType source)
{
    // One photo screen at a time: the picker and the crop view each hold their pointer from
    // opening until their finish or cancel callback clears it. A callback that left it set would
    // block further photos.
    if (m_imagePicker || m_crop)
        return;
    auto* picker = new platform::ImagePickerController(source);
    picker->setDelegate(this);
    m_imagePicker = picker;
    // The camera is presented by the form itself, on a tablet too, and not in the popover.
    // closePhotoScreen therefore finds no visible popover for it and goes through the presenter.
    if (source == platform::ImagePickerSourceType::Camera) {
        presentViewController(picker, true);
        return;
    }
    presentPhotoScreen(picker);
}

// The library and the crop view: a popover over the whole tab on a tablet, else presented by the
// navigation controller (full screen).
void ExerciseAddViewController::presentPhotoScreen(platform::ViewController* screen)
{
    if (isPad()) {
        auto* popover = new platform::PopoverController(screen, this);
        popover->setPopoverContentSize(platform::Device::current().applicationFrame().size());
        // Each popover serves one screen and is deleted once dismissed. deleteLater is used
        // because the signal is still being sent by the popover at that moment.
        connect(popover, &platform::PopoverController::dismissed, popover, &QObject::deleteLater);
        m_photoPopover = popover;
        QWidget* in = tabBarController() ? tabBarController()->view() : view();
        popover->presentPopoverFromRect(QRect(0, 0, view()->width(), view()->height()), in,
                                        platform::PopoverArrowDirections(), true);
        return;
    }
    if (platform::NavigationController* nav = navigationController())
        nav->presentViewController(screen, true);
    else
        presentViewController(screen, true);
}

// Takes down whichever way the screen was shown: a visible popover is dismissed, anything else is
// dismissed by its presenter. The follow-up step is optional and runs in each case, at once after
// a popover or when there is no presenter, and otherwise as the completion of the dismissal.
void ExerciseAddViewController::closePhotoScreen(platform::ViewController* screen, std::function<void()> then)
{
    // The focus stays on the picture, so that no field (and no keyboard) takes it as they go.
    m_photoButton->setFocus(Qt::OtherFocusReason);
    if (m_photoPopover && m_photoPopover->isPopoverVisible()) {
        m_photoPopover->dismissPopoverAnimated(true);
        if (then)
            then();
        return;
    }
    platform::ViewController* presenter = screen ? screen->presentingViewController() : nullptr;
    if (!presenter) {
        if (then)
            then();
        return;
    }
    presenter->dismissViewController(true, std::move(then));
}

void ExerciseAddViewController::imagePickerControllerDidFinishPickingImage(platform::ImagePickerController* picker,
                                                                           const QImage& image)
{
    // The crop view comes once the picker has gone.
    m_imagePicker = nullptr;
    QPointer<ExerciseAddViewController> self(this);
    // The image is captured by value because the step may run after this callback has returned,
    // when the reference may no longer be valid. The form is tested again for the same reason.
    closePhotoScreen(picker, [self, image] {
        if (self)
            self->openCrop(image);
    });
}

void ExerciseAddViewController::imagePickerControllerDidCancel(platform::ImagePickerController* picker)
{
    m_imagePicker = nullptr;
    closePhotoScreen(picker);
}

void ExerciseAddViewController::openCrop(const QImage& image)
{
    // An image that could not be loaded ends the photo here without a message, with the picker
    // already closed and the form unchanged.
    if (m_crop || image.isNull())
        return;
    auto* crop = new platform::ImageCropViewController;
    crop->setImage(image);
    crop->setBlurredBackground(true);
    crop->setDelegate(this);
    PatternBackground::apply(crop->view());
    m_crop = crop;
    // The crop view is shown inside a navigation controller of its own, and that is the screen
    // that was presented. Both callbacks below therefore close crop->navigationController() and
    // not the crop view.
    auto* nav = new platform::NavigationController(crop);
    presentPhotoScreen(nav);
}

// saveWork asks m_photoFile for the picture text, so the write has to succeed before the form
// shows the photo. If it fails, the earlier picture stays on screen with a message. The crop view
// closes in both cases, and another try starts from the photo button.
void ExerciseAddViewController::imageCropViewControllerDidFinishCroppingImage(platform::ImageCropViewController* crop,
                                                                              const QImage& cropped)
{
    // Shown only once it is kept: a photo on screen is the photo Save stores.
    if (m_photoFile.write(cropped)) {
        m_croppedImageToSave = cropped;
        m_descriptionImageView->setImage(cropped);
    } else {
        SharedStatusBarMessage::show(uiText("PhotoNotKept", "The photo could not be kept. Please try again."));
    }
    m_crop = nullptr;
    closePhotoScreen(crop->navigationController());
}

// Nothing is written, so a photo cropped earlier in this editor stays both on screen and in line
// for saving. The picker has already closed by now, so the user lands on the form and not back in
// the library.
void ExerciseAddViewController::imageCropViewControllerDidCancel(platform::ImageCropViewController* crop)
{
    m_crop = nullptr;
    closePhotoScreen(crop->navigationController());
}
