/*
 * Shows the language list and writes the chosen language to the user defaults. A tap on a row
 * moves only m_selectedIndex and the check mark. Save starts a chain of two alerts, changeLanguage
 * and then alertLanguageChangeConfirmQuestion, and the second one's button leads through
 * alertLanguageChnegeConfirmed to storeLanguageChoice. Leaving the chain at the first alert keeps
 * the pick on the screen but writes nothing.
 */
#include "settings/SettingsLanguageViewController.h"

#include "core/LanguageTable.h"
#include "core/widgets/AppLook.h"
#include "settings/SettingsFooterView.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

#include <algorithm>

using platform::uiText;

namespace {

QString footerText()
{
    return uiText("LanguageSettingsFooter", "To apply changes, quit the app and remove it from the multitasking bar.");
}

} // namespace

// The style passed in is ignored: the table is Grouped whatever the caller asks for.
SettingsLanguageViewController::SettingsLanguageViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Grouped, owner)
{
}

platform::InterfaceOrientationMask SettingsLanguageViewController::supportedInterfaceOrientations() const
{
    return platform::Device::current().isPad() ? platform::orientation::landscape()
                                               : platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait);
}

void SettingsLanguageViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    platform::Analytics::logEvent(QStringLiteral("Selected View: Language Change View"));
    platform::TableView* table = tableView();
    table->setBackgroundBrush(AppLook::listBackground());
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    auto* save = new platform::BarButtonItem(platform::SystemItem::Save, this);
    connect(save, &platform::BarButtonItem::triggered, this, [this] { changeLanguage(); });
    navigationItem()->setRightBarButtonItem(save);
    // A stored index outside the table is no language of it: no row carries the check then.
    m_selectedIndex = int(platform::UserDefaults::standard().integerForKey(QStringLiteral("Language")));
}

void SettingsLanguageViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    // The rows are built anew at each appearance, so the check mark is drawn from m_selectedIndex
    // again.
    tableView()->reloadData();
}

int SettingsLanguageViewController::tableViewNumberOfRowsInSection(platform::TableView*, int)
{
    return LanguageTable::kCount;
}

platform::TableViewCell* SettingsLanguageViewController::tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                                                       const platform::IndexPath& path)
{
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell) {
        // Only what is the same for each language is set here, once per cell. Texts and check mark
        // depend on the row and are set below on each call, for reused cells too.
        cell = new platform::TableViewCell(platform::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        cell->setBackgroundColor(AppLook::cellBackground());
        cell->textLabel()->setFont(AppLook::helveticaNeue(17));
        cell->textLabel()->setTextColor(AppLook::darkGrayText());
        cell->detailTextLabel()->setFont(AppLook::helveticaNeue(11));
    }
    const LanguageTable::Language& language = LanguageTable::at(int(path.row));
    cell->textLabel()->setText(QString::fromUtf8(language.title));
    cell->detailTextLabel()->setText(QString::fromUtf8(language.detail));
    // The check follows the choice, not the cell: a reused cell never keeps another row's.
    cell->setAccessoryType(path.row == m_selectedIndex ? platform::TableViewCellAccessoryType::Checkmark
                                                       : platform::TableViewCellAccessoryType::None);
    return cell;
}

QString SettingsLanguageViewController::tableViewTitleForFooterInSection(platform::TableView*, int) { return footerText(); }

// Must use the same text and width as tableViewViewForFooterInSection, or the space the table
// reserves would not match the view it gets.
int SettingsLanguageViewController::tableViewHeightForFooterInSection(platform::TableView*, int)
{
    return SettingsFooterView::footerHeight(footerText(), SettingsFooterView::layoutWidth(view()));
}

QWidget* SettingsLanguageViewController::tableViewViewForFooterInSection(platform::TableView*, int)
{
    return SettingsFooterView::make(footerText(), SettingsFooterView::layoutWidth(view()));
}

// Moves the check mark without a reload. Going from row 2 to row 5 clears the cell of row 2 and
// marks that of row 5. A row that has no cell at the moment is skipped; it gets the right mark
// from m_selectedIndex when its cell is next built.
void SettingsLanguageViewController::tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    // The old path has to be taken before m_selectedIndex is overwritten in the next step.
    const platform::IndexPath old = platform::IndexPath::forRow(m_selectedIndex, 0);
    m_selectedIndex = int(path.row);
    if (platform::TableViewCell* cell = table->cellForRowAtIndexPath(old); cell && old.row != path.row)
        cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    if (platform::TableViewCell* cell = table->cellForRowAtIndexPath(path))
        cell->setAccessoryType(platform::TableViewCellAccessoryType::Checkmark);
}

void SettingsLanguageViewController::changeLanguage()
{
    auto* alert = new platform::AlertController(
        uiText("TransferAttention", "Attention!"),
        uiText("LanguageChangeWarning", "On language switch you will loose your custom changes on preinstalled "
                                        "exercises.\n\nYour custom exercises will remain unchanged."),
        platform::AlertControllerStyle::Alert);
    // Cancel has no handler: the pick stays in m_selectedIndex, and a later Save starts from it
    // again.
    alert->addAction(uiText("Cancel", "Cancel"), platform::AlertActionStyle::Cancel);
    alert->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Default,
                     [this](platform::AlertAction*) { alertLanguageChangeConfirmQuestion(); });
    presentViewController(alert, true);
}

// The second step has a single button, so there is no way to decline here. That button has the
// Cancel style but is the one that goes on to store the choice.
void SettingsLanguageViewController::alertLanguageChangeConfirmQuestion()
{
    auto* notice = new platform::AlertController(uiText("TransferAttention", "Attention!"), footerText(),
                                                 platform::AlertControllerStyle::Alert);
    notice->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Cancel,
                      [this](platform::AlertAction*) { alertLanguageChnegeConfirmed(); });
    presentViewController(notice, true);
}

void SettingsLanguageViewController::alertLanguageChnegeConfirmed()
{
    // The event is logged before the write, so it counts confirmations rather than successful
    // writes.
    platform::Analytics::logEvent(QStringLiteral("Selected View: Language Change View -> Changed Language"));
    if (!storeLanguageChoice(m_selectedIndex))
        platform::ConsoleLog::log(QStringLiteral("The language choice could not be written."));
}

bool SettingsLanguageViewController::storeLanguageChoice(int index)
{
    // Brings an index outside the table to its nearest end, so that the lookup below stays in
    // range: with sixteen languages, -3 becomes 0 and 20 becomes 15. This matters when Save is
    // confirmed without a new pick while the stored index was out of range.
    const int language = std::clamp(index, 0, LanguageTable::kCount - 1);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setBool(QStringLiteral("LanguageChanged"), true);
    // "AppleLanguages" holds an ordered list of preferred languages, hence a list even for one
    // code.
    defaults.setObject(QStringLiteral("AppleLanguages"), QStringList {QString::fromLatin1(LanguageTable::at(language).code)});
    // Stores the clamped index, not the argument, so that index and code name the same entry of
    // the table.
    defaults.setInteger(QStringLiteral("Language"), language);
    return defaults.synchronize();
}
