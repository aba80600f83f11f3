/*
 * Runs the questionnaire as a table of questions, with one picker at a time for the answer. A tap
 * on a row sets m_selectedRow and opens the picker, which reads its options through that index;
 * its Done button writes the chosen index to the user defaults, and closing it reloads the table
 * from there. The defaults are thus the only store of answers, and the screen keeps no copy. While
 * m_pickerView is set, row taps, Save and Cancel do nothing, so the question being answered cannot
 * change before its index is stored.
 */
#include "personal_plan/PersonalWorkoutViewController.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/PKHPickerContainerView.h"
#include "core/widgets/PatternBackground.h"
#include "personal_plan/PersonalPlanAnswers.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Orientation.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

#include <QFontMetrics>
#include <QVBoxLayout>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::defaultTableText;
using platform::uiText;

namespace {

bool isPad() { return platform::Device::current().isPad(); }

const QString kCellIdentifier = QStringLiteral("Cell");
// Used by the label's layout and by the height measurement; both must take the same margin or the
// text would wrap differently from what was measured.
constexpr int kSectionMargin = 10;

QString headerText() { return defaultTableText(QStringLiteral("PWQuestionsNotAnswered")); }
QString footerText() { return defaultTableText(QStringLiteral("PWFooterWarning")); }

} // namespace

PersonalWorkoutViewController::PersonalWorkoutViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Grouped, owner)
    , m_settings(platform::UserDefaults::standard())
{
    setTitle(defaultTableText(QStringLiteral("Generator")));
}

// m_pickerView is a QPointer, so a picker already destroyed together with its host reads as null
// here and is not deleted twice.
PersonalWorkoutViewController::~PersonalWorkoutViewController()
{
    // A picker in the phone's screen outlives nothing it was shown for.
    if (m_pickerView && !m_popoverController)
        delete m_pickerView.data();
}

void PersonalWorkoutViewController::viewDidLoad()
{
    TableView* table = tableView();
    table->setBackgroundBrush(PatternBackground::brush());
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);

    auto* cancelItem = new platform::BarButtonItem(platform::SystemItem::Cancel, this);
    connect(cancelItem, &platform::BarButtonItem::triggered, this, [this] { cancel(); });
    navigationItem()->setLeftBarButtonItem(cancelItem);
    auto* saveItem = new platform::BarButtonItem(platform::SystemItem::Save, this);
    connect(saveItem, &platform::BarButtonItem::triggered, this, [this] { done(); });
    navigationItem()->setRightBarButtonItem(saveItem);

    // One entry per question, at the question's index, which is how the picker callbacks look it
    // up. Clearing first keeps that match if the view is loaded again.
    m_options.clear();
    for (int q = 0; q < PersonalPlanAnswers::kQuestionCount; ++q)
        m_options << PersonalPlanAnswers::options(q);
    m_selectedRow = 0;
}

// --- Rows ----------------------------------------------------------------------------------------

int PersonalWorkoutViewController::tableViewNumberOfRowsInSection(TableView*, int section)
{
    return section == 0 ? PersonalPlanAnswers::kQuestionCount : 0;
}

TableViewCell* PersonalWorkoutViewController::tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path)
{
    // A reused cell still carries the state of the row it showed before, so everything that
    // differs between rows is set below in both cases, an empty answer and a missing info button
    // included.
    TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = new TableViewCell(platform::TableViewCellStyle::Subtitle, kCellIdentifier);
    const int question = path.row;
    cell->textLabel()->setText(defaultTableText(PersonalPlanAnswers::questionKey(question)));
    cell->textLabel()->setTextColor(AppLook::darkGrayText());
    cell->textLabel()->setFont(AppLook::helveticaNeue(16));
    cell->textLabel()->setNumberOfLines(0);

    // Asking whether the key exists tells an unanswered question from a stored 0, which is the
    // first option.
    const QString key = PersonalPlanAnswers::keys().value(question);
    // An index from elsewhere that lies outside the options shows no answer.
    const QString answer = m_settings.hasObjectForKey(key)
        ? PersonalPlanAnswers::optionText(question, m_settings.integerForKey(key))
        : QString();
    cell->detailTextLabel()->setText(answer);
    cell->detailTextLabel()->setFont(AppLook::helveticaNeue(16));
    cell->detailTextLabel()->setTextColor(AppLook::accentColor());

    if (PersonalPlanAnswers::hasInfo(question)) {
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DetailButton);
        cell->setTintColor(AppLook::darkGrayText());
    } else {
        cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->setBackgroundColor(Qt::transparent);
    return cell;
}

void PersonalWorkoutViewController::tableViewWillDisplayCellForRowAtIndexPath(TableView*, TableViewCell* cell,
                                                                              const IndexPath&)
{
    cell->setBackgroundColor(Qt::transparent); // the table's pattern shows through
}

// --- Header and footer ---------------------------------------------------------------------------

