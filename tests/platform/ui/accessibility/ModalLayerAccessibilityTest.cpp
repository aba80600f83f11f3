/*
 * Tests how accessibility and the keyboard behave around modal layers and text input. One button
 * under a series of layers shows that what is covered is neither reported nor pressed, and that
 * Escape closes a layer by way of its own cancel where it has one. Text set by an assistive tool
 * has to take the same path as typing, through the keyboard filter, the delegate and the search.
 * The last test covers Tab order and the quit action. Presses, cancels and edits are counted in
 * local variables that the callbacks write to.
 */
#include "platform/ui/controls/ControlsTest.h"
#include "support/AccessibleTree.h"

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/presentation/PopoverFrame.h"
#include "platform/ui/presentation/ProgressOverlay.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/SearchBarDelegate.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>

#include <functional>

using namespace platform;
using namespace tolvane::test;

namespace {

// A key as the keyboard sends it: to the focused widget, else the window, and up from there.
void pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focused widget is looked up at each press, since the press before may have moved the
    // focus. sendEvent delivers before it returns and does not take the event over, so an event on
    // the stack will do.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

// A missing node counts as not showing, as does one that is hidden or lies outside the visible
// area.
bool showing(QAccessibleInterface* node) { return node && !node->state().invisible && !node->state().offscreen; }

// Refuses a "9" and accepts the rest. A replacement is noted before it is judged, so the list
// holds the refused ones too.
class CountingField : public TextFieldDelegate
{
public:
    bool textFieldShouldChangeCharactersInRange(TextField*, int, int, const QString& replacement) override
    {
        asked << replacement;
        return replacement != "9";
    }
    QStringList asked;
};

class SearchLog : public SearchBarDelegate
{
public:
    void searchBarTextDidChange(SearchBar*, const QString& text) override { searches << text; }
    QStringList searches;
};

} // namespace

class ModalLayerAccessibilityTest : public ControlsTest
{
protected:
    // A button on the screen that counts its presses.
    Button* counter(const QString& title, int* presses)
    {
        // The button's place is fixed, so a test can use only one of these without overlap. The
        // counter is captured as a pointer and must live as long as the button can be pressed.
        auto* button = place(new Button(ButtonType::System), QRect(20, 300, 200, 44));
        button->setTitle(title);
        QObject::connect(button, &Button::clicked, [presses] { ++*presses; });
        return button;
    }
};

