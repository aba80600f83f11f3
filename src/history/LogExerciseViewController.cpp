/*
 * Shows the logged sets of one day, of a single workout or of all, and lets the user open, chart
 * or share them. reloadTable turns the selected date and workout into m_day; the title and the
 * table methods read from it, so a changed selection shows after the next reloadTable. A tap on a
 * row opens set logging for that exercise, and a tap on a header opens its graph.
 * m_popoverController holds the popover of the last tablet row or share sheet, which is dismissed
 * before another takes its place.
 */
#include "history/LogExerciseViewController.h"

#include "history/DayLogTitleView.h"

#include "core/ProductLink.h"
#include "core/TextFormat.h"
#include "core/db/LocalWallClock.h"
#include "core/graph/GraphController.h"
#include "core/shell/GestureHints.h"
#include "core/widgets/AddLogTableViewCell.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/ExercisePicture.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/TableScreenshot.h"
#include "logging/ExerciseAddLogViewController.h"
#include "logging/SetCaloriesText.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/ActivityViewController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"

using platform::uiText;

LogExerciseViewController::LogExerciseViewController(QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
    , m_db(DBConnection::OpenReport::DatabaseFailedToOpen)
{
}

// A phone shows this screen upright, unlike the calendar before it, which also turns to landscape.
platform::InterfaceOrientationMask LogExerciseViewController::supportedInterfaceOrientations() const
{
    if (platform::Device::current().isPad())
        return platform::orientation::landscape();
    return platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait);
}

void LogExerciseViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    platform::Analytics::logEvent(QStringLiteral("Selected View: Logs Details"));
    tableView()->setBackgroundBrush(PatternBackground::brush());
    tableView()->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    // Made here because reloadTable writes the totals into it.
    m_titleView = new DayLogTitleView;
    navigationItem()->setTitleView(m_titleView);
    showHeaderHintOnce();
}

// Shows the hint about tapping a header once per installation's settings. A key missing from the
// dictionary reads as false, which is the first visit.
void LogExerciseViewController::showHeaderHintOnce()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString dictionaryKey = QLatin1String(kTippsDictionary);
    QVariantMap hints = defaults.dictionaryForKey(dictionaryKey);
    const QString key = QLatin1String(kGestureCalendarClickOnHeader);
    if (hints.value(key).toBool())
        return;
    platform::GestureHint::present({platform::GestureHintKind::TapSectionHeader}, key);
    // One entry is added to the map read above and the whole map is written back, so the marks of
    // other hints under the same key are kept.
    hints.insert(key, true);
    defaults.setObject(dictionaryKey, hints);
    defaults.synchronize();
}

void LogExerciseViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    // Loaded at each appearance, so sets logged on a screen above this one show up on return.
    reloadTable();
}

void LogExerciseViewController::reloadTable()
{
    // Asking for the view makes sure that viewDidLoad has run and m_titleView exists. The calendar
    // may call this on a detail that was not shown yet.
    view();
    // The flag decides, not the name: without it every workout of the day is loaded, and with it
    // even an empty name is passed on as a name.
    const std::optional<QString> workout = m_workoutSet ? std::optional<QString>(m_workoutName) : std::nullopt;
    // Emptied first, so an invalid date or a database that does not open shows an empty day
    // instead of the one before.
    m_day = {};
    if (m_dateSelected.isValid()) {
        DBScope scope(m_db);
        if (scope)
            m_day = DayLogData::load(m_db, LocalWallClock::dayText(m_dateSelected), workout);
    }
    m_titleView->setText(totalsText());
    // Made at the first load that finds sets and then kept, so later reloads do not add a second
    // button.
    if (!m_day.sections.isEmpty() && !m_shareButton) {
        m_shareButton = new platform::BarButtonItem(platform::SystemItem::Action, this);
        m_shareButton->setAccessibilityLabel(uiText("ShareLogs", "Share logs"));
        connect(m_shareButton, &platform::BarButtonItem::triggered, this, [this] { shareLogs(); });
        navigationItem()->setRightBarButtonItem(m_shareButton);
    }
    tableView()->reloadData();
}

QString LogExerciseViewController::totalsText() const
{
    return DayLogData::totalsText(m_day);
}

// --- Table ---------------------------------------------------------------------------------------

int LogExerciseViewController::numberOfSectionsInTableView(platform::TableView*) { return int(m_day.sections.size()); }

int LogExerciseViewController::tableViewNumberOfRowsInSection(platform::TableView*, int section)
{
    // An index outside the list gives an empty section and so 0 rows.
    return int(m_day.sections.value(section).lines.size());
}

int LogExerciseViewController::tableViewHeightForHeaderInSection(platform::TableView*, int) { return kHeaderHeight; }

