/*
 * Shows one extra as a five-row table and starts its installation. setExtraId only stores the id;
 * setUpView then builds the rows into m_cells, and the table callbacks answer from that list, so a
 * page already shown needs reloadTable after a new id. The install button leads to install(),
 * which passes the id to the shared ExtrasInstaller. For the personal plan it first checks that
 * the questionnaire's answers are stored; the questionnaire opens either from the rows or from the
 * alert.
 */
#include "plans/ExtrasDetailViewController.h"

#include "core/TextFormat.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/IOS7BorderedRevertColorButton.h"
#include "core/widgets/SharedStatusBarMessage.h"
#include "personal_plan/PersonalPlanAnswers.h"
#include "personal_plan/PersonalWorkoutViewController.h"
#include "plans/ExtraContent.h"
#include "plans/ExtrasInstaller.h"
#include "plans/ImageGallery.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Orientation.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QFontMetrics>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::defaultTableText;
using platform::uiText;

namespace {

bool isPad() { return platform::Device::current().isPad(); }

} // namespace

const QStringList& ExtrasDetailViewController::questionnaireKeys()
{
    return PersonalPlanAnswers::keys();
}

ExtrasDetailViewController::ExtrasDetailViewController(platform::TableViewStyle style, QObject* owner)
    : TableViewController(style, owner)
{
}

// Null before setUpView has run, and again once the cell has been deleted, since the list holds
// QPointers.
TableViewCell* ExtrasDetailViewController::cell(Row row) const { return m_cells.value(row); }
platform::Button* ExtrasDetailViewController::installButton() const { return m_installButton; }
ImageGallery* ExtrasDetailViewController::imageGallery() const { return m_imageGallery; }
platform::PopoverController* ExtrasDetailViewController::popoverController() const { return m_popoverController; }

bool ExtrasDetailViewController::isPersonalWorkout() const { return m_extraId == ExtraContent::kPersonalWorkout; }

void ExtrasDetailViewController::viewDidLoad() { setUpView(); }

// setUpView releases the old rows with deleteLater, so they still exist while reloadData brings in
// the new ones.
void ExtrasDetailViewController::reloadTable()
{
    setUpView();
    tableView()->reloadData();
}

TableViewCell* ExtrasDetailViewController::makeRow(const QString& text, const QFont& font)
{
    auto* cell = new TableViewCell(platform::TableViewCellStyle::Default, QString(), tableView());
    cell->hide();
    cell->setKept(true);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    cell->textLabel()->setTextColor(AppLook::darkGrayText());
    cell->textLabel()->setNumberOfLines(0);
    cell->textLabel()->setFont(font);
    cell->textLabel()->setText(text);
    return cell;
}

void ExtrasDetailViewController::setUpView()
{
    TableView* table = tableView();
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->setBackgroundBrush(AppLook::listBackground());

    const QString name = ExtraContent::name(m_extraId);
    const QString shortName = ExtraContent::shortName(m_extraId);
    // m_note keeps the key, not the text; the text is looked up when the row is built and again
    // when its height is measured.
    m_note = ExtraContent::noteKey(m_extraId);

    // The previous set-up's rows and gallery go once the table has the new ones.
    const QList<QPointer<TableViewCell>> previous = std::exchange(m_cells, {});

    // On a phone this row shows the picture without a text. On a tablet it carries the name; the
    // personal plan shows its short name here because its full name keeps a row of its own.
    TableViewCell* picture = makeRow(isPad() ? (isPersonalWorkout() ? shortName : name) : QString(),
                                     AppLook::helveticaNeueBold(20));
    picture->setImage(ExtraContent::picture(m_extraId));
    auto* button = new platform::Button(platform::ButtonType::Custom);
    button->setTitle(uiText("Install", "Install"));
    button->setTitleColor(AppLook::accentColor());
    button->setTitleFont(AppLook::helveticaNeue(16));
    IOS7BorderedRevertColorButton(*button);
    // The visible title is just the word for Install, so the accessibility label names the extra
    // as well.
    button->setAccessibilityLabel(TextFormat::fill(uiText("InstallExtra", "Install %@"), {shortName}));
    button->resize(80, 32);
    connect(button, &platform::Button::clicked, this, [this] { install(); });
    picture->setAccessoryView(button);
    m_installButton = button;

    // Built on every device, because the rows' positions must match the enum; where the row is not
    // wanted, its height is 0.
    TableViewCell* nameRow = makeRow(name, AppLook::helveticaNeueBold(20));
    if (isPersonalWorkout())
        nameRow->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    TableViewCell* description = makeRow(ExtraContent::description(m_extraId), AppLook::helveticaNeue(18));

    TableViewCell* screenshots = makeRow(QString(), AppLook::helveticaNeue(18));
    auto* gallery = new ImageGallery(ExtraContent::screenshots(m_extraId), screenshots->contentView());
    // As wide as the page: the pictures are centred on the screen, beyond the gallery's 240 points.
    gallery->setGeometry(0, 17, std::max(240, pageWidth()), kScreenshotRowHeight);
    m_imageGallery = gallery;

    TableViewCell* note = makeRow(defaultTableText(m_note), AppLook::helveticaNeue(18));

    // The order must be that of the Row enum, since cell() and the table callbacks use the row
    // number as the index.
    m_cells = {picture, nameRow, description, screenshots, note};

    if (!isPad())
        setTitle(isPersonalWorkout() ? defaultTableText(QStringLiteral("personalworkoutExtraShortName")) : QString());
    for (const QPointer<TableViewCell>& cell : previous)
        if (cell)
            cell->deleteLater();
}

// --- Rows ----------------------------------------------------------------------------------------

