/*
 * Runs the grouped settings list: it builds the rows, acts on taps and switches, and reads and
 * writes the user defaults. viewDidLoad makes six cells that are held in members;
 * tableViewCellForRowAtIndexPath hands them out by position and fills reused cells for the other
 * rows. The same section and row numbers steer the row counts, the cells and
 * tableViewDidSelectRowAtIndexPath, so a moved row has to move in all three. Switches store their
 * value through storeAndSync, the week start after an alert. Cloud work, mail and store sheets
 * report back to this object.
 */
#include "settings/SettingsViewController.h"

#include "body/WeightTrackerAddEntryViewController.h"
#include "core/ProductLink.h"
#include "core/TextFormat.h"
#include "core/db/LocalWallClock.h"
#include "core/db/MeasurementColumn.h"
#include "core/db/TrackerStore.h"
#include "core/startup/BodyTrackerStartup.h"
#include "core/widgets/AppLook.h"
#include "settings/CloudBackupTask.h"
#include "settings/SettingsFooterView.h"
#include "settings/SettingsLanguageViewController.h"
#include "settings/SettingsUnitsViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/ActivityViewController.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

#include <QHash>
#include <QTimeZone>
#include <algorithm>
#include <QUrl>

using platform::IndexPath;
using platform::TableViewCell;
using platform::TableViewCellAccessoryType;
using platform::uiText;

namespace {

// The values are the table's section numbers, so their order is the order on the screen and must
// match the row counts in tableViewNumberOfRowsInSection.
enum Section { General, Cloud, Help, About };

platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

// Synchronizes after each single change instead of leaving the write for later. A failure goes to
// the console log; the caller is not told, and the switch stays as the user set it.
void storeAndSync(const QString& key, bool value)
{
    defaults().setBool(key, value);
    if (!defaults().synchronize())
        platform::ConsoleLog::log(QStringLiteral("The setting %1 could not be written.").arg(key));
}

void logEvent(const char* name) { platform::Analytics::logEvent(QString::fromLatin1(name)); }

bool isPad() { return platform::Device::current().isPad(); }

void styleTitle(TableViewCell* cell, qreal size)
{
    cell->textLabel()->setFont(AppLook::helveticaNeue(size));
    cell->textLabel()->setTextColor(AppLook::darkGrayText());
}

void styleDetail(TableViewCell* cell, qreal size)
{
    // A cell may come without a detail label, depending on its style, so the test has to precede
    // both setters.
    if (!cell->detailTextLabel())
        return;
    cell->detailTextLabel()->setFont(AppLook::helveticaNeue(size));
    cell->detailTextLabel()->setTextColor(AppLook::darkGrayText());
}

// The web base address wins and the home page stands in for it. The result can still be empty,
// which viewDidLoad handles by showing the credits title instead.
QString homePageTitle()
{
    const QString address = platform::ServiceSettings::webBaseAddress();
    return address.isEmpty() ? platform::ServiceSettings::homePage() : address;
}

} // namespace

SettingsViewController::SettingsViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Grouped, owner)
{
    setTitle(uiText("Settings", "Settings"));
}

SettingsViewController::~SettingsViewController() = default;

platform::InterfaceOrientationMask SettingsViewController::supportedInterfaceOrientations() const
{
    return isPad() ? platform::orientation::landscape()
                   : platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait);
}

// The stored value serves as both lookup key and fallback, so a value without a translation shows
// as it is: "Kg", "Km", "kcal" and "Inch" give "Kg, Km, kcal, Inch". The keys follow the row order
// of the units screen.
QString SettingsViewController::unitsSummary()
{
    QStringList values;
    for (const char* key : {"UnitWeight", "UnitDistance", "UnitCalories", "UnitHeight"}) {
        const QString stored = defaults().stringForKey(QString::fromLatin1(key));
        values << platform::Bundle::main().localizedString(stored, stored, QStringLiteral("UI"));
    }
    // The form of arg with several strings replaces all places in one pass, so a percent sign
    // inside a value is not taken for another place.
    return QStringLiteral("%1, %2, %3, %4").arg(values[0], values[1], values[2], values[3]);
}

void SettingsViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    logEvent("Selected View: Settings");
    navigationItem()->setBackBarButtonItem(
        new platform::BarButtonItem(uiText("BackButton", "Back"), platform::BarButtonItemStyle::Plain, this));
    platform::TableView* table = tableView();
    table->setBackgroundBrush(AppLook::listBackground());
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->setRowHeight(kRowHeight);

    // These calls also fill the three switch members, so they have to come before the code below
    // that names, sets and connects the switches.
    m_weekStartSwitchCell = makeSwitchCell(&m_weekStartSwitch);
    m_timerAutostartSwitchCell = makeSwitchCell(&m_timerAutostartSwitch);
    m_caloriesSwitchCell = makeSwitchCell(&m_caloriesSwitch);
    m_icloudBackupCell = makeSubtitleCell(uiText("iCloudBackup", "Backup data to iCloud"), QStringLiteral("732-cloud-upload"));
    m_icloudRestoreCell = makeSubtitleCell(uiText("iCloudRestore", "Restore data from iCloud"), QStringLiteral("731-cloud-download"));
    // Without a configured address the row reads as what it opens rather than as an empty title.
    const QString credits = QStringLiteral("%1, %2").arg(uiText("Credits", "Credits"), uiText("Manual", "User manual"));
    const QString address = homePageTitle();
    m_homepageCell = makeSubtitleCell(address.isEmpty() ? credits : address, QStringLiteral("786-browser"));
    m_homepageCell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    // When the title already shows the credits, the detail line stays empty so that the same words
    // don't stand there twice.
    m_homepageCell->detailTextLabel()->setText(address.isEmpty() ? QString() : credits);

    m_timerAutostartSwitchCell->textLabel()->setText(uiText("TimerAutostart", "Automatic timer"));
    m_timerAutostartSwitchCell->setImageName(QStringLiteral("timer-darkGray"));
    m_caloriesSwitchCell->textLabel()->setText(uiText("Calories", "Calories"));
    m_caloriesSwitchCell->setImageName(QStringLiteral("flame"));
    m_weekStartSwitchCell->setImageName(QStringLiteral("851-calendar"));
    m_weekStartSwitchCell->textLabel()->setText(weekStartTitle());
    m_weekStartSwitch->setAccessibleName(uiText("SettingsWeekStart", "Week start"));
    m_timerAutostartSwitch->setAccessibleName(uiText("TimerAutostart", "Automatic timer"));
    m_caloriesSwitch->setAccessibleName(uiText("Calories", "Calories"));

    // The stored states go in before the connections are made. Loading them therefore can't run
    // the handlers, one of which would open an alert and another possibly the weight sheet.
    m_weekStartSwitch->setOn(defaults().boolForKey(QStringLiteral("WeekStart")));
    m_timerAutostartSwitch->setOn(defaults().boolForKey(QStringLiteral("TimerAutostart")));
    m_caloriesSwitch->setOn(defaults().boolForKey(QStringLiteral("settingCalories")));
    connect(m_weekStartSwitch, &platform::Switch::valueChanged, this, [this] { weekStartSwitched(); });
    connect(m_timerAutostartSwitch, &platform::Switch::valueChanged, this, [this] { timerAutostartSwitched(); });
    connect(m_caloriesSwitch, &platform::Switch::valueChanged, this, [this] { caloriesSwitchChanged(); });
    // The way back from the weight sheet: caloriesSwitchChanged returns without storing when no
    // weight is known, and receiveNotification then turns the setting on when this notification
    // arrives.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, BodyTrackerStartup::kCaloriesWeightEntered, [this](const platform::Notification&) { receiveNotification(); });

    // TOLVANE_VERSION has to expand to a string literal, as QStringLiteral accepts nothing else.
    // The version row and the subject of the support mail both read m_version, so they need
    // viewDidLoad to have run.
    m_version = QStringLiteral(TOLVANE_VERSION);
}

void SettingsViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    // The backup cell is a kept one that tableViewCellForRowAtIndexPath returns unchanged, so a
    // reload alone would leave an old date in it.
    m_icloudBackupCell->detailTextLabel()->setText(lastBackupText());
    // On the way back from the units screen this runs unitsSummary again, so a changed unit shows
    // in the first row.
    tableView()->reloadData();
}

