/*
 * Builds a navigation stack of named screens in a window, then changes an item, a screen or the
 * controller and reads back what the bar or the toolbar shows. The fixture's stack() supplies the
 * starting state for each test, and the last name given to it is the screen on top. Changes are
 * made while the bar is on screen, so the checks also prove that it follows its items without
 * being rebuilt by the caller. Taps go through tapBarButton and tapBackButton, whose result says
 * whether the tap was accepted. Checks that a screen was deleted come after flush().
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/BarButton.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/Toolbar.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace platform;

class NavigationTest : public tolvane::test::UITest
{
protected:
    // The first name becomes the root and the rest are pushed in order without animation, so
    // {"Workouts", "Rows"} puts Rows on top of Workouts. The list is taken by value because
    // takeFirst removes the root's name from it, and it must not be empty.
    NavigationController* stack(QStringList names)
    {
        auto* nav = showRoot(new NavigationController(new LoggingScreen(names.takeFirst(), nullptr)));
        for (const QString& name : names)
            nav->pushViewController(new LoggingScreen(name, nullptr), false);
        return nav;
    }
};

TEST_F(NavigationTest, TheBarShowsTitleItemsOnBothSidesAndTapsReachTheirActions)
{
    NavigationController* nav = stack({"Workouts", "Rows"});
    ViewController* top = nav->topViewController();
    QStringList tapped;
    // Connects an item to the record and hands it back, so it can be wrapped around items inside
    // the lists below. The pointer is captured by value because the parameter is gone when the tap
    // comes. The name is read at the tap, so a label set later is the one recorded.
    auto item = [&](BarButtonItem* i) {
        QObject::connect(i, &BarButtonItem::triggered, [&, i] { tapped << i->accessibleName(); });
        return i;
    };
    auto* custom = new QPushButton("Custom");
    custom->setAccessibleName("Custom");
    top->navigationItem()->setRightBarButtonItems({item(new BarButtonItem(SystemItem::Done, nullptr)),
                                                   item(BarButtonItem::withImage("ActionButton", BarButtonItemStyle::Bordered, nullptr)),
                                                   item(new BarButtonItem(SystemItem::Trash, nullptr))});
    top->navigationItem()->setLeftBarButtonItems({item(new BarButtonItem(SystemItem::Add, nullptr)),
                                                  BarButtonItem::withCustomView(custom, nullptr)});
    // The picture item has no title of its own, so this label is the name it is listed and tapped
    // by. It is set once the item is already on the bar, which therefore has to pick up the
    // change.
    top->navigationItem()->rightBarButtonItems()[1]->setAccessibilityLabel("Actions");

    NavigationBar* bar = nav->navigationBar();
    EXPECT_EQ(bar->titleText(), "Rows");
    EXPECT_FALSE(bar->showsBackButton()) << "left items replace the back button";
    // Left items come first, then right items in list order. That is not their order on the
    // screen, where Done stands to the right of Delete.
    EXPECT_EQ(bar->buttonTitles(), (QStringList {"Add", "Custom", "Done", "Actions", "Delete"}));
    // The first right item is the outermost one.
    const QList<BarButton*> buttons = bar->findChildren<BarButton*>();
    // Skips hidden buttons, since children of the bar need not be on show. The list of buttons was
    // taken once, so this lookup is used only before the items are changed again.
    auto find = [&](const QString& name) -> QWidget* {
        for (BarButton* b : buttons)
            if (b->isVisible() && b->accessibleName() == name)
                return b;
        return nullptr;
    };
    // Stops the test here if either button is absent, because the next line dereferences both.
    ASSERT_TRUE(find("Done") && find("Delete"));
    EXPECT_GT(find("Done")->x(), find("Delete")->x());
    EXPECT_TRUE(custom->isVisible());
    // A custom view becomes a direct child of the bar while its item is shown.
    EXPECT_EQ(custom->parentWidget(), bar);

    EXPECT_TRUE(tapBarButton("Done"));
    EXPECT_TRUE(tapBarButton("Actions"));
    EXPECT_TRUE(tapBarButton("Delete"));
    static_cast<QAbstractButton*>(find("Add"))->click(); // a real click goes the same way
    EXPECT_FALSE(tapBarButton("Nothing like this"));
    // The singular getter gives the first right item, which is Done.
    top->navigationItem()->rightBarButtonItem()->setEnabled(false);
    EXPECT_FALSE(tapBarButton("Done")) << "a disabled item does nothing";
    // Add comes last because it was clicked last. The unknown name and the disabled Done have
    // added nothing.
    EXPECT_EQ(tapped, (QStringList {"Done", "Actions", "Delete", "Add"}));

    // With the left items gone the back button returns, titled after the screen below.
    top->navigationItem()->setLeftBarButtonItems({});
    EXPECT_EQ(bar->backButtonTitle(), "Workouts");
    EXPECT_FALSE(custom->isVisible()) << "the custom view went back to its item";
    // A deleted item leaves the bar.
    delete top->navigationItem()->rightBarButtonItems()[2];
    EXPECT_EQ(bar->buttonTitles(), (QStringList {"Workouts", "Done", "Actions"}));
}

TEST_F(NavigationTest, BackButtonHiddenOrRetitledAndTheBarHidden)
{
    NavigationController* nav = stack({"Workouts", "Rows"});
    ViewController* below = nav->viewControllers()[0];
    ViewController* top = nav->topViewController();
    NavigationBar* bar = nav->navigationBar();

    // The back item belongs to the screen one returns to, not to the one on show, so it is set on
    // Workouts while Rows is on top.
    below->navigationItem()->setBackBarButtonItem(new BarButtonItem("Back", BarButtonItemStyle::Bordered, nullptr));
    EXPECT_EQ(bar->backButtonTitle(), "Back");
    top->navigationItem()->setHidesBackButton(true, true);
    EXPECT_FALSE(bar->showsBackButton());
    EXPECT_FALSE(tapBackButton());
    top->navigationItem()->setHidesBackButton(false, true);
    // Without this the Add item would replace the back button, as left items do in the test
    // before. With it the two stand side by side, back button first.
    top->navigationItem()->setLeftItemsSupplementBackButton(true);
    top->navigationItem()->setLeftBarButtonItem(new BarButtonItem(SystemItem::Add, nullptr));
    EXPECT_EQ(bar->buttonTitles(), (QStringList {"Back", "Add"}));
    top->setTitle("Renamed");
    EXPECT_EQ(bar->titleText(), "Renamed");
    top->navigationItem()->setTitle("Item title");
    EXPECT_EQ(bar->titleText(), "Item title") << "the item's title wins over the screen's";

    // Read before the bar is hidden. QRect::bottom() is the last row inside the rectangle, so the
    // screen's view starts one row further down.
    const int barBottom = bar->geometry().bottom();
    EXPECT_EQ(bar->height(), NavigationBar::barHeight + 20) << "at the top of the screen the bar covers the status bar";
    EXPECT_EQ(top->view()->mapTo(nav->view(), QPoint(0, 0)).y(), barBottom + 1);
    nav->setNavigationBarHidden(true, true);
    EXPECT_FALSE(bar->isVisible());
    // With the bar gone the view moves up, but stops at 20, below the height that the bar added
    // for the status bar.
    EXPECT_EQ(top->view()->mapTo(nav->view(), QPoint(0, 0)).y(), 20);
}

TEST_F(NavigationTest, PopToAGivenScreenAndRefusalsOfImpossibleMoves)
{
    NavigationController* nav = stack({"A", "B", "C", "D"});
    // C and D are about to be popped and deleted, and a QPointer turns null when that happens. B
    // stays through the first pop, so a plain pointer serves until its last use below.
    QPointer<ViewController> c = nav->viewControllers()[2];
    QPointer<ViewController> d = nav->viewControllers()[3];
    ViewController* b = nav->viewControllers()[1];

    // The popped screens are returned from the lower to the upper, C before D, and B itself is not
    // among them.
    EXPECT_EQ(nav->popToViewController(b, true), (QList<ViewController*> {c, d}));
    EXPECT_EQ(nav->topViewController(), b);
    flush();
    EXPECT_TRUE(c.isNull() && d.isNull());

    // This screen never enters the stack, so the test keeps ownership of it. The pop towards it
    // returns an empty list and leaves B on top.
    auto stranger = std::make_unique<LoggingScreen>("X", nullptr);
    EXPECT_TRUE(nav->popToViewController(stranger.get(), true).isEmpty());
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->viewControllers().size(), 2) << "a screen already on the stack is not pushed twice";
    // Takes B off and leaves A alone, so the next pop meets the root and returns null.
    nav->popViewController(false);
    EXPECT_EQ(nav->popViewController(true), nullptr) << "the root stays";
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_TRUE(ConsoleLog::recentLines().join("\n").contains("already on the navigation stack"));

    // Replacing the stack keeps what stays and deletes what goes.
    QPointer<ViewController> root = nav->rootViewController();
    auto* e = new LoggingScreen("E", nullptr);
    nav->setViewControllers({e});
    flush();
    EXPECT_TRUE(root.isNull());
    EXPECT_EQ(nav->topViewController(), e);
    EXPECT_EQ(window().topViewController(), e);
}

TEST_F(NavigationTest, AppearanceSetOnceForTheApplicationAndPerBar)
{
    QFont title;
    title.setPixelSize(20);
    // These values are set before any bar is built here, so the new bar has to find them by
    // itself.
    NavigationBar::appearance().titleFont = title;
    NavigationBar::appearance().titleColor = QColor(Qt::darkGray);
    NavigationBar::appearance().tintColor = QColor(239, 90, 40);
    NavigationController* nav = stack({"A"});
    NavigationBar* bar = nav->navigationBar();
    BarAppearance resolved = bar->resolvedAppearance();
    EXPECT_EQ(resolved.titleFont->pixelSize(), 20);
    EXPECT_EQ(*resolved.titleColor, QColor(Qt::darkGray));
    EXPECT_EQ(*resolved.tintColor, QColor(239, 90, 40));
    bar->setBarTintColor(QColor(242, 242, 242));
    bar->setTintColor(Qt::red);
    // The earlier result is a copy, so it has to be fetched again to show the bar's own colours.
    // The bar's red now wins over the application's orange, while the font still comes from the
    // application.
    resolved = bar->resolvedAppearance();
    EXPECT_EQ(*resolved.barTintColor, QColor(242, 242, 242));
    EXPECT_EQ(*resolved.tintColor, QColor(Qt::red));
    EXPECT_EQ(bar->findChild<QLabel*>()->font().pixelSize(), 20);
}

TEST_F(NavigationTest, AToolbarLaysOutItemsAroundAFlexibleSpace)
{
    NavigationController* nav = stack({"A"});
    ViewController* top = nav->topViewController();
    auto* start = new BarButtonItem("Start", BarButtonItemStyle::Done, nullptr);
    // The flexible space takes up room but makes no button, so three items give two titles and two
    // buttons.
    top->setToolbarItems({new BarButtonItem(SystemItem::Cancel, nullptr), new BarButtonItem(SystemItem::FlexibleSpace, nullptr), start});
    nav->setToolbarHidden(false);
    Toolbar* toolbar = nav->toolbar();
    EXPECT_EQ(toolbar->buttonTitles(), (QStringList {"Cancel", "Start"}));
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_EQ(toolbar->geometry().bottom(), nav->view()->height() - 1);
    const QList<BarButton*> buttons = toolbar->findChildren<BarButton*>();
    // The buttons are indexed below, so a wrong count has to end the test.
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_LT(buttons[0]->x(), 20);
    EXPECT_GT(buttons[1]->geometry().right(), toolbar->width() - 20) << "the flexible space pushes Start to the right";
    int taps = 0;
    QObject::connect(start, &BarButtonItem::triggered, [&] { ++taps; });
    EXPECT_TRUE(tapBarButton("Start"));
    EXPECT_EQ(taps, 1);
}

// The muscle group "Back" and the back button share an English word only: a screen below without a
// title gives the back button the language's word for going back, never the muscle group's.
TEST_F(NavigationTest, AnUntitledScreenBelowGivesTheBackButtonTheWordForGoingBack)
{
    platform::UserDefaults::standard().setObject("AppleLanguages", QStringList {"de"});
    // Makes the bundle take up the language just stored. This comes before the stack is built, so
    // that the bar's texts are looked up in German.
    platform::Bundle::main().reloadForTesting();
    ASSERT_EQ(platform::Bundle::main().interfaceLanguage(), "de");
    // The empty name gives the root no title for the back button to borrow.
    NavigationController* nav = stack({"", "Rows"});
    EXPECT_EQ(nav->navigationBar()->backButtonTitle(), "Zurück");
    EXPECT_NE(platform::uiText("Back", "Back"), "Zurück") << "the muscle group keeps its own text";
}
