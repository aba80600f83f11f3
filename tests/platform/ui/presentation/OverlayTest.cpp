/*
 * Checks the three kinds of transient notice laid over a screen: the progress overlay that blocks
 * input, the status bar message and the toast. The fixture shows a screen with a button that
 * counts its presses and a text field, so a test can tell whether taps and keys still get through.
 * Time is moved by hand with clock().advance(), and flush() lets pending deletions happen before a
 * pointer is expected to be null.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/presentation/ProgressOverlay.h"
#include "platform/ui/presentation/Toast.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace platform;

class OverlayTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        auto* nav = showRoot(new NavigationController(new LoggingScreen("Log", nullptr)));
        QWidget* view = nav->topViewController()->view();
        button = new QPushButton("Add", view);
        button->setGeometry(20, 40, 100, 40);
        button->show();
        QObject::connect(button, &QPushButton::clicked, [this] { ++presses; });
        field = new QLineEdit(view);
        field->setGeometry(20, 100, 200, 30);
        field->show();
    }
    // Gives the widget's centre in the coordinates of the window's view, which tapAt() takes. For
    // the 100 x 40 button the centre is (49, 19) in its own coordinates, since QRect rounds down.
    QPoint onScreen(QWidget* w) const { return w->mapTo(const_cast<OverlayTest*>(this)->window().view(), w->rect().center()); }

    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    int presses = 0;
};

TEST_F(OverlayTest, AProgressOverlayTakesTheInputUntilItIsHidden)
{
    // Tapping once without the overlay proves that the tap reaches the button, so the unchanged
    // count further down can only come from the overlay.
    tapAt(onScreen(button));
    EXPECT_EQ(presses, 1);
    field->setFocus();

    // The guarded pointer shows later that hiding also deletes the overlay.
    QPointer<ProgressOverlay> overlay = ProgressOverlay::showOn(window().view(), true);
    overlay->setMode(ProgressOverlayMode::Determinate);
    overlay->setLabelText("Exporting");
    overlay->setProgress(0.4);
    EXPECT_EQ(ProgressOverlay::overlayFor(window().view()), overlay);
    EXPECT_EQ(window().inputBlocker(), overlay);
    tapAt(onScreen(button));
    EXPECT_EQ(presses, 1) << "the tap landed on the overlay";
    EXPECT_FALSE(field->hasFocus()) << "what was edited under it stops";
    // The key is sent straight to the field, past the focus, so losing the focus alone would not
    // keep the text empty.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(field, &key);
    EXPECT_TRUE(field->text().isEmpty()) << "keys do not reach under it either";
    EXPECT_TRUE(overlay->findChild<QLabel*>()->isVisible());

    EXPECT_TRUE(ProgressOverlay::hideFor(window().view(), true));
    flush();
    EXPECT_TRUE(overlay.isNull());
    // With no overlay left, hideFor() has nothing to hide and answers false.
    EXPECT_FALSE(ProgressOverlay::hideFor(window().view(), true));
    tapAt(onScreen(button));
    EXPECT_EQ(presses, 2);

    // Over one view only: the rest of the screen still answers.
    QWidget* area = new QWidget(button->parentWidget());
    // The area starts at y 200, below the button (40 to 80), so its overlay does not lie over the
    // button.
    area->setGeometry(0, 200, 375, 200);
    area->show();
    ProgressOverlay* local = ProgressOverlay::showOn(area, false);
    EXPECT_EQ(local->geometry(), area->rect());
    tapAt(onScreen(button));
    EXPECT_EQ(presses, 3);
    local->hideAfterDelay(true, 1000);
    clock().advance(1000);
    flush();
    EXPECT_EQ(ProgressOverlay::overlayFor(area), nullptr);
}

TEST_F(OverlayTest, StatusBarMessagesUseTheirRegisteredStyleAndLeaveAfterTheirDuration)
{
    StatusBarMessageStyle shared;
    shared.barColor = QColor(64, 64, 64);
    shared.textColor = QColor::fromRgbF(0.95, 0.95, 0.95);
    StatusBarMessage::registerStyle("TolvaneStyle", shared);
    EXPECT_TRUE(StatusBarMessage::hasStyle("TolvaneStyle"));

    StatusBarMessage::show("Please enter repetitions to save the log", 3000, "TolvaneStyle");
    EXPECT_EQ(StatusBarMessage::visibleMessage(), "Please enter repetitions to save the log");
    EXPECT_EQ(StatusBarMessage::lastStyleName(), "TolvaneStyle");
    QLabel* banner = window().statusBar().findChild<QLabel*>("StatusBarMessage");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->palette().color(QPalette::WindowText), shared.textColor);
    // Tests both sides of the limit: still shown at 2999 ms, gone at 3000.
    clock().advance(2999);
    EXPECT_TRUE(StatusBarMessage::isVisible());
    clock().advance(1);
    EXPECT_FALSE(StatusBarMessage::isVisible());
    EXPECT_EQ(StatusBarMessage::lastMessage(), "Please enter repetitions to save the log");

    // A new message replaces the shown one and its time starts again.
    StatusBarMessage::show("List end", 3000, "TolvaneStyle");
    clock().advance(2000);
    StatusBarMessage::show("If you added this exercise to a workout it was also removed there!", 3000, "Unregistered");
    // An unknown style name is reported in the console log, yet the message is still shown.
    EXPECT_TRUE(ConsoleLog::recentLines().join("\n").contains("\"Unregistered\" is not registered"));
    EXPECT_GT(banner->height(), 20) << "a long message wraps rather than being cut";
    // This is 4000 ms after "List end" appeared, past its own end at 3000, but only 2000 into the
    // new message. The old timer must therefore not hide the new text.
    clock().advance(2000);
    EXPECT_EQ(StatusBarMessage::visibleMessage(), "If you added this exercise to a workout it was also removed there!");
    clock().advance(1000);
    EXPECT_FALSE(StatusBarMessage::isVisible());
    // The replaced message counts as well, although it never ran its full time.
    EXPECT_EQ(StatusBarMessage::shownMessages().size(), 3);
}

TEST_F(OverlayTest, AToastShowsItsTextForAWhile)
{
    Toast::show("Saved", 2000);
    EXPECT_EQ(Toast::visibleText(), "Saved");
    clock().advance(1999);
    EXPECT_TRUE(Toast::isVisible());
    clock().advance(1);
    EXPECT_FALSE(Toast::isVisible());
    // The last text stays readable after the toast has gone.
    EXPECT_EQ(Toast::lastText(), "Saved");
}
