/*
 * Shows one exercise on a screen of its own: name, muscle group, picture or animation, two muscle
 * maps and description, with a button that either closes the screen or opens a menu of actions.
 * The exercise is looked up by the name held in RunState; readRecord stores the result, showRecord
 * copies it into the views and layoutViews places them, in that order, since the tablet's text
 * height depends on the text shown. Phones swap the parts with a segmented control and open the
 * graph on turning to landscape, while tablets show the parts together. The menu actions work from
 * the stored record.
 */
#include "catalogue/ExerciseDetailViewController.h"

#include "catalogue/CatalogueMode.h"
#include "catalogue/CatalogueTableLook.h"
#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/MuscleGroupNames.h"
#include "core/ExerciseActionScreens.h"
#include "core/RunState.h"
#include "core/db/LocalWallClock.h"
#include "core/graph/GraphController.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/ExercisePicture.h"
#include "core/widgets/PatternBackground.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/gestures/DropDownMenu.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

using platform::uiText;

// Used as the log's workout name when the screen was reached in browse mode. It is a data value
// handed on with the log, so it does not go through uiText as the visible texts do.
const QString ExerciseDetailViewController::kBrowseWorkoutName = QStringLiteral("sommmmme workkkkkout");

namespace {

constexpr int kMargin = 10;
constexpr int kNameHeight = 30;
constexpr int kGroupHeight = 24;
constexpr int kSegmentHeight = 29;

bool isPad() { return platform::Device::current().isPad(); }

// The action is appended as it is, so callers bring their own separator, as in " -> Edit". An
// empty string records the opening of the menu itself.
void logEvent(const QString& action)
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Exercise Details -> Action Button") + action);
}

// A built-in exercise cycles through its three frames; one of the user's own shows "image" or
// its photo (empty when the text does not decode).
void applyPictureRule(platform::ImageView* view, const std::optional<ExerciseRecord>& record)
{
    // The view is reused for whatever record comes next, so the running animation and its frame
    // names go first. Without this, frames of a built-in exercise could stay behind when the next
    // record is missing or has a photo.
    view->stopAnimating();
    view->setAnimationImageNames({});
    if (!record) {
        view->setImage(QImage());
        return;
    }
    // The literal text "id" in the id field marks an exercise of the user's own; any other id is
    // treated as built-in.
    if (record->id == QLatin1String("id")) {
        if (record->image == QLatin1String("image"))
            view->setImageName(QStringLiteral("image"));
        else
            view->setImage(ExercisePicture::decodePhoto(record->image));
        return;
    }
    view->setImage(QImage());
    // The three frame names come from the record's image text: "squat" would give "squat-1",
    // "squat-2" and "squat-3". The still image is cleared just before, so an earlier photo does
    // not remain under the frames.
    view->setAnimationImageNames({record->image + "-1", record->image + "-2", record->image + "-3"});
    view->setAnimationDuration(2.0);
    view->setAnimationRepeatCount(0);
    view->startAnimating();
}

// Picks the image name for a muscle map. The none marker gives the plain outline, otherwise the
// suffix is joined on: with the suffix " PM", "Biceps" becomes "Biceps PM", while "PMMMMM" becomes
// "muscleman-front-cut". The suffix carries its own leading space.
QString mapName(const QString& muscle, const QString& none, const QString& outline, const QString& suffix)
{
    return muscle == none ? outline : muscle + suffix;
}

} // namespace

ExerciseDetailViewController::ExerciseDetailViewController(QObject* owner)
    : ViewController(owner)
{
    setTitle(uiText("ExerciseDetails", "Exercise Details"));
}

// The scheduled tip and the observers hold callbacks that capture this object, so they are
// cancelled and removed before it goes away. Orientation notifications are ended under the same
// conditions under which viewDidLoad began them, a loaded view on a phone, which keeps the begin
// and end calls paired.
ExerciseDetailViewController::~ExerciseDetailViewController()
{
    platform::Scheduler::main().cancelAll(this);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (isViewLoaded() && !isPad())
        platform::Device::current().endGeneratingDeviceOrientationNotifications();
    if (m_tip)
        m_tip->dismissAnimated(false);
}