// Returns the cell and hands its new switch back through toggle, which must not be null. The row
// shows no selection because a tap on it has no branch in tableViewDidSelectRowAtIndexPath; the
// switch alone acts.
TableViewCell* SettingsViewController::makeSwitchCell(platform::Switch** toggle)
{
    auto* cell = new TableViewCell(platform::TableViewCellStyle::Default, QString(), tableView());
    cell->hide();
    cell->setKept(true);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(AppLook::cellBackground());
    styleTitle(cell, 18);
    *toggle = new platform::Switch;
    (*toggle)->setOnTintColor(AppLook::accentColor());
    cell->setAccessoryView(*toggle);
    return cell;
}

// Leaves the detail text to the caller: the home page row sets it in viewDidLoad, the backup row
// at each appearance, and the restore row has none.
TableViewCell* SettingsViewController::makeSubtitleCell(const QString& title, const QString& image)
{
    auto* cell = new TableViewCell(platform::TableViewCellStyle::Subtitle, QString(), tableView());
    cell->hide();
    cell->setKept(true);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->setBackgroundColor(AppLook::cellBackground());
    styleTitle(cell, 18);
    styleDetail(cell, 12);
    cell->textLabel()->setText(title);
    cell->setImageName(image);
    return cell;
}

// Reads the stored value, not the switch. While the week start alert is open the switch may
// already be on, but the title still names the day in force, as in "Week start: Mon.".
QString SettingsViewController::weekStartTitle() const
{
    const QString day = defaults().boolForKey(QStringLiteral("WeekStart")) ? uiText("SundayShort", "Sun.")
                                                                            : uiText("MondayShort", "Mon.");
    return QStringLiteral("%1: %2").arg(uiText("SettingsWeekStart", "Week start"), day);
}

QString SettingsViewController::lastBackupText() const
{
    // An invalid date covers both a backup that was never made and a key that was removed.
    const QDateTime moment = defaults().dateForKey(QStringLiteral("icloudBackupDate"));
    if (!moment.isValid())
        return uiText("iCloudNoBackup", "Last backup date unknown");
    // A true moment, shown as the local wall-clock time it was.
    const QDateTime local = LocalWallClock::fromMoment(moment);
    // Both formatters are set to UTC because the value already carries local wall-clock digits; a
    // second conversion would shift them again. A moment of 10:00 UTC in a zone two hours ahead is
    // 12:00 here and prints as 12:00, not 14:00.
    platform::DateFormatter date;
    date.setDateStyle(platform::DateFormatter::Style::Medium);
    date.setTimeZone(QTimeZone::utc());
    platform::DateFormatter time;
    time.setTimeStyle(platform::DateFormatter::Style::Medium);
    time.setTimeZone(QTimeZone::utc());
    return TextFormat::fill(uiText("iCloudLastBackup", "Last backup on %@"),
                            {QStringLiteral("%1 %2").arg(date.stringFromDate(local), time.stringFromDate(local))});
}

int SettingsViewController::tableViewNumberOfRowsInSection(platform::TableView*, int section)
{
    // In the order of Section: General 5, Cloud 2, Help 4, About 4. A section number outside 0 to
    // 3 has no rows.
    static const int rows[] = {5, 2, 4, 4};
    return section >= 0 && section < 4 ? rows[section] : 0;
}