int LogExerciseViewController::tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return kRowHeight;
}

// Builds a button as wide as the table with picture, name and chart symbol on it. The label leaves
// 45 points at each side: at a width of 320 it runs from 45 to 275, and the chart starts at 290.
QWidget* LogExerciseViewController::tableViewViewForHeaderInSection(platform::TableView* table, int section)
{
    const DayLogSection s = m_day.sections.value(section);
    const int width = table->width();
    // The pattern behind the header's button, which covers it whole.
    auto* background = new QWidget;
    background->resize(width, kHeaderHeight);
    PatternBackground::apply(background);
    auto* header = new platform::Button(platform::ButtonType::Custom, background);
    header->setGeometry(0, 0, width, kHeaderHeight);
    header->setTitle(s.exerciseName);
    // The visible name is drawn by the label below, beside the picture; the button's own title
    // would lie under it.
    header->setTitleColor(Qt::transparent);
    header->setAccessibilityLabel(uiText("ShowGraphOf", "Graph of %1").arg(s.exerciseName));

    auto* icon = new platform::ImageView(header);
    icon->setGeometry(0, 0, 45, 45);
    // The icon text is tried as the name of an image first, then as an encoded photo, and the
    // default picture is used when neither works.
    if (platform::Image::exists(s.icon))
        icon->setImageName(s.icon);
    else if (const QImage photo = ExercisePicture::decodePhoto(s.icon); !photo.isNull())
        icon->setImage(photo);
    else
        icon->setImageName(QStringLiteral("icon"));
    // The picture, the label and the chart let clicks through, so a tap anywhere on the header
    // reaches the button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* label = new platform::Label(QStringLiteral(" %1").arg(s.exerciseName), header);
    label->setGeometry(45, 0, std::max(0, width - 90), 45);
    label->setFont(AppLook::helveticaNeue(18));
    label->setTextColor(AppLook::sectionHeaderText());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* chart = new platform::ImageView(header);
    chart->setGeometry(width - 30, 11, 23, 23);
    chart->setImageName(QStringLiteral("794-chart"));
    chart->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The slot keeps its own copy of the name: `s` ends with this call, and m_day may be loaded
    // anew before the tap.
    const QString name = s.exerciseName;
    connect(header, &platform::Button::clicked, this, [this, name] { showGraphForExerciseWithName(name); });
    return background;
}