platform::Label* ExerciseDetailViewController::exerciseNameLabel()
{
    // Asking for the view first makes sure viewDidLoad has run, because the label does not exist
    // before that. The other accessors below follow the same pattern for the same reason.
    view();
    return m_exerciseName;
}

platform::Label* ExerciseDetailViewController::musclegroupNameLabel()
{
    view();
    return m_musclegroupName;
}

platform::ImageView* ExerciseDetailViewController::descriptionImageView()
{
    view();
    return m_descriptionImageView;
}

platform::ImageView* ExerciseDetailViewController::muscleImageView()
{
    view();
    return m_muscleImageView;
}

platform::ImageView* ExerciseDetailViewController::muscleImageView2()
{
    view();
    return m_muscleImageView2;
}

platform::TextView* ExerciseDetailViewController::descriptionTextView()
{
    view();
    return m_descriptionTextView;
}

platform::SegmentedControl* ExerciseDetailViewController::menuSegmentedControl()
{
    view();
    return m_menuSegmentedControl;
}

platform::TableView* ExerciseDetailViewController::tableView()
{
    view();
    return m_table;
}

platform::BarButtonItem* ExerciseDetailViewController::rightButton()
{
    view();
    return m_rightButton;
}

platform::InterfaceOrientationMask ExerciseDetailViewController::supportedInterfaceOrientations() const
{
    return CatalogueTableLook::orientations();
}

