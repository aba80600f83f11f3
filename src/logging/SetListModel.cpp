/*
 * Feeds the set table from two lists held in memory, the log day's sets and those of the previous
 * training day, and handles taps, deletes and moves on them. The setters only change the data and
 * know no table, so the screen has to reload it afterwards. Edits change the log day's list alone,
 * and the screen reads the result back through day(). Taps leave through the two callbacks, and
 * the table's edit mode decides which one is used.
 */
#include "logging/SetListModel.h"

#include "core/widgets/AddLogTableViewCell.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/ZVScale.h"
#include "logging/SetCaloriesText.h"
#include "logging/SetDurationText.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/table/TableView.h"

#include <QTimeZone>

using platform::DateFormatter;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

QString unitWord(bool cardio)
{
    const QString unit =
        platform::UserDefaults::standard().stringForKey(cardio ? QStringLiteral("UnitDistance") : QStringLiteral("UnitWeight"));
    return platform::Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
}

} // namespace

void SetListModel::setPreviousDay(const QList<SetLogEntry>& sets, const QString& lastDateString)
{
    m_previousDay = sets;
    m_lastDateString = lastDateString;
}

QString SetListModel::setLine(const SetLogEntry& set, int row, bool cardio)
{
    const QString repsWord = cardio ? platform::uiText("Min", "Min.") : platform::uiText("Reps", "reps.");
    // A set without a weight drops the unit and the "x" as well: row 0 with 12 repetitions reads
    // "#1: 12 reps." in the default wording.
    if (set.weight.isEmpty())
        return QStringLiteral("#%1: %2 %3").arg(QString::number(row + 1), set.reps, repsWord);
    return QStringLiteral("#%1: %2 %3 x %4 %5").arg(QString::number(row + 1), set.weight, unitWord(cardio), set.reps, repsWord);
}

QString SetListModel::headerText(const QString& lastDateString)
{
    DateFormatter reader(QStringLiteral("yyyy-MM-dd"));
    // Reading and writing both use UTC. If the day were written in local time, midnight UTC would
    // show as the day before anywhere west of it.
    reader.setTimeZone(QTimeZone::utc());
    // Only the first ten characters are the day, so a text with a time after it works too. If they
    // do not parse, the header shows the full text, uncut.
    const QDateTime day = reader.dateFromString(lastDateString.left(10));
    QString dayText = lastDateString;
    if (day.isValid()) {
        DateFormatter weekday(QStringLiteral("E"));
        weekday.setTimeZone(QTimeZone::utc());
        DateFormatter medium;
        medium.setDateStyle(DateFormatter::Style::Medium);
        medium.setTimeZone(QTimeZone::utc());
        dayText = QStringLiteral("%1, %2").arg(weekday.stringFromDate(day), medium.stringFromDate(day));
    }
    return QStringLiteral("%1 - %2").arg(platform::uiText("WORKOUT", "Workout"), dayText);
}

int SetListModel::numberOfSectionsInTableView(TableView*)
{
    // With no previous training day the date text is empty and differs from a log day that is set,
    // so section 1 exists but has no rows and a header of height 0.
    return m_logDay == m_lastDateString.left(10) ? 1 : 2;
}

int SetListModel::tableViewNumberOfRowsInSection(TableView*, int section)
{
    // sectionList returns the previous day for any section other than 0, so the section number has
    // to be tested before it is asked.
    return section == 0 || section == 1 ? int(sectionList(section).size()) : 0;
}

int SetListModel::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return kRowHeight; }

int SetListModel::tableViewHeightForHeaderInSection(TableView*, int section)
{
    return section == 1 && !m_previousDay.isEmpty() ? kHeaderHeight : 0;
}

QString SetListModel::tableViewTitleForHeaderInSection(TableView*, int section)
{
    return section == 1 ? headerText(m_lastDateString) : QString();
}

QWidget* SetListModel::tableViewViewForHeaderInSection(TableView* table, int section)
{
    if (section != 1)
        return nullptr;
    auto* header = new QWidget;
    header->setGeometry(15, 0, table->width(), kHeaderHeight);
    PatternBackground::apply(header);
    // Inside the table it would take the viewport's base role (white) instead of the pattern.
    header->setBackgroundRole(QPalette::Window);
    // The label is a child of the header and is deleted with it.
    auto* label = new platform::Label(headerText(m_lastDateString), header);
    label->setGeometry(15, 0, std::max(0, table->width() - 30), kHeaderHeight);
    label->setTextColor(AppLook::accentColor());
    label->setFont(AppLook::helveticaNeue(14 * ZVScale::factor()));
    return header;
}