int PersonalWorkoutViewController::sectionTextHeight(const QString& text, int width)
{
    // The font has to be the one sectionLabel() sets, or the measured height would not fit the
    // shown text.
    const QFontMetrics metrics(AppLook::helveticaNeue(16));
    const int height =
        metrics.boundingRect(QRect(0, 0, std::max(1, width), 20000), Qt::TextWordWrap | Qt::AlignTop, text).height();
    // The 20 points are the margin above the text and as much below it. Text under 44 high counts
    // as 44, the label's minimum: 30 gives 64, 60 gives 80.
    return height < 44 ? 64 : height + 20;
}

int PersonalWorkoutViewController::sectionHeight(const QString& text)
{
    // The label is narrower than the table by both side margins: a view 320 wide measures the text
    // at 300.
    return sectionTextHeight(text, view()->width() - 2 * kSectionMargin);
}

// Builds a new box on each call and returns it without a parent; the label belongs to the box and
// goes with it.
QWidget* PersonalWorkoutViewController::sectionLabel(const QString& text)
{
    auto* box = new QWidget;
    auto* label = new platform::Label(text, box);
    label->setNumberOfLines(0);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setFont(AppLook::helveticaNeue(16));
    label->setTextColor(AppLook::lightGray());
    // The same 44 that sectionTextHeight() takes as its floor.
    label->setMinimumHeight(44);
    // 10 points in from the sides and the top; the label follows the table's width.
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(kSectionMargin, kSectionMargin, kSectionMargin, 0);
    layout->addWidget(label, 0, Qt::AlignTop);
    layout->addStretch();
    return box;
}

int PersonalWorkoutViewController::tableViewHeightForHeaderInSection(TableView*, int section)
{
    return section == 0 ? sectionHeight(headerText()) : 0;
}

int PersonalWorkoutViewController::tableViewHeightForFooterInSection(TableView*, int section)
{
    return section == 0 ? sectionHeight(footerText()) : 0;
}

QWidget* PersonalWorkoutViewController::tableViewViewForHeaderInSection(TableView*, int section)
{
    return section == 0 ? sectionLabel(headerText()) : nullptr;
}

QWidget* PersonalWorkoutViewController::tableViewViewForFooterInSection(TableView*, int section)
{
    return section == 0 ? sectionLabel(footerText()) : nullptr;
}

// --- Answering -----------------------------------------------------------------------------------

void PersonalWorkoutViewController::tableViewDidSelectRowAtIndexPath(TableView* table, const IndexPath& path)
{
    // Comes before the check, so the row loses its highlight even when the tap is otherwise
    // ignored.
    table->deselectRowAtIndexPath(path, true);
    if (m_pickerView)
        return; // the question being answered stays the one the picker stores
    // Must be set before showPicker(), which takes the accessible name, the rows and the titles
    // from this index.
    m_selectedRow = path.row;
    showPicker();
}

void PersonalWorkoutViewController::showPicker()
{
    // showPicker() can also be called from outside, so it checks for itself; a second picker would
    // replace the pointer to the first and leave that one without a way to close.
    if (m_pickerView)
        return;
    QWidget* host = nullptr;
    if (isPad()) {
        auto* content = new platform::ViewController;
        content->view()->resize(kPickerContentWidth, kPickerContentHeight);
        // The QPointer is null if no popover is left, and deleting null does nothing; one that is
        // left goes before the pointer is overwritten.
        delete m_popoverController.data();
        m_popoverController = new platform::PopoverController(content, this);
        m_popoverController->setPopoverContentSize(QSize(kPickerContentWidth, kPickerContentHeight));
        // As delegate this controller refuses dismissal by outside taps, so the popover stays
        // until closePicker() takes it down along with the picker.
        m_popoverController->setDelegate(this);
        m_pickerContentViewController = content;
        host = content->view();
    } else {
        // The whole screen: the questionnaire's own stack fills it on a phone.
        platform::NavigationController* stack = navigationController();
        // Without a navigation stack the picker covers only this controller's own view.
        host = stack ? stack->view() : view();
    }
    m_pickerView = new PKHPickerContainerView(host, false);
    platform::PickerView* picker = m_pickerView->pickerView();
    picker->setAccessibleNameForComponent(0, defaultTableText(PersonalPlanAnswers::questionKey(m_selectedRow)));
    // Source and delegate have to be in place before the reload, since the picker gets its rows
    // and titles from them.
    picker->setDataSource(this);
    picker->setDelegate(this);
    picker->reloadAllComponents();
    m_pickerView->setBackgroundColor(Qt::white);
    auto* cancelItem = new platform::BarButtonItem(platform::SystemItem::Cancel, nullptr);
    auto* doneItem = new platform::BarButtonItem(platform::SystemItem::Done, nullptr);
    connect(cancelItem, &platform::BarButtonItem::triggered, this, [this] { cancelButtonPressed(); });
    connect(doneItem, &platform::BarButtonItem::triggered, this, [this] { doneButtonPressed(); });
    m_pickerView->setToolbarItems(
        {cancelItem, new platform::BarButtonItem(platform::SystemItem::FlexibleSpace, nullptr), doneItem});
    m_pickerView->setCancelButton(cancelItem);
    m_pickerView->setDoneButton(doneItem);
    if (m_popoverController) {
        // A one-point anchor, centred across and 90 above the middle: in a view of 1024 by 768 it
        // lies at 512, 294. The empty set of directions asks for no arrow.
        const QRect anchor(view()->width() / 2, view()->height() / 2 - 90, 1, 1);
        m_popoverController->presentPopoverFromRect(anchor, view(), platform::PopoverArrowDirections(), true);
    }
    m_pickerView->showPickerContainerView();
    // The first option, whatever was answered before.
    picker->selectRow(0, 0, false);
}