// Builds the views once, in dependency order: table, cells, the views inside the cells, then the
// controls above the table. Data source, event filter and first layout come last, when everything
// they touch exists.
void ExerciseDetailViewController::viewDidLoad()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Exercise Detail"));
    // Its handler does nothing: the record is read again at every appearance.
    platform::NotificationCenter::defaultCenter().addObserver(this, ExerciseAddViewController::kExerciseUpdatedNotification,
                                                              [](const platform::Notification&) {});
    QWidget* root = view();
    PatternBackground::apply(root);
    navigationItem()->setBackBarButtonItem(
        new platform::BarButtonItem(uiText("BackButton", "Back"), platform::BarButtonItemStyle::Bordered, this));
    // Fills m_exerciseArray for the showRecord call at the end of this method and for the row
    // height, which measures the record's description.
    readRecord();

    m_table = new platform::TableView(platform::TableViewStyle::Plain, root);
    m_table->setBackgroundBrush(PatternBackground::brush());
    m_table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_table->setAccessibleName(uiText("ExerciseDetails", "Exercise Details"));

    // The two rows are built here once and held in members, and the table gets these same objects
    // whenever it asks for a cell. That lets showRecord and layoutViews address the views inside
    // them directly.
    const auto makeCell = [this](const QString& name) {
        auto* cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, QString(), m_table);
        cell->hide();
        cell->setKept(true);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        cell->setAccessibilityLabel(name);
        return cell;
    };
    m_pictureCell = makeCell(uiText("ExercisePictures", "Picture and muscles"));
    m_descriptionCell = makeCell(uiText("ExerciseDescription", "Exercise description"));

    const auto imageView = [](QWidget* parent, const QString& name) {
        auto* image = new platform::ImageView(parent);
        image->setContentMode(platform::ContentMode::ScaleAspectFit);
        image->setAccessibilityLabel(name);
        return image;
    };
    m_descriptionImageView = imageView(m_pictureCell->contentView(), uiText("ExercisePicture", "Exercise picture"));
    m_muscleImageView = imageView(m_pictureCell->contentView(), uiText("PrimaryMuscleMap", "Primary muscle"));
    m_muscleImageView2 = imageView(m_pictureCell->contentView(), uiText("SecondaryMuscleMap", "Secondary muscle"));

    // The phone shows the description in the picture's place; the tablet in its own row.
    m_descriptionTextView = new platform::TextView(isPad() ? m_descriptionCell->contentView() : m_pictureCell->contentView());
    m_descriptionTextView->setAccessibleName(uiText("ExerciseDescription", "Exercise description"));
    m_descriptionTextView->setEditable(false);
    m_descriptionTextView->setFont(AppLook::helveticaNeue(18));
    m_descriptionTextView->setTextColor(AppLook::darkGrayText());
    platform::LayerStyle textLayer;
    textLayer.backgroundColor = Qt::transparent;
    textLayer.cornerRadius = 10;
    textLayer.clipsToBounds = true;
    m_descriptionTextView->setLayerStyle(textLayer);
    // A placeholder that showRecord replaces before this method ends.
    m_descriptionTextView->setText(QStringLiteral("description"));
    m_descriptionTextView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_descriptionTextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On the tablet the row grows to the height of the text, so no scrolling inside the text view
    // is needed. The phone's fixed picture area can be shorter than the text and keeps its
    // vertical scroll bar.
    if (isPad())
        m_descriptionTextView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_menuSegmentedControl = new platform::SegmentedControl(root);
    // The indexes given here must agree with PictureSegment, MuscleSegment and DescriptionSegment,
    // which segmentChanged compares with the selected index.
    m_menuSegmentedControl->insertSegmentWithTitle(uiText("SegControl0", "Image"), 0);
    m_menuSegmentedControl->insertSegmentWithTitle(uiText("SegControl1", "Muscle"), 1);
    m_menuSegmentedControl->insertSegmentWithTitle(uiText("SegControl2", "Description"), 2);
    m_menuSegmentedControl->setTintColor(Qt::darkGray);
    // Selected before the signal is connected, so segmentChanged does not run here. That matters
    // on the tablet, where it would hide the maps and the description; the phone's starting
    // visibility is set by hand further down.
    m_menuSegmentedControl->setSelectedSegmentIndex(PictureSegment);
    m_menuSegmentedControl->setAccessibleName(uiText("ExerciseSections", "Exercise sections"));
    connect(m_menuSegmentedControl, &platform::SegmentedControl::valueChanged, this, [this] { segmentChanged(); });
    // The tablet shows every part at once; its segments would only hide them.
    m_menuSegmentedControl->setVisible(!isPad());

    m_exerciseName = new platform::Label(root);
    m_exerciseName->setFont(AppLook::helveticaNeueBold(18));
    m_exerciseName->setTextColor(AppLook::accentColor());
    m_musclegroupName = new platform::Label(root);
    m_musclegroupName->setFont(AppLook::helveticaNeue(15));
    m_musclegroupName->setTextColor(AppLook::darkGrayText());
    for (platform::Label* label : {m_exerciseName, m_musclegroupName}) {
        platform::LayerStyle layer;
        if (!isPad())
            layer.backgroundColor = AppLook::grey(0.95);
        layer.cornerRadius = 4;
        label->setLayerStyle(layer);
        label->setTextAlignment(Qt::AlignHCenter);
    }

    // The button's role is decided once, here, so m_addLogClick has to be set before the view
    // loads. Done closes the screen; the action button opens the menu.
    if (m_addLogClick) {
        m_rightButton = new platform::BarButtonItem(platform::SystemItem::Done, this);
        connect(m_rightButton, &platform::BarButtonItem::triggered, this, [this] { dismissView(); });
    } else {
        m_rightButton = platform::BarButtonItem::withImage(QStringLiteral("ActionButton"),
                                                           platform::BarButtonItemStyle::Bordered, this);
        m_rightButton->setAccessibilityLabel(uiText("Actions", "Actions"));
        connect(m_rightButton, &platform::BarButtonItem::triggered, this, [this] { exerciseAction(); });
    }
    navigationItem()->setRightBarButtonItem(m_rightButton);

    m_menu = new platform::DropDownMenu(this);
    m_menu->setItemsAlignedRight(true);
    m_menu->setCloseImageName(QStringLiteral("closex"));
    m_menu->addItem(uiText("Edit", "Edit"), QStringLiteral("704-compose_orange"), [this] { actionSheetEditExercise(); });
    m_menu->addItem(uiText("AddLogForExercise", "Add log"), QStringLiteral("830-pencil_orange"),
                    [this] { actionSheetAddLog(); });
    m_menu->addItem(uiText("AddExerciseToWorkout", "Add to workout"), QStringLiteral("809-clipboard_orange"),
                    [this] { actionSheetAddToWorkout(); });
    m_menu->addItem(uiText("Graph", "Graph"), QStringLiteral("858-line-chart_orange"), [this] { actionSheetGraph(); });

    // Phones alone listen for rotation, since there it opens and closes the graph. The begin call
    // is matched by the end call in the destructor.
    if (!isPad()) {
        platform::Device& device = platform::Device::current();
        device.beginGeneratingDeviceOrientationNotifications();
        platform::NotificationCenter::defaultCenter().addObserver(
            this, platform::Device::orientationDidChangeNotification(), [this](const platform::Notification&) { didRotate(); });
        // Matches the picture segment selected above, because segmentChanged has not run yet. The
        // picture stays visible and the views sharing its row start hidden.
        m_muscleImageView->setVisible(false);
        m_muscleImageView2->setVisible(false);
        m_descriptionTextView->setVisible(false);
    }
    // Connected after both cells exist, since the table's questions are answered with them.
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    // Lets eventFilter see the root view's resizes, which is how the layout follows size changes.
    root->installEventFilter(this);
    // The text goes in before the layout, because on the tablet layoutViews measures the
    // description that the text view holds.
    showRecord();
    layoutViews();
}