int ExtrasDetailViewController::pageWidth()
{
    // Once the view has a width, that width counts; the device is asked only before. A tablet
    // screen 1024 wide gives 703 then.
    if (isViewLoaded() && view()->width() > 0)
        return view()->width();
    const platform::Device& device = platform::Device::current();
    // Before the page is laid out: the phone's screen, or the tablet's detail pane.
    return isPad() ? device.screenSize().width() - 321 : device.screenSize().width();
}

// The two cases meet without a jump: 43 and 44 both give 64, and 60 gives 80.
int ExtrasDetailViewController::textRowHeight(int textHeight) { return textHeight < 44 ? 64 : textHeight + 20; }

// Callers subtract 50 from the page width, so the width is held at 1 or more. The font must stay
// the one setUpView gives the description and note rows, or their heights would no longer fit
// their texts.
int ExtrasDetailViewController::textHeight(const QString& text, int width)
{
    const QFontMetrics metrics(AppLook::helveticaNeue(18));
    return metrics.boundingRect(QRect(0, 0, std::max(1, width), 20000), Qt::TextWordWrap | Qt::AlignTop, text).height();
}

int ExtrasDetailViewController::tableViewNumberOfRowsInSection(TableView*, int section)
{
    return section == 0 ? RowCount : 0;
}

TableViewCell* ExtrasDetailViewController::tableViewCellForRowAtIndexPath(TableView*, const IndexPath& path)
{
    return m_cells.value(path.row);
}

int ExtrasDetailViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& path)
{
    switch (path.row) {
    case PictureRow: return kPictureRowHeight;
    // On a tablet the name already stands in the picture row, so this row collapses. The personal
    // plan keeps it because a tap on it opens the questionnaire.
    case NameRow: return isPad() && !isPersonalWorkout() ? 0 : kNameRowHeight;
    // The text is measured 50 narrower than the page: 270 on a page 320 wide.
    case DescriptionRow: return textRowHeight(textHeight(ExtraContent::description(m_extraId), pageWidth() - 50));
    case ScreenshotRow: return kScreenshotRowHeight;
    case NoteRow: return textRowHeight(textHeight(defaultTableText(m_note), pageWidth() - 50));
    default: return 0;
    }
}

void ExtrasDetailViewController::tableViewWillDisplayCellForRowAtIndexPath(TableView*, TableViewCell* cell,
                                                                            const IndexPath&)
{
    // The page's pattern shows through.
    cell->setBackgroundColor(Qt::transparent);
}

void ExtrasDetailViewController::tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath& path)
{
    if (isPersonalWorkout() && (path.row == NameRow || path.row == DescriptionRow))
        openQuestionnaire();
}

void ExtrasDetailViewController::openQuestionnaire()
{
    auto* stack = new platform::NavigationController(new PersonalWorkoutViewController(platform::TableViewStyle::Grouped));
    if (!isPad()) {
        // Without a navigation controller nothing would take over the new stack, so it is deleted
        // here.
        if (platform::NavigationController* own = navigationController())
            own->presentViewController(stack, true);
        else
            delete stack;
        return;
    }
    // A popover that is still open goes first, without animation, so that two do not stand at
    // once. Each one is deleted later on its own dismissed signal, and the QPointer then turns
    // null.
    if (m_popoverController)
        m_popoverController->dismissPopoverAnimated(false);
    auto* popover = new platform::PopoverController(stack, this);
    popover->setPopoverContentSize(platform::Device::current().applicationFrame().size());
    connect(popover, &platform::PopoverController::dismissed, popover, &QObject::deleteLater);
    m_popoverController = popover;
    // The page's own view is the host when there is no tab bar controller.
    platform::TabBarController* tabs = tabBarController();
    QWidget* in = tabs ? tabs->view() : view();
    popover->presentPopoverFromRect(QRect(0, 0, view()->width(), view()->height()), in,
                                    platform::PopoverArrowDirections(), true);
}

// --- Installing ----------------------------------------------------------------------------------

void ExtrasDetailViewController::install()
{
    if (isPersonalWorkout()) {
        const platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // Only the presence of each key counts here, not its value. Begin and end come from two
        // calls, so questionnaireKeys must go on returning a reference to one lasting list.
        const bool answered = std::all_of(questionnaireKeys().cbegin(), questionnaireKeys().cend(),
                                          [&defaults](const QString& key) { return defaults.hasObjectForKey(key); });
        if (!answered) {
            auto* alert = new platform::AlertController(uiText("Error", "Error"),
                                                        defaultTableText(QStringLiteral("PWQuestionsNotAnswered")),
                                                        platform::AlertControllerStyle::Alert);
            // The button opens the questionnaire and installs nothing; Install has to be pressed
            // again after the answers are given.
            alert->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Default,
                             [this](platform::AlertAction*) { alertPersonalWorkout(); });
            m_alert = alert;
            presentViewController(alert, true);
            return;
        }
    }
    if (!ExtrasInstaller::sharedManager().installExtra(m_extraId))
        SharedStatusBarMessage::show(uiText("ExtraNotInstalled", "The extra could not be installed."));
}

// The navigation controller is checked before the questionnaire is created, so none is left
// without an owner. Unlike openQuestionnaire, this presents modally on a tablet too.
void ExtrasDetailViewController::alertPersonalWorkout()
{
    platform::NavigationController* own = navigationController();
    if (!own)
        return;
    own->presentViewController(
        new platform::NavigationController(new PersonalWorkoutViewController(platform::TableViewStyle::Grouped)), true);
}

platform::InterfaceOrientationMask ExtrasDetailViewController::orientations()
{
    if (isPad())
        return platform::orientation::landscape();
    return platform::InterfaceOrientationFlag::Portrait;
}

platform::InterfaceOrientationMask ExtrasDetailViewController::supportedInterfaceOrientations() const
{
    return orientations();
}
