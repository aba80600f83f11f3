/*
 * Checks the translated exercise names in the catalogue lists, by measuring and by screenshots.
 * The first test takes the width, height and font of a real row's label on the narrowest phone and
 * wraps the names of every language to that width without showing them. The second launches the
 * program in one language on one device, compares the top rows of a group and of the full list
 * with the database, and takes pictures, including one of the longest name while editing. Its
 * language must be set before the launch, because the catalogue is stored with names in that
 * language.
 */
#include "CatalogueScreenTest.h"
#include "support/CatalogueLanguages.h"

#include "core/startup/CatalogueCSV.h"
#include "core/startup/WBCSVParser.h"
#include "core/widgets/AppLook.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

#include <QTextLayout>

using namespace platform;

namespace {

// One run of the screenshot test: the language to launch in and the device profile to launch on.
struct Shot
{
    const char* language;
    const char* profile;
};

// GoogleTest finds this by its name and uses it to describe the parameter in messages, instead of
// dumping its bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.language << " on " << shot.profile; }

// GoogleTest accepts no hyphens or points in a test name, so they become underscores: "zh-Hant" on
// "phone-4.7" gives "zh_Hant_phone_4_7". The results must stay different from one another.
std::string shotName(const testing::TestParamInfo<Shot>& info)
{
    std::string name = std::string(info.param.language) + '_' + info.param.profile;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The lines a text takes at a width, wrapped as a cell's label wraps it.
int wrappedLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the line is broken inside, so it adds lines to the count instead of
    // sticking out.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text this line takes, so it must be set before the next line
        // is created.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

class CatalogueNamesFitTest : public CatalogueScreenTest
{
};

// Every exercise name of every language is shown whole in a row of the exercise list on the
// narrowest phone (where a name needs more lines than the row holds, its end is cut off).
TEST_F(CatalogueNamesFitTest, EveryNameFitsARowOfTheListOnTheNarrowestPhone)
{
    launch("phone-4");
    ExerciseListViewController* all = openGroup(exercisesMenu(), 0);
    ASSERT_NE(all, nullptr);
    TableViewCell* cell = all->tableView()->cellForRowAtIndexPath(IndexPath {0, 0});
    ASSERT_NE(cell, nullptr);
    const platform::TableViewCellLabel* label = cell->textLabel();
    const QFont font = AppLook::helveticaNeue(17);
    // The names are measured with this font, so the count holds only if the label really uses it.
    EXPECT_EQ(label->font(), font);
    // Whole lines only: with a line spacing of 20, label heights from 40 to 59 would all give 2.
    const int rowLines = label->height() / QFontMetrics(font).lineSpacing();
    ASSERT_EQ(rowLines, 2);

    QStringList nameKeys;
    for (const QString& file : WBCSVParser::catalogueFiles()) {
        QString error;
        const auto lines = CatalogueCSV::readResource(file, &error);
        ASSERT_TRUE(lines) << error.toStdString();
        for (const CatalogueCSV::Line& line : *lines)
            nameKeys << line.fields[CatalogueCSV::NameKey];
    }
    // Guards against a partly read catalogue, with which the check below would pass over the
    // missing names.
    ASSERT_EQ(nameKeys.size(), 409);
    // Gathers every name that is cut, so that one run reports them all.
    QStringList cut;
    for (const QString& language : QStringList {"en"} + tolvane::test::catalogueLanguages())
        for (const QString& key : nameKeys) {
            // The language is passed with each call, so all of them are measured in a single
            // launch.
            const QString name = Bundle::main().localizedString(key, {}, {}, language);
            if (wrappedLines(name, font, label->width()) > rowLines)
                cut << QStringLiteral("%1: %2 (%3)").arg(language, name, key);
        }
    EXPECT_TRUE(cut.isEmpty()) << "wider than " << rowLines << " lines of " << label->width() << " points:\n"
                               << cut.join('\n').toStdString();
}

// The catalogue lists of a first launch in another language, to look at: every character drawn,
// long names kept whole or cut where the cell ends.
class CatalogueLanguagesScreenshotTest : public CatalogueScreenTest, public testing::WithParamInterface<Shot>
{
};

TEST_P(CatalogueLanguagesScreenshotTest, TheListOfAGroupAndOfAll)
{
    const QString language = GetParam().language;
    if (!tolvane::test::catalogueLanguages().contains(language))
        GTEST_SKIP() << language.toStdString() << " has no catalogue texts yet";
    UserDefaults::standard().setObject("AppleLanguages", QStringList {language});
    Bundle::main().reloadForTesting();
    launch(GetParam().profile);
    const QString prefix = QStringLiteral("catalogue-%1-%2-").arg(language, isPad() ? "tablet" : "phone");

    const QStringList legs = namesOfGroup("Legs");
    ASSERT_FALSE(legs.isEmpty());
    // First that the language has its own text for this key, then that the database holds exactly
    // that text in the group.
    EXPECT_TRUE(Bundle::main().hasLocalizedString("Leg-ExtensionsN", {}, language));
    EXPECT_TRUE(legs.contains(Bundle::main().localizedString("Leg-ExtensionsN", {}, {}, language)));

    // A group, then "All": pushed on a phone, in the detail list on a tablet.
    const auto show = [&](int row) -> ExerciseListViewController* {
        if (!isPad())
            return openGroup(exercisesMenu(), row);
        exercisesMenu()->tableView()->tapRow(IndexPath {0, row});
        flush();
        return topOf<ExerciseListViewController>(detailStackOf(TabRole::Exercises));
    };
    ExerciseListViewController* group = show(6); // Legs
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->tableView()->textsOfRow(IndexPath {0, 0}).value(0), legs.value(0));
    screenshot(prefix + "legs");

    // The phone pushed the group above the menu; going back to the root puts the menu on top again
    // for the next tap.
    if (!isPad()) {
        stackOf(TabRole::Exercises)->popToRootViewController(false);
        flush();
    }
    ExerciseListViewController* all = show(0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->tableView()->textsOfRow(IndexPath {0, 0}).value(0), namesOfGroup("All").value(0));
    screenshot(prefix + "all");

    // The longest name of the language, beside the delete control where the row is narrowest.
    QString longest;
    for (const QString& name : namesOfGroup("All"))
        if (name.size() > longest.size())
            longest = name;
    const std::optional<IndexPath> row = rowNamed(all->tableView(), longest);
    ASSERT_TRUE(row) << longest.toStdString();
    // Brought into view before editing starts, so that the picture contains this row.
    all->tableView()->scrollToRowAtIndexPath(*row, TableViewScrollPosition::Middle, false);
    all->startEeditingTable();
    flush();
    screenshot(prefix + "all-longest-editing");
    all->stopEeditingTable();
}

// Each of the four languages runs once on a phone and once on a tablet, as the row widths differ.
INSTANTIATE_TEST_SUITE_P(Languages, CatalogueLanguagesScreenshotTest,
                         testing::Values(Shot {"de", "phone-4.7"}, Shot {"de", "tablet"}, Shot {"ru", "phone-4.7"},
                                         Shot {"ru", "tablet"}, Shot {"ja", "phone-4.7"}, Shot {"ja", "tablet"},
                                         Shot {"zh-Hant", "phone-4.7"}, Shot {"zh-Hant", "tablet"}),
                         shotName);