// Reads the record afresh, so changes saved in the editor show on return. The table is reloaded
// last because a changed description can change the height of its row.
void ExerciseDetailViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    readRecord();
    showRecord();
    layoutViews();
    m_table->reloadData();
    // The tip is scheduled with this object as its owner, so the cancelAll in viewWillDisappear
    // drops it if the screen goes away before the delay is over.
    if (platform::UserDefaults::standard().boolForKey(QStringLiteral("ShowTipps")))
        platform::Scheduler::main().after(600, this, [this] { showFirstTipp(); });
}

// Stops a tip that is still waiting and takes down one already shown, so neither outlasts the
// screen's time in view.
void ExerciseDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    platform::Scheduler::main().cancelAll(this);
    if (m_tip)
        m_tip->dismissAnimated(true);
}

bool ExerciseDetailViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes of the root view alone trigger a layout. The event still goes on to the base class,
    // so nothing is swallowed here.
    if (watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return ViewController::eventFilter(watched, event);
}

// Looks the exercise up by name, not by id. Without a current RunState the lookup uses an empty
// name; a lookup that finds nothing leaves m_exerciseArray empty, a state the other methods test
// for.
void ExerciseDetailViewController::readRecord()
{
    const QString name = RunState::current() ? RunState::current()->exerciseNameForDB() : QString();
    m_exerciseArray = m_data.getExerciseFromTableExerciseWithName(name);
}