TableViewCell* SettingsViewController::tableViewCellForRowAtIndexPath(platform::TableView* table, const IndexPath& path)
{
    // The kept cells are returned before anything is dequeued, so the resets and texts further
    // down don't touch them.
    if (path.section == General && path.row == 2)
        return m_weekStartSwitchCell;
    if (path.section == General && path.row == 3)
        return m_timerAutostartSwitchCell;
    if (path.section == General && path.row == 4)
        return m_caloriesSwitchCell;
    if (path.section == Cloud)
        return path.row == 0 ? m_icloudBackupCell : m_icloudRestoreCell;
    if (path.section == Help && path.row == 0)
        return m_homepageCell;

    TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell) {
        cell = new TableViewCell(platform::TableViewCellStyle::Value1, QStringLiteral("Cell"));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        cell->setBackgroundColor(AppLook::cellBackground());
        styleTitle(cell, 18);
    }
    // What single rows change is put back on each call. The units row shrinks the detail font to
    // 15 and the version row drops arrow and selection style; without these resets a reused cell
    // would carry that into another row.
    styleDetail(cell, 16);
    cell->detailTextLabel()->setText(QString());
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);

    QString title;
    QString image;
    if (path.section == General && path.row == 0) {
        title = QStringLiteral("%1:").arg(uiText("Units", "Units"));
        image = QStringLiteral("884-ruler");
        cell->detailTextLabel()->setFont(AppLook::helveticaNeue(15));
        cell->detailTextLabel()->setText(unitsSummary());
    } else if (path.section == General) {
        // Only row 1 gets here: row 0 is taken above, and rows 2 to 4 were returned with their
        // switch cells.
        title = uiText("Language", "Language");
        image = QStringLiteral("715-globe");
    } else if (path.section == Help) {
        // Indexed by row number. The first entry is a placeholder, as row 0 of this section
        // returned the home page cell above.
        static const char* const images[] = {"", "730-envelope", "facebook", "twitter"};
        title = path.row == 1 ? uiText("Contact", "Contact") : path.row == 2 ? QStringLiteral("Facebook") : QStringLiteral("Twitter");
        image = QString::fromLatin1(images[path.row]);
    } else {
        static const char* const images[] = {"777-thumbs-up", "842-chat-bubbles", "811-download-box", "724-info"};
        image = QString::fromLatin1(images[path.row]);
        switch (path.row) {
        case 0: title = uiText("RateApp", "Rate the App"); break;
        case 1: title = uiText("TellAFriend", "Tell a friend"); break;
        case 2: title = uiText("MoreApps", "More Apps"); break;
        // Row 3 shows the version and leads nowhere, so it loses the arrow and the selection look.
        default:
            title = uiText("Version", "App Version");
            cell->setAccessoryType(TableViewCellAccessoryType::None);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
            cell->detailTextLabel()->setText(m_version);
        }
    }
    cell->textLabel()->setText(title);
    cell->setImageName(image);
    return cell;
}

QString SettingsViewController::tableViewTitleForHeaderInSection(platform::TableView*, int section)
{
    switch (section) {
    case General: return uiText("General", "General");
    case Cloud: return QStringLiteral("iCloud");
    case Help: return uiText("Help", "Help");
    // The About section has no title. Its header view is still made, with an empty label.
    default: return QString();
    }
}

QString SettingsViewController::tableViewTitleForFooterInSection(platform::TableView*, int section)
{
    return section == About ? uiText("Developer", "Made by the Tolvane developers") : QString();
}

int SettingsViewController::tableViewHeightForFooterInSection(platform::TableView* table, int section)
{
    // The height 0 goes together with the null view that tableViewViewForFooterInSection returns
    // for the same sections.
    if (section != About)
        return 0;
    return SettingsFooterView::footerHeight(tableViewTitleForFooterInSection(table, section), SettingsFooterView::layoutWidth(view()));
}

// The label is 23 high: a table header height of 43 puts it at (43 - 23) / 2 = 10. With a height
// below 23 the max holds it at 0 instead of moving it above the header's top edge.
QWidget* SettingsViewController::tableViewViewForHeaderInSection(platform::TableView* table, int section)
{
    const int width = SettingsFooterView::layoutWidth(view());
    auto* header = new QWidget;
    header->setAttribute(Qt::WA_TranslucentBackground);
    header->resize(width, kHeaderHeight);
    auto* label = new platform::Label(tableViewTitleForHeaderInSection(table, section), header);
    label->setFont(AppLook::helveticaNeue(18));
    label->setTextColor(AppLook::darkGrayText());
    label->setTextAlignment(Qt::AlignHCenter);
    // The section keeps the table's own header height; the label sits centred in it.
    label->setGeometry(0, std::max(0, (table->sectionHeaderHeight() - 23) / 2), width, 23);
    return header;
}

QWidget* SettingsViewController::tableViewViewForFooterInSection(platform::TableView* table, int section)
{
    if (section != About)
        return nullptr;
    return SettingsFooterView::make(tableViewTitleForFooterInSection(table, section), SettingsFooterView::layoutWidth(view()));
}

void SettingsViewController::tableViewWillDisplayCellForRowAtIndexPath(platform::TableView*, TableViewCell* cell,
                                                                       const IndexPath&)
{
    cell->setBackgroundColor(AppLook::cellBackground());
}

