/*
 * Checks the ways a screen is put over or beside another: form sheets, full-screen presentations,
 * popovers and the split view. Screens write their lifecycle calls to a shared string list, which
 * lets a test compare the exact order of appearing and disappearing. Guarded pointers, read after
 * flush(), show which controllers were deleted along the way. Tests that need a popover or a split
 * view start the tablet application first, since their expected frames are those of a 1024 x 768
 * screen.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QLineEdit>
#include <QPointer>

using namespace platform;

namespace {

// A small editor as the screens present them: in a navigation stack with Cancel and Save.
NavigationController* editorSheetContent(QStringList* log, QLineEdit** field = nullptr)
{
    // The editor is the root of the returned navigation stack, so its Cancel button starts the
    // dismissal from two levels inside the sheet.
    auto* editor = new LoggingScreen("Editor", log);
    auto* cancel = new BarButtonItem(SystemItem::Cancel, editor);
    QObject::connect(cancel, &BarButtonItem::triggered, editor, [editor] { editor->dismissViewController(true); });
    editor->navigationItem()->setLeftBarButtonItem(cancel);
    editor->navigationItem()->setRightBarButtonItem(new BarButtonItem(SystemItem::Save, editor));
    // A caller that wants to raise the keyboard passes an address and gets the field back through
    // it; the others get an editor without a field.
    if (field) {
        *field = new QLineEdit(editor->view());
        Keyboard::setKeyboardType(*field, KeyboardType::DecimalPad);
    }
    return new NavigationController(editor);
}

// Answers the popover's question with the allow flag and records the calls, so a test can see both
// that it was asked and whether the closing was reported.
class PopoverRecorder : public PopoverControllerDelegate
{
public:
    bool allow = true;
    QStringList calls;
    bool popoverControllerShouldDismissPopover(PopoverController*) override
    {
        calls << "should";
        return allow;
    }
    void popoverControllerDidDismissPopover(PopoverController*) override { calls << "did"; }
};

} // namespace

class PresentationTest : public tolvane::test::UITest
{
};

TEST_F(PresentationTest, AFormSheetIsCentredDimmedKeptOnABackgroundTapAndAnnouncesItsClosing)
{
    QStringList log;
    auto* root = showRoot(new NavigationController(new LoggingScreen("Log", &log)));
    QLineEdit* field = nullptr;
    auto* sheet = new FormSheetController(QSize(300, 195), editorSheetContent(&log, &field));
    QStringList announced;
    QObject observer;
    for (const QString& name : {FormSheetController::willPresentNotification(), FormSheetController::didPresentNotification(),
                                FormSheetController::willDismissNotification(), FormSheetController::didDismissNotification()})
        NotificationCenter::defaultCenter().addObserver(&observer, name, [&](const Notification& n) {
            // The names go into two lists: announced holds the notifications alone, while log
            // mixes them with the screens' lifecycle calls and so shows which came first.
            announced << n.name;
            log << n.name;
        });
    root->topViewController()->presentViewController(sheet, true);
    EXPECT_EQ(window().topFormSheet(), sheet);
    // Integer halves: left (375 - 300) / 2 = 37, top (667 - 195) / 2 = 236.
    EXPECT_EQ(sheet->sheetFrame(), QRect(QPoint((375 - 300) / 2, (667 - 195) / 2), QSize(300, 195)));
    // Comparing with the alpha of a QColor built from 178 gives both sides the same rounding.
    EXPECT_EQ(sheet->backgroundColor().alphaF(), QColor(0, 0, 0, 178).alphaF());
    EXPECT_EQ(sheet->shadowRadius(), 2);
    EXPECT_EQ(window().inputBlocker(), sheet->view());
    EXPECT_EQ(visibleBarButtons(), (QStringList {"Cancel", "Save"}));

    EXPECT_FALSE(sheet->tapBackground()) << "a tap beside the sheet does not close it";
    // The same refusal through a real click: (5, 5) lies outside the sheet, which starts at (37,
    // 236).
    click(sheet->view(), QPoint(5, 5));
    EXPECT_EQ(window().topFormSheet(), sheet);

    // While the keyboard is up the sheet sits centred in the room above it.
    field->setFocus();
    ASSERT_TRUE(window().keyboard().isShown());
    const int keyboardTop = window().keyboard().visibleFrame().top();
    // With the keyboard's top at 667 - 216 = 451 the sheet moves up to (451 - 195) / 2 = 128.
    EXPECT_EQ(sheet->sheetFrame().top(), (keyboardTop - 195) / 2);
    EXPECT_EQ(window().keyboard().currentType(), KeyboardType::DecimalPad);

    // Only log is emptied, so its first entry is the first thing the Cancel tap causes; announced
    // keeps the two presenting names for the full sequence below.
    log.clear();
    EXPECT_TRUE(tapBarButton("Cancel"));
    EXPECT_EQ(announced, (QStringList {FormSheetController::willPresentNotification(),
                                       FormSheetController::didPresentNotification(),
                                       FormSheetController::willDismissNotification(),
                                       FormSheetController::didDismissNotification()}));
    EXPECT_EQ(log.first(), FormSheetController::willDismissNotification()) << "announced as it starts to close";
    // The request passes through the editor and its navigation stack, yet the closing is announced
    // once.
    EXPECT_EQ(log.count(FormSheetController::willDismissNotification()), 1);
    EXPECT_EQ(window().topFormSheet(), nullptr);
    EXPECT_FALSE(window().keyboard().isShown()) << "the edited field went with the sheet";
    EXPECT_EQ(window().inputBlocker(), nullptr);
    EXPECT_EQ(window().topViewController()->title(), "Log");

    // A sheet allowed to, closes on a background tap.
    auto* loose = new FormSheetController(QSize(200, 100), new LoggingScreen("Loose", nullptr));
    loose->setShouldDismissOnBackgroundViewTap(true);
    root->presentViewController(loose, false);
    EXPECT_TRUE(loose->tapBackground());
    EXPECT_EQ(window().topFormSheet(), nullptr);
}

TEST_F(PresentationTest, OnePresentationPerPresenterAndADismissTakesWhatItPresentedAlong)
{
    QStringList log;
    auto* root = showRoot(new NavigationController(new LoggingScreen("A", &log)));
    // Guarded, because the dismissal below is expected to delete B and C, and a plain pointer
    // could not be tested afterwards.
    QPointer<ViewController> b = new LoggingScreen("B", &log);
    root->presentViewController(b, false);
    auto* refused = new LoggingScreen("Refused", &log);
    QPointer<ViewController> refusedPointer = refused;
    // The root already presents B, so this call is turned down. The controller handed over is
    // deleted even then, and the caller must not use it again.
    root->presentViewController(refused, false);
    flush();
    EXPECT_TRUE(refusedPointer.isNull()) << "refused and deleted";
    EXPECT_TRUE(ConsoleLog::recentLines().join("\n").contains("already presents"));
    EXPECT_EQ(root->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), root);

    QPointer<ViewController> c = new LoggingScreen("C", &log);
    b->presentViewController(c, false);
    // The list runs from the lowest presentation to the topmost.
    EXPECT_EQ(window().presentedControllers(), (QList<ViewController*> {b, c}));
    EXPECT_FALSE(root->view()->isVisible()) << "covered by a full-screen presentation";
    log.clear();
    // Dismissing at the root removes B and also C, which B presented.
    root->dismissViewController(false);
    flush();
    EXPECT_TRUE(b.isNull() && c.isNull());
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    EXPECT_TRUE(root->view()->isVisible());
    // B was already covered by C: it does not disappear a second time.
    EXPECT_EQ(log, (QStringList {"C.viewWillDisappear", "C.viewDidDisappear", "A.viewWillAppear", "A.viewDidAppear"}));

    // A presentation goes with its presenter, and the screen under it comes back.
    auto* pushed = new LoggingScreen("Pushed", nullptr);
    root->pushViewController(pushed, false);
    QPointer<ViewController> d = new LoggingScreen("D", nullptr);
    pushed->presentViewController(d, false);
    EXPECT_FALSE(root->view()->isVisible());
    // Popping removes the presenter itself, without any dismiss call for D.
    root->popViewController(false);
    flush();
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    EXPECT_TRUE(root->view()->isVisible());
}

TEST_F(PresentationTest, APopoverPointsAtItsAnchorAndATapOutsideClosesItUnlessRefused)
{
    startApplication("tablet");
    auto* nav = showRoot(new NavigationController(new LoggingScreen("Rows", nullptr)));
    auto* action = BarButtonItem::withImage("ActionButton", BarButtonItemStyle::Bordered, nav->topViewController());
    nav->topViewController()->navigationItem()->setRightBarButtonItem(action);

    QStringList log;
    PopoverRecorder recorder;
    // Declared after the log and the recorder it works with, so it is destroyed before them.
    PopoverController popover(new LoggingScreen("Graph", &log));
    popover.setDelegate(&recorder);
    popover.setPopoverContentSize(QSize(320, 260));

    popover.presentPopoverFromBarButtonItem(action, PopoverFrame::any(), true);
    ASSERT_TRUE(popover.isPopoverVisible());
    // Any direction was allowed; the button sits at the top of the screen, so the popover goes
    // below it with its arrow up.
    EXPECT_EQ(popover.popoverArrowDirection(), int(PopoverArrowDirection::Up));
    const QRect item = PopoverController::frameOfBarButtonItem(action);
    // QRect::bottom() is the last row inside the rectangle, so + 1 is the first row under the
    // button.
    EXPECT_EQ(popover.frame().top(), item.bottom() + 1) << "just under the bar button";
    EXPECT_LE(popover.frame().right(), 1024 - PopoverFrame::margin);
    EXPECT_EQ(log, (QStringList {"Graph.viewDidLoad", "Graph.viewWillAppear", "Graph.viewDidAppear"}));

    recorder.allow = false;
    // A refused tap asks the delegate but closes nothing, so it adds "should" without "did".
    EXPECT_FALSE(popover.tapOutside());
    EXPECT_TRUE(popover.isPopoverVisible());
    recorder.allow = true;
    // This time the tap goes through the widget that blocks input around the popover, as a user's
    // would, and the delegate allows it.
    click(window().inputBlocker(), QPoint(5, 700));
    EXPECT_FALSE(popover.isPopoverVisible());
    EXPECT_EQ(recorder.calls, (QStringList {"should", "should", "did"}));

    // From a rectangle, arrow to the right only; closed by the program: no delegate call.
    popover.presentPopoverFromRect(QRect(600, 300, 10, 45), nav->topViewController()->view(), PopoverArrowDirection::Right, true);
    EXPECT_EQ(popover.popoverArrowDirection(), int(PopoverArrowDirection::Right));
    const QPoint anchor = nav->topViewController()->view()->mapTo(window().view(), QPoint(600, 300));
    // An arrow to the right puts the popover on the left of the rectangle, its last column
    // touching the rectangle's left edge.
    EXPECT_EQ(popover.frame().right(), anchor.x() - 1);
    popover.dismissPopoverAnimated(true);
    EXPECT_FALSE(popover.isPopoverVisible());
    // Still the three calls from before: neither question nor report when the program closes the
    // popover.
    EXPECT_EQ(recorder.calls.size(), 3);
    EXPECT_EQ(log.last(), "Graph.viewDidDisappear");

    // No arrow: centred on the rectangle, kept on screen.
    popover.setPopoverContentSize(QSize(700, 320));
    const QRect rect(512, 162, 320, 700);
    popover.presentPopoverFromRect(rect, window().view(), {}, true);
    EXPECT_EQ(popover.popoverArrowDirection(), 0);
    // Centred on x 671 the popover would span 321 to 1020, beyond the 10 points kept free at the
    // right edge, so its left moves to 1024 - 10 - 700 = 314. Vertically it fits: the centre is
    // 511 and the top 511 - 160 = 351.
    EXPECT_EQ(popover.frame(), QRect(QPoint(1024 - 10 - 700, rect.center().y() - 160), QSize(700, 320)));
}

TEST_F(PresentationTest, ASplitViewShowsMasterAndDetailSideBySide)
{
    startApplication("tablet");
    QStringList log;
    auto* split = new SplitViewController;
    auto* master = new NavigationController(new LoggingScreen("Master", &log));
    auto* detail = new NavigationController(new LoggingScreen("Detail", &log));
    split->setViewControllers({master, detail});
    showRoot(split);
    EXPECT_EQ(master->view()->geometry(), QRect(0, 0, 320, 768));
    // The master fills columns 0 to 319 and column 320 is left between the two, so the detail is
    // 703 wide.
    EXPECT_EQ(detail->view()->geometry(), QRect(321, 0, 1024 - 321, 768));
    EXPECT_EQ(master->topViewController()->splitViewController(), split);
    // Both sides get each step before the next step begins, master first.
    EXPECT_EQ(log, (QStringList {"Master.viewDidLoad", "Detail.viewDidLoad", "Master.viewWillAppear",
                                 "Detail.viewWillAppear", "Master.viewDidAppear", "Detail.viewDidAppear"}));
    EXPECT_EQ(window().topViewController()->title(), "Detail");
    log.clear();
    QPointer<ViewController> oldDetail = detail;
    // The same master is passed again and must not notice the change: the log below has no entry
    // from it. Only the detail is exchanged, and the old one is deleted.
    split->setViewControllers({master, new LoggingScreen("Other", &log)});
    flush();
    EXPECT_TRUE(oldDetail.isNull());
    EXPECT_EQ(log, (QStringList {"Detail.viewWillDisappear", "Other.viewDidLoad", "Other.viewWillAppear",
                                 "Detail.viewDidDisappear", "Other.viewDidAppear"}));
}