platform::TableViewCell* LogExerciseViewController::tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                                                  const platform::IndexPath& path)
{
    // The cast relies on this identifier being used for AddLogTableViewCell alone in this table.
    auto* cell = static_cast<AddLogTableViewCell*>(table->dequeueReusableCellWithIdentifier(AddLogTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = new AddLogTableViewCell;
    const DayLogLine line = m_day.sections.value(path.section).lines.value(path.row);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->setBackgroundColor(AppLook::cellBackground());
    for (platform::TableViewCellLabel* label : {cell->labelSets(), cell->labelNotes(), cell->labelTime(), cell->labelCalories()})
        label->setTextColor(AppLook::darkGrayText());
    cell->labelSets()->setFont(AppLook::helveticaNeue(16));
    cell->labelSets()->setText(line.setLine);
    cell->labelNotes()->setFont(AppLook::helveticaNeueLight(12));
    cell->labelNotes()->setText(line.notes);
    cell->labelTime()->setFont(AppLook::helveticaNeueLight(10));
    cell->labelTime()->setText(line.durationText);
    cell->labelCalories()->setFont(AppLook::helveticaNeueLight(10));
    // The rows' energy follows "settingCalories"; the title's total does not.
    const bool showEnergy = platform::UserDefaults::standard().boolForKey(QStringLiteral("settingCalories"));
    // Set to an empty text when switched off, because a reused cell would otherwise keep the
    // energy of its former row.
    cell->labelCalories()->setText(showEnergy ? line.energyText : QString());
    return cell;
}

void LogExerciseViewController::tableViewDidSelectRowAtIndexPath(platform::TableView* table,
                                                                 const platform::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    openSetLogging(path);
}

// Opens set logging for the tapped set's exercise, with the set's workout name and date. A path
// outside m_day is ignored, since at() below needs valid indexes.
void LogExerciseViewController::openSetLogging(const platform::IndexPath& path)
{
    if (path.section >= m_day.sections.size() || path.row >= m_day.sections.at(path.section).lines.size())
        return;
    const DayLogSection& section = m_day.sections.at(path.section);
    const DayLogLine& line = section.lines.at(path.row);
    auto* screen = new ExerciseAddLogViewController;
    screen->setWorkoutName(line.workoutName);
    // A date that does not read (an imported file) logs on the day shown.
    QDateTime date = LocalWallClock::fromDateText(line.dateText);
    if (!date.isValid())
        date = m_dateSelected;
    screen->setDateForDB(date);
    // Within one workout the screen gets all the day's sections, in three lists that must stay
    // equally long and in the same order. Sections are runs, so Squat, Bench, Squat gives three
    // entries, and a tap in the last one passes index 2.
    if (m_workoutSet) {
        QStringList names, groups, ids;
        for (const DayLogSection& s : m_day.sections) {
            names << s.exerciseName;
            groups << s.muscleGroup;
            ids << s.exerciseId;
        }
        screen->setSwipeIndex(path.section);
        screen->setExerciseListForWorkout(names);
        screen->setExerciseMusclegroupArray(groups);
        screen->setExerciseIDsArray(ids);
    } else {
        // For the whole day just the tapped exercise is passed, so each list has one entry and the
        // index is 0. The other sections may belong to other workouts.
        screen->setSwipeIndex(0);
        screen->setExerciseListForWorkout({section.exerciseName});
        screen->setExerciseMusclegroupArray({section.muscleGroup});
        screen->setExerciseIDsArray({section.exerciseId});
    }
    platform::Analytics::logEvent(QStringLiteral("Selected View: Logs Details Taped"));
    // A phone needs no anchor, and the returned popover is not kept.
    if (!platform::Device::current().isPad()) {
        ExerciseAddLogViewController::show(screen, this, QRect(), nullptr, platform::PopoverArrowDirection::Right);
        return;
    }
    if (m_popoverController)
        m_popoverController->dismissPopoverAnimated(false);
    // The row's rectangle is in content coordinates; mapping it to the table puts the anchor where
    // a scrolled row is seen. The anchor is a strip 10 points wide: for a row of 320 points it
    // starts at x = 270.
    const QRect row = tableView()->mapFromContent(tableView()->rectForRowAtIndexPath(path));
    const QRect anchor(row.width() - 50, row.top(), 10, row.height());
    m_popoverController =
        ExerciseAddLogViewController::show(screen, this, anchor, tableView(), platform::PopoverArrowDirection::Right);
}

// An open popover is closed first so that it does not stay above the graph.
void LogExerciseViewController::showGraphForExerciseWithName(const QString& exerciseName)
{
    if (m_popoverController)
        m_popoverController->dismissPopoverAnimated(false);
    m_graph = GraphController::presentForExercise(exerciseName, this);
}

// --- Sharing -------------------------------------------------------------------------------------

bool LogExerciseViewController::makeScreenshot()
{
    // The result tells shareLogs whether the file at TableScreenshot::path() belongs to this
    // share.
    return TableScreenshot::write(tableView(), QStringLiteral("the day's logs"), 100);
}

QString LogExerciseViewController::shareMessage(const QDateTime& day)
{
    platform::DateFormatter shortDate;
    shortDate.setDateStyle(platform::DateFormatter::Style::Short);
    // UTC, as in the calendar's day title, so that the message names the same day as the list.
    shortDate.setTimeZone(QTimeZone::utc());
    return TextFormat::fill(uiText("LogsShareMessage", "Here are my logs from %@. \n\nCreated with Tolvane for iOS."),
                            {shortDate.stringFromDate(day)});
}

void LogExerciseViewController::shareLogs()
{
    // A picture that could not be written leaves the file of an earlier share, which is not this one.
    const bool written = makeScreenshot();
    // The text goes in first and is there in any case. The picture and the link join it just when
    // they can be had, so a failed picture does not stop the share.
    QList<platform::ActivityItem> items {platform::ActivityItem::fromText(shareMessage(m_dateSelected))};
    // A file that cannot be read gives a null image, as a failed write does, so one test below
    // covers both.
    const QImage picture = written ? QImage(TableScreenshot::path()) : QImage();
    if (!picture.isNull())
        items << platform::ActivityItem::fromImage(picture, QStringLiteral("screenshot.png"));
    else
        platform::ConsoleLog::log(QStringLiteral("The logs are shared without their picture."));
    if (const auto link = ProductLink::url())
        items << platform::ActivityItem::fromUrl(*link);

    auto* sheet = new platform::ActivityViewController(items);
    sheet->setExcludedActivityTypes({platform::Activity::typeAssignToContact(), platform::Activity::typeCopyToPasteboard()});
    sheet->setAnalyticsPrefix(QStringLiteral("Share Logs with "));
    if (m_popoverController)
        m_popoverController->dismissPopoverAnimated(false);
    // Kept in the same member as the set logging popover, so the next tap on a header or the share
    // button closes this sheet first.
    m_popoverController = sheet->presentFrom(this, m_shareButton, true);
}