// Acts on a tap by the same numbers that tableViewCellForRowAtIndexPath uses. The switch rows of
// General match no branch, so a tap beside their switch only deselects the row.
void SettingsViewController::tableViewDidSelectRowAtIndexPath(platform::TableView* table, const IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    if (path.section == General && path.row == 0) {
        logEvent("Selected View: Settings -> Units");
        auto* units = new SettingsUnitsViewController;
        units->setTitle(uiText("Units", "Units"));
        // Pushing needs this screen to be inside a navigation controller, unlike the alerts, for
        // which presenter() can fall back to the screen itself.
        navigationController()->pushViewController(units, true);
    } else if (path.section == General && path.row == 1) {
        logEvent("Selected View: Settings -> Language");
        auto* language = new SettingsLanguageViewController;
        language->setTitle(uiText("Language", "Language"));
        navigationController()->pushViewController(language, true);
    } else if (path.section == Cloud) {
        logEvent(path.row == 0 ? "Selected View: Settings -> iCloud Backup" : "Selected View: Settings -> iCloud Restore");
        // Nothing is copied yet: the work starts from the alert's OK button.
        confirmCloudTask(path.row == 0);
    } else if (path.section == Help) {
        switch (path.row) {
        case 0:
            logEvent("Selected View: Settings -> Manual");
            platform::UrlOpener::openUrl(QUrl(platform::ServiceSettings::homePage()));
            break;
        case 1:
            logEvent("Selected View: Settings -> Contact");
            actionEmailComposer();
            break;
        case 2:
            logEvent("Selected View: Settings -> Facebook");
            openSocialPage(platform::ServiceSettings::facebookApplicationAddress(), platform::ServiceSettings::facebookWebAddress());
            break;
        default:
            logEvent("Selected View: Settings -> Twitter");
            openSocialPage(platform::ServiceSettings::twitterApplicationAddress(), platform::ServiceSettings::twitterWebAddress());
        }
    } else if (path.section == About) {
        switch (path.row) {
        case 0:
            logEvent("Selected View: Settings -> Rate App");
            rateApp();
            break;
        // The path goes along because the share popover is anchored at the tapped row.
        case 1: tellAFriend(path); break;
        case 2: moreApps(); break;
        default: break; // the version is only read
        }
    }
}

// Prefers the installed application and falls back to the web page when the application address is
// empty or nothing on the device can open it.
void SettingsViewController::openSocialPage(const QString& applicationAddress, const QString& webAddress)
{
    const QUrl application(applicationAddress);
    if (!applicationAddress.isEmpty() && platform::UrlOpener::canOpenUrl(application))
        platform::UrlOpener::openUrl(application);
    else
        platform::UrlOpener::openUrl(QUrl(webAddress));
}

// Presents the sheet only after its product has loaded; when loading fails, nothing appears. The
// callback holds a plain pointer to the sheet, so m_rateSheet has to keep it alive until then. A
// further tap replaces the sheet with a new one.
void SettingsViewController::rateApp()
{
    m_rateSheet = std::make_unique<platform::StoreProductSheet>();
    m_rateSheet->setDelegate(this);
    platform::StoreProductSheet* sheet = m_rateSheet.get();
    sheet->loadProduct(platform::StoreProductSheet::applicationStoreId(), [sheet](bool loaded, const auto&) {
        if (loaded)
            sheet->present();
    });
}

// Unlike rateApp, shows the sheet at once while the product is still loading, and reports a failed
// load with an alert.
void SettingsViewController::moreApps()
{
    m_moreAppsSheet = std::make_unique<platform::StoreProductSheet>();
    m_moreAppsSheet->setDelegate(this);
    m_moreAppsSheet->loadProduct(platform::StoreProductSheet::moreApplicationsStoreId(), [this](bool loaded, const auto&) {
        if (loaded)
            return;
        auto* alert = new platform::AlertController(QStringLiteral("Uh oh!"), QStringLiteral("There was a problem displaying the app"),
                                                    platform::AlertControllerStyle::Alert);
        alert->addAction(QStringLiteral("Ok"), platform::AlertActionStyle::Cancel);
        presentViewController(alert, true);
    });
    m_moreAppsSheet->present();
}