void ExerciseDetailViewController::showRecord()
{
    // Without a record the name that was searched for is still shown, so the screen is not left
    // untitled, while group, description and images are emptied.
    const QString shownName = m_exerciseArray ? m_exerciseArray->name
                                              : (RunState::current() ? RunState::current()->exerciseNameForDB() : QString());
    m_exerciseName->setText(shownName);
    m_musclegroupName->setText(m_exerciseArray ? MuscleGroupNames::localized(m_exerciseArray->musclegroup) : QString());
    m_descriptionTextView->setText(m_exerciseArray ? m_exerciseArray->description : QString());
    applyPictureRule(m_descriptionImageView, m_exerciseArray);
    if (m_exerciseArray) {
        // Primary and secondary muscle have different none markers, outlines and suffixes: the
        // primary one falls back to the front figure, the secondary one to the back figure.
        m_muscleImageView->setImageName(mapName(m_exerciseArray->primaryMuscle, QStringLiteral("PMMMMM"),
                                                QStringLiteral("muscleman-front-cut"), QStringLiteral(" PM")));
        m_muscleImageView2->setImageName(mapName(m_exerciseArray->secondaryMuscle, QStringLiteral("SMMMMM"),
                                                 QStringLiteral("muscleman-back-cut"), QStringLiteral(" SM")));
    } else {
        m_muscleImageView->setImage(QImage());
        m_muscleImageView2->setImage(QImage());
    }
    // Nothing to act on without a record; Done always works.
    if (!m_addLogClick)
        m_rightButton->setEnabled(m_exerciseArray.has_value());
}

void ExerciseDetailViewController::layoutViews()
{
    // The table stands for the whole set of views: until it exists there is nothing to place.
    if (!m_table)
        return;
    const int w = view()->width();
    const int h = view()->height();
    int y = kMargin;
    // On the phone the three controls are stacked and y moves down past each: 10, then 10 + 30 + 4
    // = 44, then 44 + 24 + 8 = 76, then 76 + 29 + 6 = 111, where the table begins.
    if (!isPad()) {
        m_exerciseName->setGeometry(kMargin, y, w - 2 * kMargin, kNameHeight);
        y += kNameHeight + 4;
        m_musclegroupName->setGeometry(kMargin, y, w - 2 * kMargin, kGroupHeight);
        y += kGroupHeight + 8;
        m_menuSegmentedControl->setGeometry(kMargin, y, w - 2 * kMargin, kSegmentHeight);
        y += kSegmentHeight + 6;
    } else {
        // On the tablet name and group share one line. With a width of 768, half is (768 - 30) / 2
        // = 369; the group starts at x 389 and ends at 758, leaving the right margin of 10. It
        // sits 3 lower than the name to centre its smaller height. The table then begins at y 50.
        const int half = (w - 3 * kMargin) / 2;
        m_exerciseName->setGeometry(kMargin, y, half, kNameHeight);
        m_musclegroupName->setGeometry(2 * kMargin + half, y + (kNameHeight - kGroupHeight) / 2, half, kGroupHeight);
        y += kNameHeight + kMargin;
    }
    // In a view shorter than the controls above the table, the height stops at zero instead of
    // turning negative.
    m_table->setGeometry(0, y, w, std::max(0, h - y));
    const int inner = w - 2 * kMargin;
    if (!isPad()) {
        // Positions from here on are relative to the cell's content, so y starts at 0 again.
        // Picture and description share one area and the two maps split it; segmentChanged decides
        // which of them is visible. For a width of 320, inner is 300 and a map is 145 wide, at x
        // 10 and x 165.
        const QRect area(kMargin, 0, inner, kPictureRowHeight);
        m_descriptionImageView->setGeometry(area);
        m_descriptionTextView->setGeometry(area);
        const int mapWidth = (inner - kMargin) / 2;
        m_muscleImageView->setGeometry(kMargin, 0, mapWidth, kPictureRowHeight);
        m_muscleImageView2->setGeometry(2 * kMargin + mapWidth, 0, mapWidth, kPictureRowHeight);
    } else {
        // The picture on the left half, the two maps on the right.
        const int half = (inner - kMargin) / 2;
        // For a width of 768, inner is 748, half is 369 and a map is 179 wide. The picture covers
        // 10 to 379, the maps 389 to 568 and 578 to 757, with gaps of 10 between them.
        const int mapWidth = (half - kMargin) / 2;
        m_descriptionImageView->setGeometry(kMargin, 0, half, kPictureRowHeight);
        m_muscleImageView->setGeometry(2 * kMargin + half, 0, mapWidth, kPictureRowHeight);
        m_muscleImageView2->setGeometry(3 * kMargin + half + mapWidth, 0, mapWidth, kPictureRowHeight);
        // Uses the same function as the table's row height, so the text view and its row stay
        // equally tall.
        m_descriptionTextView->setGeometry(kMargin, 0, inner,
                                           descriptionRowHeight(m_descriptionTextView->toPlainText(), w));
    }
}