int PersonalWorkoutViewController::pickerViewNumberOfRowsInComponent(platform::PickerView*, int component)
{
    // value() gives an empty list for an index without options, hence no rows instead of a read
    // outside m_options.
    return component == 0 ? int(m_options.value(m_selectedRow).size()) : 0;
}

QString PersonalWorkoutViewController::pickerViewTitleForRowForComponent(platform::PickerView*, int row, int component)
{
    return component == 0 ? m_options.value(m_selectedRow).value(row) : QString();
}

// The one place in this class that stores an answer. The row number is the option's index, so
// picking the third option stores 2; with no row selected nothing is written, yet the picker still
// closes.
void PersonalWorkoutViewController::doneButtonPressed()
{
    if (!m_pickerView)
        return;
    const int row = m_pickerView->pickerView()->selectedRowInComponent(0);
    if (row >= 0) {
        // m_selectedRow is still the question the picker was opened for, because row taps are
        // ignored while it is shown.
        m_settings.setInteger(PersonalPlanAnswers::keys().at(m_selectedRow), row);
        m_settings.synchronize();
    }
    closePicker();
}

void PersonalWorkoutViewController::cancelButtonPressed() { closePicker(); }

// Common end of the picker's Done and Cancel. Done has stored its index by then, so the reload
// shows the new answer; after Cancel it shows the old one.
void PersonalWorkoutViewController::closePicker()
{
    if (m_pickerView)
        m_pickerView->hidePickerContainerView();
    // Clearing the pointer is what lets row taps, Save and Cancel work again; it does not wait for
    // the picker object to be destroyed.
    m_pickerView = nullptr;
    tableView()->reloadData();
    if (m_popoverController) {
        m_popoverController->dismissPopoverAnimated(true);
        // Deletion waits for the event loop because this runs from a button inside the popover,
        // whose signal is still being delivered.
        m_popoverController->deleteLater();
        m_popoverController = nullptr;
    }
}

// --- Info texts, Save and Cancel -----------------------------------------------------------------

void PersonalWorkoutViewController::tableViewAccessoryButtonTappedForRowWithIndexPath(TableView*, const IndexPath& path)
{
    // A question without an info text has an empty key and opens no message.
    const QString key = PersonalPlanAnswers::infoKey(path.row);
    if (!key.isEmpty())
        showMessage(QString(), defaultTableText(key));
}

void PersonalWorkoutViewController::showMessage(const QString& title, const QString& message)
{
    auto* alert = new platform::AlertController(title, message, platform::AlertControllerStyle::Alert);
    alert->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Default);
    m_alert = alert;
    presentViewController(alert, true);
}

// Saves nothing itself, as each answer was stored when its picker closed. It only checks that all
// are there, and with one missing it shows the header's text as an error and leaves the screen
// open.
void PersonalWorkoutViewController::done()
{
    if (m_pickerView)
        return; // the picker's own Done or Cancel first
    if (!PersonalPlanAnswers::allAnswered(m_settings)) {
        platform::ConsoleLog::log(QStringLiteral("personal Workout error"));
        showMessage(uiText("Error", "Error"), headerText());
        return;
    }
    platform::ConsoleLog::log(QStringLiteral("done"));
    close();
}

// Also drops answers stored before this visit, since they lie under the same keys.
void PersonalWorkoutViewController::cancel()
{
    if (m_pickerView)
        return;
    close();
    PersonalPlanAnswers::removeAll(m_settings);
}

// Closes the whole stack, not just this page. Being presented is checked first, then a popover as
// the stack's parent; with neither, or with no stack, nothing happens.
void PersonalWorkoutViewController::close()
{
    platform::NavigationController* stack = navigationController();
    if (!stack)
        return;
    if (stack->presentingViewController()) {
        stack->dismissViewController(true);
    } else if (auto* popover = qobject_cast<platform::PopoverController*>(stack->parent())) {
        // On a tablet the Extras page may hold the questionnaire in a popover.
        popover->dismissPopoverAnimated(true);
        // Deferred, because cancel() goes on to use this controller's settings after close()
        // returns.
        popover->deleteLater();
    }
}

// --- Orientation ---------------------------------------------------------------------------------

platform::InterfaceOrientationMask PersonalWorkoutViewController::supportedInterfaceOrientations() const
{
    // Has to allow the orientation that preferredInterfaceOrientationForPresentation() names for
    // the same device.
    if (isPad())
        return platform::orientation::landscape();
    return platform::InterfaceOrientationFlag::Portrait;
}

platform::InterfaceOrientation PersonalWorkoutViewController::preferredInterfaceOrientationForPresentation() const
{
    return isPad() ? platform::InterfaceOrientation::LandscapeLeft : platform::InterfaceOrientation::Portrait;
}
