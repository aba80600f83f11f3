/*
 * Sample screens for the UI tests: one that records what happens to it, one that shows a plain
 * list, and a builder that puts list screens together into a whole tabbed program. The screens
 * take their data in the constructor and create their widgets in viewDidLoad, inside view(). The
 * builder nests them from the inside out: list screens go into navigation stacks or a split view,
 * these become tabs, and the tabs go into the returned controller. Other tests rely on its exact
 * titles and order.
 */
#pragma once

#include "platform/ui/app/Orientation.h"
#include "platform/ui/containers/ViewController.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

// A screen that writes its life cycle into a shared log ("B.viewWillAppear") and shows its name.
class LoggingScreen : public platform::ViewController
{
public:
    // The log is not owned and may be null, in which case nothing is written. Several screens can
    // share one log, which then shows the order of events between them, so it has to outlive them
    // all.
    LoggingScreen(const QString& name, QStringList* log,
                  platform::InterfaceOrientationMask orientations = platform::orientation::allButUpsideDown())
        : m_name(name)
        , m_log(log)
        , m_orientations(orientations)
    {
        setTitle(name);
    }

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override { return m_orientations; }
    // A screen made as "B" gives the class name "BScreen".
    QString className() const override { return m_name + "Screen"; }
    QList<platform::InterfaceOrientation> rotations;

protected:
    void viewDidLoad() override
    {
        note("viewDidLoad");
        auto* layout = new QVBoxLayout(view());
        auto* label = new QLabel(m_name, view());
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }
    void didRotateFromInterfaceOrientation(platform::InterfaceOrientation) override
    {
        // The argument is ignored: what is stored is the orientation the screen reports at the
        // time of the call, so the list shows where each rotation ended.
        rotations << interfaceOrientation();
    }

private:
    void note(const char* what)
    {
        if (m_log)
            *m_log << m_name + "." + what;
    }

    QString m_name;
    QStringList* m_log;
    platform::InterfaceOrientationMask m_orientations;
};

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/TabBarItem.h"

#include <QListWidget>

// A list screen with a few rows, to give screenshots something to show.
class SampleListScreen : public platform::ViewController
{
public:
    // The rows are only kept here; the list widget that shows them is made in viewDidLoad.
    SampleListScreen(const QString& title, const QStringList& rows)
        : m_rows(rows)
    {
        setTitle(title);
    }

protected:
    void viewDidLoad() override
    {
        auto* layout = new QVBoxLayout(view());
        // Without margins the list reaches the edges of the screen, and its own frame is switched
        // off below for the same look.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* list = new QListWidget(view());
        list->setFrameShape(QFrame::NoFrame);
        list->setStyleSheet("QListWidget::item { height: 44px; padding-left: 15px; border-bottom: 1px solid #e0e0e0; }");
        QFont f = list->font();
        f.setPixelSize(17);
        list->setFont(f);
        list->addItems(m_rows);
        layout->addWidget(list);
    }

private:
    QStringList m_rows;
};

// The shell of the program as a sample: six tabs; the Workouts stack shows a pushed workout with
// bar buttons. On a tablet the first tab is a split view.
inline platform::TabBarController* buildSampleShell(bool tablet)
{
    using namespace platform;
    const QStringList names {"Exercises", "Workouts", "Logs", "Extras", "Body Stats", "Settings"};
    // Read by the same index as the names, so both lists must stay the same length and in the same
    // order.
    const QStringList images {"000-dumbbell", "809-clipboard", "851-calendar", "762-shopping-bag", "884-ruler", "740-gear"};
    QList<ViewController*> tabs;
    for (int i = 0; i < names.size(); ++i) {
        ViewController* tab = nullptr;
        if (i == 1) {
            auto* list = new SampleListScreen("Workouts", {"Push Day", "Pull Day", "Legs", "Full Body"});
            // This button belongs to the list screen, which the pushed workout covers, so it
            // should not be found on screen until the user goes back.
            auto* add = new BarButtonItem(SystemItem::Add, list);
            list->navigationItem()->setRightBarButtonItem(add);
            auto* nav = new NavigationController(list);
            auto* rows = new SampleListScreen("Push Day", {"Bench Press   3 x 10", "Incline Dumbbell Press   3 x 12",
                                                            "Shoulder Press   4 x 8", "Triceps Pushdown   3 x 15"});
            rows->navigationItem()->setRightBarButtonItems(
                {new BarButtonItem(SystemItem::Action, rows), new BarButtonItem(SystemItem::Edit, rows)});
            // Pushed without animation, so the stack is already in its final state when the shell
            // is returned.
            nav->pushViewController(rows, false);
            tab = nav;
        } else if (i == 0 && tablet) {
            auto* split = new SplitViewController;
            split->setViewControllers(
                {new NavigationController(new SampleListScreen("Exercises", {"Abdominals", "Arms", "Back", "Chest",
                                                                            "Shoulders", "Legs", "Cardio", "Stretch"})),
                 new NavigationController(new SampleListScreen("All", {"Bench Press", "Deadlift", "Squat"}))});
            tab = split;
        } else {
            // The remaining tabs get two made-up rows, such as "Logs first row". On a phone the
            // first tab ends up here too, since the split view is made for a tablet only.
            tab = new NavigationController(new SampleListScreen(names[i], {names[i] + " first row", names[i] + " second row"}));
        }
        // The tab item is set on the outer controller, the one handed to the tab bar, not on the
        // list screen inside it.
        tab->tabBarItem()->setTitle(names[i]);
        tab->tabBarItem()->setImageName(images[i]);
        tab->tabBarItem()->setSelectedImageName(images[i] + "-selected");
        tabs << tab;
    }
    auto* shell = new TabBarController;
    shell->setViewControllers(tabs);
    return shell;
}