// Gives the height of the description row: the wrapped text plus 20, with a floor of 64. Text of
// 30 gives 64, text of 44 also gives 44 + 20 = 64, and text of 100 gives 120, so there is no jump
// at the limit.
int ExerciseDetailViewController::descriptionRowHeight(const QString& description, int viewWidth)
{
    // Must be the font set on the description view in viewDidLoad; with a different one the
    // measured height would not fit the text shown.
    const QFontMetrics metrics(AppLook::helveticaNeue(18));
    // The width leaves out 20 for the two side margins, as layoutViews does, and is kept at 1 or
    // more for very narrow views. The 20000 is just ample room for the text to wrap downwards.
    const int needed = metrics.boundingRect(QRect(0, 0, std::max(1, viewWidth - 20), 20000), Qt::TextWordWrap, description)
                           .height();
    return needed < 44 ? 64 : needed + 20;
}

platform::TableViewCell* ExerciseDetailViewController::tableViewCellForRowAtIndexPath(platform::TableView*,
                                                                                    const platform::IndexPath& path)
{
    // The section alone selects the cell; the row number plays no part.
    return path.section == 0 ? m_pictureCell : m_descriptionCell;
}

int ExerciseDetailViewController::tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& path)
{
    if (path.section == 0)
        return kPictureRowHeight;
    // Measures the record's text, while layoutViews measures the text view's. The two agree once
    // showRecord has run, which is why it comes before the reload in viewWillAppear.
    return descriptionRowHeight(m_exerciseArray ? m_exerciseArray->description : QString(), view()->width());
}

// --- Segments ------------------------------------------------------------------------------------

void ExerciseDetailViewController::segmentChanged()
{
    const int segment = m_menuSegmentedControl->selectedSegmentIndex();
    m_descriptionImageView->setVisible(segment == PictureSegment);
    m_muscleImageView->setVisible(segment == MuscleSegment);
    m_muscleImageView2->setVisible(segment == MuscleSegment);
    m_descriptionTextView->setVisible(segment == DescriptionSegment);
}

// --- Actions -------------------------------------------------------------------------------------

void ExerciseDetailViewController::exerciseAction()
{
    // There is nothing to act on without a record. The menu's actions that need one check again
    // for themselves.
    if (!m_exerciseArray)
        return;
    m_menu->presentFromViewController(this, true);
    logEvent(QString());
}

void ExerciseDetailViewController::actionSheetEditExercise()
{
    platform::NavigationController* nav = navigationController();
    if (!m_exerciseArray || !nav)
        return;
    logEvent(QStringLiteral(" -> Edit"));
    auto* editor = new ExerciseAddViewController;
    // The editor must have its record before its view loads, so this comes before the push;
    // without a record it would open as the form for a new exercise. It gets a copy, so this
    // screen sees saved changes through the fresh read in viewWillAppear.
    editor->setExerciseDetails(*m_exerciseArray);
    editor->setTitle(uiText("Edit", "Edit"));
    nav->pushViewController(editor, true);
}

