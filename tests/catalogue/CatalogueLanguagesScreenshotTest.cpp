#include "CatalogueScreenTest.h"
#include "support/CatalogueLanguages.h"

#include "platform/foundation/Bundle.h"

using namespace platform;

namespace {

struct Shot
{
    const char* language;
    const char* profile;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.language << " on " << shot.profile; }

std::string shotName(const testing::TestParamInfo<Shot>& info)
{
    std::string name = std::string(info.param.language) + '_' + info.param.profile;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace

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

    if (!isPad()) {
        stackOf(TabRole::Exercises)->popToRootViewController(false);
        flush();
    }
    ExerciseListViewController* all = show(0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->tableView()->textsOfRow(IndexPath {0, 0}).value(0), namesOfGroup("All").value(0));
    screenshot(prefix + "all");
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogueLanguagesScreenshotTest,
                         testing::Values(Shot {"de", "phone-4.7"}, Shot {"de", "tablet"}, Shot {"ru", "phone-4.7"},
                                         Shot {"ru", "tablet"}, Shot {"ja", "phone-4.7"}, Shot {"ja", "tablet"},
                                         Shot {"zh-Hant", "phone-4.7"}, Shot {"zh-Hant", "tablet"}),
                         shotName);