TableViewCell* SetListModel::tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path)
{
    auto* cell = qobject_cast<AddLogTableViewCell*>(table->dequeueReusableCellWithIdentifier(AddLogTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = new AddLogTableViewCell;
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        cell->setBackgroundColor(AppLook::cellBackground());
    }
    const QList<SetLogEntry>& list = sectionList(path.section);
    // value() yields a default entry for a row outside the list, where operator[] would be out of
    // bounds.
    const SetLogEntry set = list.value(path.row);
    // In edit mode the log day's rows swap the note for the edit hint and blank time and calories;
    // the previous day's rows stay as they are, since they cannot be edited.
    const bool editingToday = path.section == 0 && table->isEditing();

    cell->labelSets()->setText(setLine(set, path.row, m_cardio));
    cell->labelNotes()->setText(editingToday ? platform::uiText("LogEditHint", "Tap here to edit log") : set.notes);
    cell->labelTime()->setText(editingToday ? QString() : SetDurationText::fromStored(set.duration));
    cell->labelCalories()->setText(editingToday ? QString() : SetCaloriesText::fromStored(set.calories).value_or(QString()));

    // Colours depend on the section and a reused cell may come from the other one, so they are set
    // on every pass and not just when the cell is made.
    const QColor main = path.section == 0 ? AppLook::darkGrayText() : AppLook::lightGray();
    cell->labelSets()->setTextColor(main);
    cell->labelNotes()->setTextColor(main);
    cell->labelTime()->setTextColor(AppLook::darkGrayText());
    cell->labelCalories()->setTextColor(AppLook::darkGrayText());
    cell->labelSets()->setFont(AppLook::helveticaNeue(16));
    cell->labelNotes()->setFont(AppLook::helveticaNeueLight(12));
    cell->labelTime()->setFont(AppLook::helveticaNeueLight(10));
    cell->labelCalories()->setFont(AppLook::helveticaNeueLight(10));
    m_lastCell = cell;
    return cell;
}

void SetListModel::tableViewDidSelectRowAtIndexPath(TableView* table, const IndexPath& path)
{
    // Done before the checks, so a tap that leads to nothing does not leave the row highlighted.
    table->deselectRowAtIndexPath(path, true);
    const QList<SetLogEntry>& list = sectionList(path.section);
    if (path.row < 0 || path.row >= list.size())
        return;
    if (!table->isEditing()) {
        // The callback receives a reference into the model's own list. It must copy the set before
        // it calls anything that changes that list, such as setDay.
        if (onCopySet)
            onCopySet(list[path.row]);
    } else if (path.section == 0 && onEditSet) {
        // Passes the row and not the set, so the screen can find the entry in day() and replace
        // it. In edit mode a tap on the previous day does nothing.
        onEditSet(path.row);
    }
}

bool SetListModel::tableViewCanEditRowAtIndexPath(TableView* table, const IndexPath& path)
{
    return path.section == 0 && table->isEditing();
}

bool SetListModel::tableViewCanMoveRowAtIndexPath(TableView*, const IndexPath& path) { return path.section == 0; }

IndexPath SetListModel::tableViewTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(TableView*, const IndexPath& from,
                                                                                            const IndexPath& proposed)
{
    // A drag towards the other section falls back to the row's starting place, which keeps sets
    // from changing days.
    return proposed.section == from.section ? proposed : from;
}

void SetListModel::tableViewCommitEditingStyleForRowAtIndexPath(TableView* table, platform::TableViewCellEditingStyle style,
                                                                const IndexPath& path)
{
    // Refuses the previous day and rows outside the list, so removeAt always gets a valid index.
    if (style != platform::TableViewCellEditingStyle::Delete || path.section != 0 || path.row < 0
        || path.row >= m_day.size())
        return;
    // The list shrinks before the table is told, because the table gets its row count from this
    // list and the two must agree.
    m_day.removeAt(path.row);
    table->deleteRowsAtIndexPaths({path}, platform::TableViewRowAnimation::Fade);
    // The "#" numbers come from the row position: after the first of three sets is deleted, "#2"
    // and "#3" must be drawn again as "#1" and "#2".
    table->reloadData();
}

void SetListModel::tableViewMoveRowAtIndexPathToIndexPath(TableView*, const IndexPath& from, const IndexPath& to)
{
    if (from.section != 0 || to.section != 0 || from.row < 0 || from.row >= m_day.size() || to.row < 0
        || to.row >= m_day.size())
        return;
    // The target is the index after the move: moving 0 to 2 in A, B, C gives B, C, A.
    m_day.move(from.row, to.row);
}
