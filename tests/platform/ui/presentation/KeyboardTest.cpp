/*
 * Puts text fields on a logged screen, moves the focus between them and checks how the on-screen
 * keyboard follows: its frame, its keys, the text it types and the notifications it posts. The
 * fields share one screen, which the first call to field() shows, so a test that wants the tablet
 * starts that application before asking for a field. Observers fill a list of strings that is
 * compared at the end, and so cover the order of events too.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QLineEdit>

using namespace platform;

class KeyboardTest : public tolvane::test::UITest
{
protected:
    QLineEdit* field(KeyboardType type)
    {
        // Only the first call shows a root screen; later fields join it, so the focus can move
        // between them inside one window.
        if (!m_screen) {
            auto* nav = showRoot(new NavigationController(new LoggingScreen("Log", nullptr)));
            m_screen = nav->topViewController();
        }
        auto* line = new QLineEdit(m_screen->view());
        Keyboard::setKeyboardType(line, type);
        line->show();
        return line;
    }
    void observe()
    {
        // The recorded number is the top of the end frame: 667 - 216 = 451 when raised, 667 (the
        // bottom edge of the screen) when lowered.
        QStringList* seen = &m_seen;
        for (const QString& name : {Keyboard::willShowNotification(), Keyboard::didShowNotification(),
                                    Keyboard::willHideNotification(), Keyboard::didHideNotification()})
            NotificationCenter::defaultCenter().addObserver(&m_observer, name, [seen](const Notification& n) {
                *seen << n.name + " " + QString::number(n.userInfo.value(Keyboard::frameEndKey()).toRect().top());
            });
    }

    QStringList m_seen;

private:
    QObject m_observer;
    ViewController* m_screen = nullptr;
};

TEST_F(KeyboardTest, EditingAFieldRaisesTheKeyboardWithItsFrameAndResigningLowersIt)
{
    observe();
    QLineEdit* weight = field(KeyboardType::DecimalPad);
    QLineEdit* notes = field(KeyboardType::Default);
    weight->setFocus();
    Keyboard& keyboard = window().keyboard();
    ASSERT_TRUE(keyboard.isShown());
    EXPECT_EQ(keyboard.visibleFrame(), QRect(0, 667 - 216, 375, 216));
    EXPECT_EQ(keyboard.keyTitles(), (QStringList {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "delete"}));
    for (const QString key : {"7", "2", ".", "5"})
        keyboard.tapKey(key);
    EXPECT_EQ(weight->text(), "72.5");

    // Moving to another field keeps the keyboard up with that field's keys.
    notes->setFocus();
    EXPECT_TRUE(keyboard.isShown());
    EXPECT_TRUE(keyboard.keyTitles().contains("space"));
    // Shift applies to the next letter only, hence "Good" and not "GOOD".
    for (const QString key : {"shift", "g", "o", "o", "d", "space", "d", "a", "y"})
        EXPECT_TRUE(keyboard.tapKey(key));
    EXPECT_EQ(notes->text(), "Good day");

    EXPECT_TRUE(window().endEditing());
    EXPECT_FALSE(keyboard.isShown());
    // One show pair and one hide pair: moving from one field to the other posted nothing.
    EXPECT_EQ(m_seen, (QStringList {"UIKeyboardWillShowNotification 451", "UIKeyboardDidShowNotification 451",
                                    "UIKeyboardWillHideNotification 667", "UIKeyboardDidHideNotification 667"}));
    EXPECT_FALSE(keyboard.tapKey("1")) << "no keys while hidden";

    // The keyboard's own "hide" key resigns the field too.
    notes->setFocus();
    EXPECT_TRUE(keyboard.tapKey("hide"));
    EXPECT_FALSE(notes->hasFocus());
    EXPECT_FALSE(keyboard.isShown());
}

TEST_F(KeyboardTest, HeightsFollowTheIdiomAndTheOrientation)
{
    EXPECT_EQ(Keyboard::heightFor(UserInterfaceIdiom::Phone, false), 216);
    EXPECT_EQ(Keyboard::heightFor(UserInterfaceIdiom::Phone, true), 162);
    EXPECT_EQ(Keyboard::heightFor(UserInterfaceIdiom::Pad, false), 264);
    EXPECT_EQ(Keyboard::heightFor(UserInterfaceIdiom::Pad, true), 352);

    startApplication("tablet");
    // Must follow startApplication, because field() shows its screen in the current window.
    field(KeyboardType::NumberPad)->setFocus();
    EXPECT_EQ(window().keyboard().visibleFrame(), QRect(0, 768 - 352, 1024, 352));
    EXPECT_FALSE(window().keyboard().keyTitles().contains(".")) << "a number pad has no separator";
}