// Tells the two sheets apart by address and frees the one that has finished. The reset destroys
// the object behind the reference, so sheet must not be used after it.
void SettingsViewController::productViewControllerDidFinish(platform::StoreProductSheet& sheet)
{
    if (&sheet == m_rateSheet.get())
        m_rateSheet.reset();
    else if (&sheet == m_moreAppsSheet.get())
        m_moreAppsSheet.reset();
}

// Offers the text in each case, and the logo and the product link only when they are there, so the
// sheet gets between one and three items.
void SettingsViewController::tellAFriend(const IndexPath& path)
{
    QList<platform::ActivityItem> items {platform::ActivityItem::fromText(uiText(
        "ShareMessage", "Download this free iPhone app called Tolvane! Must have for all fitness lovers!"))};
    const QString logo = QStringLiteral("Logo_Pro_retina");
    if (platform::Image::exists(logo))
        items << platform::ActivityItem::fromImage(platform::Image::pixmap(logo, platform::Image::naturalSize(logo)).toImage(),
                                                   logo + QStringLiteral(".png"));
    if (const auto link = ProductLink::url())
        items << platform::ActivityItem::fromUrl(*link);
    auto* sheet = new platform::ActivityViewController(items);
    sheet->setExcludedActivityTypes({platform::Activity::typeAssignToContact(), platform::Activity::typeSaveToCameraRoll(),
                                     platform::Activity::typePrint(), platform::Activity::typeCopyToPasteboard()});
    // An earlier popover that is still known is closed without animation before the new one takes
    // its place in m_sharePopover.
    if (m_sharePopover)
        m_sharePopover->dismissPopoverAnimated(false);
    // On a tablet a popover from a strip 10 points wide at the middle of the row; on a phone the
    // sheet ignores the place and slides up over the screen.
    platform::TableView* table = tableView();
    // The row's rectangle is in the coordinates of the scrolled content and has to be mapped to
    // the table's own. A mapped row at x 0, y 300, 1024 wide and 44 high gives a strip at x 512, y
    // 300, 10 wide and 44 high.
    const QRect row = table->mapFromContent(table->rectForRowAtIndexPath(path));
    m_sharePopover = sheet->presentFrom(this, table, QRect(row.x() + row.width() / 2, row.y(), 10, row.height()), true);
}

// Asks for a weight only when the switch is turned on. Turning it off goes straight to the store
// at the end.
void SettingsViewController::caloriesSwitchChanged()
{
    logEvent("Selected View: Settings -> Units Switch");
    // The calorie estimate needs a body weight; without one ("0", empty, no number, 0 or less) it
    // is entered first and the switch stays off until it is saved.
    if (m_caloriesSwitch->isOn() && !TrackerStore::knownWeight()) {
        presentWeightSheet();
        // The switch falls back to the stored setting and the early return keeps the new state
        // from being written; receiveNotification completes the change later.
        m_caloriesSwitch->setOn(defaults().boolForKey(QStringLiteral("settingCalories")));
        return;
    }
    storeAndSync(QStringLiteral("settingCalories"), m_caloriesSwitch->isOn());
}

void SettingsViewController::presentWeightSheet()
{
    presentViewController(
        WeightTrackerAddEntryViewController::formSheet(MeasurementColumn::Weight, uiText("Weight", "Weight"), true), true);
    // The screen never asked for orientation notifications itself; it only stops listening.
    platform::NotificationCenter::defaultCenter().removeObserver(this, platform::Device::orientationDidChangeNotification());
}

// Sets the switch and writes the setting itself, without counting on the switch to report a change
// made from code.
void SettingsViewController::receiveNotification()
{
    if (m_caloriesSwitch)
        m_caloriesSwitch->setOn(true);
    storeAndSync(QStringLiteral("settingCalories"), true);
}

void SettingsViewController::timerAutostartSwitched()
{
    logEvent("Selected View: Settings -> Timer Autostart Switch");
    storeAndSync(QStringLiteral("TimerAutostart"), m_timerAutostartSwitch->isOn());
}

// The switch has already moved when this runs, but nothing is stored before the user answers the
// alert.
void SettingsViewController::weekStartSwitched()
{
    logEvent("Selected View: Settings -> Week Start Switch");
    askWeekStart();
}