TEST_F(ModalLayerAccessibilityTest, AModalLayerHidesAndLocksWhatIsUnderItAndEscapeCancelsItAsItsCancelWould)
{
    int presses = 0;
    Button* under = counter("Turn All Categories On", &presses);
    // The same node is used before, during and after every layer, so the checks follow one
    // button's state and not a fresh lookup.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(under);
    ViewController* screen = window().rootViewController();
    // Made once and captured by the table below. QPointer turns null if the popover is deleted,
    // which its isOpen check counts as closed.
    QPointer<PopoverController> popover = new PopoverController(new ControlsScreen, screen);

    // One row for each kind of layer. open() shows it without animation and arranges for
    // *cancelled to be set when the layer is cancelled; isOpen() asks whether it is still there;
    // escapeCloses tells what Escape should do.
    struct Layer
    {
        const char* name;
        std::function<void(bool* cancelled)> open;
        std::function<bool()> isOpen;
        bool escapeCloses;
    };
    const Layer layers[] = {
        {"alert",
         [&](bool* cancelled) {
             auto* alert = new AlertController("Count calories?", "", AlertControllerStyle::Alert);
             alert->addAction("No", AlertActionStyle::Cancel, [cancelled](AlertAction*) { *cancelled = true; });
             alert->addAction("Yes", AlertActionStyle::Default);
             screen->presentViewController(alert, false);
         },
         [&] { return window().alerts().isShowing(); }, true},
        {"one-button alert",
         [&](bool* cancelled) {
             auto* alert = new AlertController("Saved", "", AlertControllerStyle::Alert);
             // The only button has the Default style, yet Escape is expected to choose it, as
             // there is no Cancel to take.
             alert->addAction("OK", AlertActionStyle::Default, [cancelled](AlertAction*) { *cancelled = true; });
             screen->presentViewController(alert, false);
         },
         [&] { return window().alerts().isShowing(); }, true},
        {"form sheet",
         [&](bool* cancelled) {
             auto* content = new ControlsScreen;
             auto* nav = new NavigationController(content);
             auto* cancel = new BarButtonItem(SystemItem::Cancel, content);
             content->navigationItem()->setLeftBarButtonItem(cancel);
             // The copy captures the pointer and not a reference to open()'s parameter, which is
             // gone by the time the button is triggered.
             QObject::connect(cancel, &BarButtonItem::triggered, [=] {
                 *cancelled = true;
                 screen->dismissViewController(false);
             });
             screen->presentViewController(new FormSheetController(QSize(300, 200), nav), false);
         },
         [&] { return window().topFormSheet() != nullptr; }, true},
        {"popover",
         [&](bool* cancelled) {
             popover->presentPopoverFromRect(QRect(300, 100, 10, 10), screenView(), PopoverFrame::any(), false);
             *cancelled = true; // its cancel is the tap outside, which closes it
         },
         [&] { return popover && popover->isPopoverVisible(); }, true},
        {"progress overlay", [&](bool*) { ProgressOverlay::showOn(window().view(), false); },
         [&] { return ProgressOverlay::overlayFor(window().view()) != nullptr; }, false},
    };

    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        // Checked on each round, so a layer left over from the row before stops the test here and
        // is not blamed on the next one.
        ASSERT_TRUE(showing(node));
        bool cancelled = false;
        layer.open(&cancelled);
        flush();
        ASSERT_TRUE(layer.isOpen());
        EXPECT_FALSE(showing(node)) << "covered";
        EXPECT_FALSE(AccessibleTree(&window()).find(QAccessible::Button, "Turn All Categories On"));
        EXPECT_FALSE(doAccessibleAction(node, QAccessibleActionInterface::pressAction()));
        // Called directly as well, so that the button itself has to refuse the press and not just
        // the helper above.
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(presses, 0) << "nothing under a modal layer is pressed";

        pressKey(&window(), Qt::Key_Escape);
        flush();
        EXPECT_EQ(layer.isOpen(), !layer.escapeCloses);
        EXPECT_EQ(cancelled, layer.escapeCloses);
        // The progress overlay is meant to outlast Escape, so it is taken down by hand before the
        // button is tried again.
        if (layer.isOpen())
            ProgressOverlay::hideFor(window().view(), false);
        flush();
        EXPECT_TRUE(showing(node));
        EXPECT_TRUE(doAccessibleAction(node, QAccessibleActionInterface::pressAction()));
        EXPECT_EQ(presses, 1);
        // Back to zero, because the next layer expects no presses while it is open.
        presses = 0;
    }
}

TEST_F(ModalLayerAccessibilityTest, OnlyWhatIsInsideTheWindowAndShownIsReportedAsShowing)
{
    int presses = 0;
    Button* inside = counter("Start", &presses);
    // Starts five pixels to the right of the screen's edge, so no part of it can be seen although
    // the widget is shown.
    auto* beside = place(new Button(ButtonType::System), QRect(window().screenSize().width() + 5, 80, 60, 40));
    beside->setTitle("Pause");
    auto* hidden = place(new QWidget, QRect(0, 400, 200, 100));
    auto* inHidden = new Button(ButtonType::System, hidden);
    inHidden->setTitle("Stop");
    inHidden->setGeometry(0, 0, 100, 40);
    // Only the parent is hidden, but the button inside it must be reported as invisible too.
    hidden->hide();

    EXPECT_TRUE(showing(QAccessible::queryAccessibleInterface(inside)));
    QAccessible::State besideState = QAccessible::queryAccessibleInterface(beside)->state();
    EXPECT_TRUE(besideState.offscreen) << "outside the screen";
    EXPECT_FALSE(besideState.invisible);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(inHidden)->state().invisible);
}