void ExerciseDetailViewController::actionSheetAddLog()
{
    ExerciseActionScreens* screens = ExerciseActionScreens::current();
    if (!m_exerciseArray || !screens)
        return;
    logEvent(QStringLiteral(" -> Log"));
    ExerciseActionScreens::SingleExerciseLog log;
    // The way the catalogue was opened decides the workout name: browsing uses the fixed name,
    // picking uses the workout this screen was given. In any other mode the field keeps its
    // initial value.
    const int mode = CatalogueModeTag::ofNavigationController(this);
    if (mode == CatalogueModeBrowse)
        log.workoutName = kBrowseWorkoutName;
    else if (mode == CatalogueModePick)
        log.workoutName = m_workoutName;
    // With a record present the label holds the record's name, put there by showRecord.
    log.exerciseName = m_exerciseName->text();
    log.muscleGroup = m_exerciseArray->musclegroup;
    log.exerciseId = m_exerciseArray->id;
    log.dateForDB = LocalWallClock::now();
    // An earlier logging popover is closed before its pointer is overwritten, without animation so
    // that it is not still fading when the new one appears.
    if (m_popoverController)
        m_popoverController->dismissPopoverAnimated(false);
    m_popoverController = screens->showSetLogging(log, this, m_rightButton);
}

void ExerciseDetailViewController::actionSheetAddToWorkout()
{
    ExerciseActionScreens* screens = ExerciseActionScreens::current();
    if (!m_exerciseArray || !screens)
        return;
    screens->pushWorkoutPicker(*m_exerciseArray, navigationController());
}

void ExerciseDetailViewController::actionSheetGraph()
{
    logEvent(QStringLiteral(" -> Graph"));
    // The graph is presented over this screen, so it is requested only while the screen is visible
    // and uncovered. The event above is logged either way.
    if (isViewLoaded() && isInWindow())
        loadGraph();
}

void ExerciseDetailViewController::loadGraph()
{
    // Both the menu and a turn to landscape lead here; the check on m_graph keeps a second graph
    // from being opened while one is set.
    if (!m_exerciseArray || m_graph)
        return;
    m_graph = GraphController::presentForExercise(m_exerciseArray->name, this);
}

void ExerciseDetailViewController::dismissView()
{
    // Inside a presented navigation controller the whole stack is closed through the controller
    // that presented it. Otherwise the screen dismisses itself.
    if (ViewController* presenter = navigationController() ? navigationController()->presentingViewController() : nullptr)
        presenter->dismissViewController(true);
    else
        dismissViewController(true);
}

bool ExerciseDetailViewController::isInWindow() const
{
    // Shown, and not covered by a screen pushed or presented over it.
    return isOnScreen() && !presentedViewController();
}

// --- Rotation and tip ----------------------------------------------------------------------------

void ExerciseDetailViewController::didRotate()
{
    switch (platform::Device::current().orientation()) {
    case platform::DeviceOrientation::LandscapeLeft:
    case platform::DeviceOrientation::LandscapeRight:
        // An open graph counts as a covering screen, so turning from one landscape side to the
        // other neither logs again nor asks for another graph.
        if (isViewLoaded() && isInWindow()) {
            platform::Analytics::logEvent(QStringLiteral("Rotated Exercise Details View"));
            loadGraph();
        }
        break;
    case platform::DeviceOrientation::Portrait:
    case platform::DeviceOrientation::PortraitUpsideDown:
        // Closes the graph only if it is the screen presented from here, including one opened from
        // the menu.
        if (m_graph && presentedViewController() == m_graph)
            m_graph->close();
        break;
    // Other orientations, such as a phone lying flat, leave things as they are, so a graph stays
    // open when the phone is put down.
    default:
        break;
    }
}

void ExerciseDetailViewController::showFirstTipp()
{
    // The previous tip is removed at once, so two never overlap and m_tip refers to the one on
    // show, which viewWillDisappear and the destructor dismiss.
    if (m_tip)
        m_tip->dismissAnimated(false);
    m_tip = new platform::PopTipView(
        uiText("TippExerciseActions", "Tap here to add log, edit exercise and more."), view());
    m_tip->presentPointingAtBarButtonItem(navigationItem()->rightBarButtonItem(), true);
}