void SettingsViewController::askWeekStart()
{
    auto* alert = new platform::AlertController(uiText("TransferAttention", "Attention!"),
                                                uiText("LanguageSettingsFooter",
                                                       "To apply changes, quit the app and remove it from the multitasking bar."),
                                                platform::AlertControllerStyle::Alert);
    alert->addAction(uiText("Cancel", "Cancel"), platform::AlertActionStyle::Cancel,
                     [this](platform::AlertAction*) { alertWeekStartCancelled(); });
    alert->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Default,
                     [this](platform::AlertAction*) { alertWeekStartConfirmed(); });
    (navigationController() ? static_cast<platform::ViewController*>(navigationController()) : this)->presentViewController(alert, true);
}

// The stored value is still the old one, because only the confirmation writes it, so reading it
// back undoes the move of the switch.
void SettingsViewController::alertWeekStartCancelled()
{
    m_weekStartSwitch->setOn(defaults().boolForKey(QStringLiteral("WeekStart")));
}

void SettingsViewController::alertWeekStartConfirmed()
{
    // Has to come before the title is set, since weekStartTitle reads the stored value; the other
    // way round the row would go on naming the old day.
    storeAndSync(QStringLiteral("WeekStart"), m_weekStartSwitch->isOn());
    m_weekStartSwitchCell->textLabel()->setText(weekStartTitle());
}

// Presents from the navigation controller when there is one, else from this screen, so the caller
// needs no null test.
platform::ViewController* SettingsViewController::presenter()
{
    return navigationController() ? static_cast<platform::ViewController*>(navigationController()) : this;
}

// Both tasks share this question; the alert's title is the name of the row that was tapped. The
// flag is captured by value because the answer comes after this method has returned.
void SettingsViewController::confirmCloudTask(bool backup)
{
    auto* alert = new platform::AlertController(backup ? uiText("iCloudBackup", "Backup data to iCloud")
                                                       : uiText("iCloudRestore", "Restore data from iCloud"),
                                                QString(), platform::AlertControllerStyle::Alert);
    alert->addAction(uiText("Cancel", "Cancel"), platform::AlertActionStyle::Cancel, [](platform::AlertAction*) {});
    alert->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Default, [this, backup](platform::AlertAction*) {
        if (backup)
            backupToIcloud();
        else
            restoreFromIcloud();
    });
    presenter()->presentViewController(alert, true);
}

void SettingsViewController::backupToIcloud()
{
    // This screen is passed as the context as well as captured in the callback, so repeated
    // beginnings of the task end with the object that the callback needs.
    CloudBackupTask::start(CloudBackupTask::Kind::Backup, this, [this] { reloadAfterCloudTask(); });
}

void SettingsViewController::restoreFromIcloud()
{
    CloudBackupTask::start(CloudBackupTask::Kind::Restore, this, [this] { reloadAfterCloudTask(); });
}

// Runs after a successful backup or restore. The date is set by hand because the kept cell is not
// filled again by the reload, which refreshes the rows built from the defaults, such as the units.
void SettingsViewController::reloadAfterCloudTask()
{
    m_icloudBackupCell->detailTextLabel()->setText(lastBackupText());
    tableView()->reloadData();
}