TEST_F(ModalLayerAccessibilityTest, TextSetByAnAssistiveToolGoesThroughTheFieldsFilterDelegateAndSearch)
{
    CountingField delegate;
    auto* reps = place(new TextField, QRect(20, 100, 120, 30));
    reps->setKeyboardType(KeyboardType::NumberPad);
    reps->setPlaceholderText("reps.");
    reps->setDelegate(&delegate);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(reps);
    ASSERT_TRUE(node->editableTextInterface());
    EXPECT_EQ(node->text(QAccessible::Name), "reps.") << "a field without a label is named by its placeholder";

    // The characters go in one at a time. "1" is accepted, "a" is dropped by the number pad before
    // the delegate hears of it, "2" is accepted, and "9" reaches the delegate and is refused.
    node->editableTextInterface()->replaceText(0, 0, "1a29");
    EXPECT_EQ(reps->text(), "12") << "the number pad takes no letter, the delegate refused the 9";
    EXPECT_EQ(delegate.asked, (QStringList {"1", "2", "9"}));
    // Position 1 lies between the two digits, so "12" becomes "102"; deleting from 0 to 1 then
    // removes the leading "1" and leaves "02".
    node->editableTextInterface()->insertText(1, "0");
    EXPECT_EQ(reps->text(), "102");
    node->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(node->text(QAccessible::Value), "02");
    // Setting the value replaces the whole text, where the calls above changed part of it.
    node->setText(QAccessible::Value, "8");
    EXPECT_EQ(reps->text(), "8");

    SearchLog searches;
    auto* bar = place(new SearchBar, QRect(0, 200, 375, SearchBar::barHeight));
    bar->setDelegate(&searches);
    AccessibleTree tree(&window());
    QAccessibleInterface* search = tree.find(QAccessible::EditableText, "Search");
    ASSERT_TRUE(search && search->editableTextInterface());
    search->editableTextInterface()->replaceText(0, 0, "be");
    EXPECT_EQ(searches.searches, (QStringList {"b", "be"})) << "each key starts the search, as typing does";
    EXPECT_TRUE(bar->isFirstResponder());
    QStringList buttons = tree.names(QAccessible::Button);
    EXPECT_TRUE(buttons.contains("Clear text")) << buttons.join(", ").toStdString();
    EXPECT_FALSE(buttons.contains("")) << "the magnifier is a picture, not a button";

    auto* notes = place(new TextView, QRect(20, 300, 335, 80));
    notes->setAccessibleName("Description");
    int changes = 0;
    QObject::connect(notes, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
    QAccessibleInterface* description = QAccessible::queryAccessibleInterface(notes);
    ASSERT_TRUE(description->editableTextInterface());
    description->editableTextInterface()->insertText(0, "Legs");
    EXPECT_EQ(notes->text(), "Legs");
    EXPECT_TRUE(notes->isEditing()) << "it began editing, as a tap does";
    // One change for each letter of "Legs"; setting the text in one go would give a single change.
    EXPECT_EQ(changes, 4) << "typed key by key";
    EXPECT_EQ(description->textInterface()->text(0, 4), "Legs");

    // Under a modal layer a field takes nothing.
    ProgressOverlay::showOn(window().view(), false);
    // Without the overlay this would turn "8" into "5", and the insertion below would give
    // "xLegs".
    node->editableTextInterface()->replaceText(0, 1, "5");
    EXPECT_EQ(reps->text(), "8");
    description->editableTextInterface()->insertText(0, "x");
    EXPECT_EQ(notes->text(), "Legs");
}

TEST_F(ModalLayerAccessibilityTest, TabGoesThroughTheFieldsInReadingOrderAndCtrlQQuits)
{
    // Made in another order than they are read.
    auto* notes = place(new TextField, QRect(20, 200, 335, 30));
    auto* reps = place(new TextField, QRect(200, 100, 150, 30));
    auto* weight = place(new TextField, QRect(20, 100, 150, 30));
    for (auto [field, name] : {std::pair {notes, "notes"}, {reps, "reps"}, {weight, "weight"}})
        field->setObjectName(name);
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    // Reading order is by rows, then from left to right: weight and reps share the upper row,
    // notes is below. The fourth Tab shows that the order wraps round to the start.
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        pressKey(&window(), Qt::Key_Tab);
        order << focused();
    }
    EXPECT_EQ(order, (QStringList {"weight", "reps", "notes", "weight"}));
    // Qt reports Shift+Tab as its own key, Backtab, with Shift still held. From the first field it
    // wraps back to the last.
    pressKey(&window(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "notes");

    QAction* quit = window().quitAction();
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    const bool quitsOnClose = QApplication::quitOnLastWindowClosed();
    // Closing the last window would otherwise tell the whole test program to quit. The setting
    // belongs to the application, so the old value is put back afterwards.
    QApplication::setQuitOnLastWindowClosed(false);
    quit->trigger();
    EXPECT_FALSE(window().isVisible()) << "the window closes as its close button does";
    QApplication::setQuitOnLastWindowClosed(quitsOnClose);
}