// Turns a hardware code into a readable name: "iPhone6,1" gives "iPhone 5s". A code that isn't in
// the table comes back unchanged, so the support mail still names the machine.
QString SettingsViewController::deviceName(const QString& code)
{
    static const QHash<QString, QString> names {
        {"iPhone1,1", "iPhone"}, {"iPhone1,2", "iPhone 3G"}, {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"}, {"iPhone3,3", "iPhone 4 CDMA"}, {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5"}, {"iPhone5,2", "iPhone 5"}, {"iPhone5,3", "iPhone 5c"},
        {"iPhone5,4", "iPhone 5c"}, {"iPhone5,5", "iPhone 5c"}, {"iPhone6,1", "iPhone 5s"},
        {"iPhone6,2", "iPhone 5s"}, {"iPhone7,2", "iPhone 6"}, {"iPhone7,1", "iPhone 6 Plus"},
        {"iPod1,1", "iPod Touch"}, {"iPod2,1", "iPod Touch 2"}, {"iPod3,1", "iPod Touch 3"},
        {"iPod4,1", "iPod Touch 4"}, {"iPod5,1", "iPod Touch 5"}, {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2"}, {"iPad2,2", "iPad 2 + 3G"}, {"iPad2,3", "iPad 2 + 3G"},
        {"iPad3,1", "iPad 3 WiFi"}, {"iPad3,2", "iPad 3 GSM"}, {"iPad3,3", "iPad 3 CDMA"},
        {"iPad3,4", "iPad 4 Wifi"}, {"iPad3,5", "iPad 4 GSM"}, {"iPad3,6", "iPad 4 CDMA"},
        {"iPad2,5", "iPad mini Wifi"}, {"iPad2,6", "iPad mini GSM"}, {"iPad2,7", "iPad mini CDMA"},
        {"iPad4,1", "iPad Air WiFi"}, {"iPad4,2", "iPad Air"}, {"iPad4,3", "iPad Air"},
        {"iPad4,4", "iPad mini Retina"}, {"iPad4,5", "iPad mini Retina"}, {"iPad4,6", "iPad mini Retina"},
    };
    return names.value(code, code);
}

QString SettingsViewController::machine() { return deviceName(platform::DeviceInfo::machineIdentifier()); }

// With version 2.0 and country DE the subject is "Tolvane Pro 2.0 (DE)"; without a country the
// brackets are left out as well.
QString SettingsViewController::supportMailSubject() const
{
    const QString country = platform::CurrentLocale::countryCode();
    if (country.isEmpty())
        return QStringLiteral("Tolvane Pro %1").arg(m_version);
    return QStringLiteral("Tolvane Pro %1 (%2)").arg(m_version, country);
}

QString SettingsViewController::supportMailBody()
{
    // "iPhone OS" is named "iOS": its part from the eighth character on, after an "i"; a short name whole.
    const QString systemName = platform::DeviceInfo::systemName();
    // In "iPhone OS" the first seven characters, the space included, are dropped, which leaves
    // "OS" and gives "iOS". A name of seven characters or fewer, such as "iOS" itself, skips the
    // cut.
    const QString system = systemName.size() > 7 ? QStringLiteral("i") + systemName.mid(7) : systemName;
    // The line breaks at the front leave blank lines above the device data. For an iPhone6,1
    // running "iPhone OS" 7.1 the first line of data is "iPhone 5s iOS 7.1".
    return QStringLiteral("\n\n\n%1 %2 %3\nUUID: %4")
        .arg(machine(), system, platform::DeviceInfo::systemVersion(), defaults().stringForKey(QStringLiteral("UUID")));
}

void SettingsViewController::actionEmailComposer()
{
    // Tested before a composer is made; without a mail account the user gets an explanation and
    // the method ends there.
    if (!platform::MailComposer::canSendMail()) {
        auto* alert = new platform::AlertController(uiText("NoMailAccountTitle", "No Mail Account"),
                                                    uiText("NoMailAccountSupport", "There is no mail account set up, so no mail can be sent."),
                                                    platform::AlertControllerStyle::Alert);
        alert->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Default, [](platform::AlertAction*) {});
        presenter()->presentViewController(alert, true);
        return;
    }
    auto* composer = new platform::MailComposeViewController;
    composer->setMailComposeDelegate(this);
    // An address of blanks only counts as none after trimming. The composer then opens without a
    // recipient, for the user to fill in.
    const QString address = platform::ServiceSettings::supportAddress().trimmed();
    if (!address.isEmpty())
        composer->setToRecipients({address});
    composer->setSubject(supportMailSubject());
    // The false marks the body as plain text rather than HTML, so its line breaks count as they
    // stand.
    composer->setMessageBody(supportMailBody(), false);
    presenter()->presentViewController(composer, true);
}

// Closes the composer whatever the outcome; result and error are not looked at. The cast is needed
// because the delegate gets the general MailComposer, while dismissing belongs to the view
// controller; an object of another type is left alone.
void SettingsViewController::mailComposeControllerDidFinishWithResult(platform::MailComposer& composer,
                                                                      platform::MailComposeResult,
                                                                      const std::optional<platform::ServiceError>&)
{
    if (auto* sheet = dynamic_cast<platform::MailComposeViewController*>(&composer))
        sheet->dismissViewController(true);
}
