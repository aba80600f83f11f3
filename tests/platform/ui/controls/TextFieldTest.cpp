/*
 * Checks text fields and text views while they are edited: what each keyboard kind lets in, what
 * the delegate is asked and in what order, the clear button, fields in alerts, and an input view
 * in place of the keys. FieldDelegate answers from settable flags and logs the calls it gets, so a
 * test can compare both the resulting text and the order of the questions. Text takes two routes:
 * enterText, keys and pasting act as the user and can be refused, while setText acts as the
 * program and goes straight in.
 */
#include "ControlsTest.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>

using namespace platform;

namespace {

// Records what the field asked and answers as told.
class FieldDelegate : public TextFieldDelegate
{
public:
    // Calls in the order they came; tests clear it to look at one stretch alone.
    QStringList log;
    bool begin = true;
    bool end = true;
    bool returns = true;
    bool clears = true;
    // Left empty it accepts each change; once set, it decides.
    std::function<bool(int, int, const QString&)> change;

    bool textFieldShouldBeginEditing(TextField*) override { log << "shouldBegin"; return begin; }
    void textFieldDidBeginEditing(TextField*) override { log << "didBegin"; }
    bool textFieldShouldEndEditing(TextField*) override { log << "shouldEnd"; return end; }
    void textFieldDidEndEditing(TextField*) override { log << "didEnd"; }
    bool textFieldShouldChangeCharactersInRange(TextField*, int start, int length, const QString& text) override
    {
        log << QString("change %1,%2 '%3'").arg(start).arg(length).arg(text);
        return !change || change(start, length, text);
    }
    bool textFieldShouldClear(TextField*) override { log << "shouldClear"; return clears; }
    bool textFieldShouldReturn(TextField* field) override
    {
        log << "shouldReturn";
        // Resigning from inside the question makes shouldEnd and didEnd follow shouldReturn in the
        // log. When end is false the field goes on editing although this still returns true.
        if (returns)
            field->resignFirstResponder();
        return returns;
    }
};

// The set-logging screen's weight filter: only ",.0123456789", deleting always passes.
bool numericOnly(int, int, const QString& text)
{
    // A deletion arrives as empty text, and std::all_of is true for an empty range, so it passes.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return QStringLiteral(",.0123456789").contains(c); });
}

} // namespace

class TextFieldTest : public ControlsTest
{
protected:
    // The default y suits a single field; a test with two gives the second another y so that they
    // don't overlap and clicks reach the right one.
    TextField* field(KeyboardType type = KeyboardType::Default, int y = 20)
    {
        auto* f = place(new TextField, QRect(15, y, 200, 37));
        f->setKeyboardType(type);
        return f;
    }
};

TEST_F(TextFieldTest, KeyboardKindsAcceptOnlyWhatTheirKeypadTypes)
{
    struct Case
    {
        const char* locale;
        KeyboardType type;
        const char* typed;
        const char* shown;
    };
    // Characters the keypad lacks are dropped one by one and the rest stays: "12.5 x" on the
    // number pad gives "125", and the phone pad loses the spaces and brackets but keeps + and #.
    const Case cases[] = {
        {"en_US", KeyboardType::DecimalPad, "72.5kg", "72.5"},
        {"en_US", KeyboardType::DecimalPad, "7a2,5", "72.5"},   // the comma key is the decimal key
        {"de_DE", KeyboardType::DecimalPad, "72.5", "72,5"},    // and so is the point
        {"en_US", KeyboardType::NumberPad, "12.5 x", "125"},
        {"en_US", KeyboardType::PhonePad, "+49 (30) 1#", "+49301#"},
        {"en_US", KeyboardType::Default, "Bench 3x", "Bench 3x"},
    };
    for (const Case& c : cases) {
        // The locale decides which decimal sign appears, so it has to be set before typing: 72.5
        // stays 72.5 in en_US and becomes 72,5 in de_DE.
        CurrentLocale::setLocaleForTesting(QLocale(QString::fromLatin1(c.locale)));
        TextField* f = field(c.type);
        f->enterText(QString::fromUtf8(c.typed));
        EXPECT_EQ(f->text(), QString::fromUtf8(c.shown)) << c.locale << " " << c.typed;
        // The next case puts its field in the same place.
        delete f;
    }
    // Pasting goes through the same door.
    CurrentLocale::setLocaleForTesting(QLocale("en_US"));
    TextField* weight = field(KeyboardType::DecimalPad);
    weight->enterText("80");
    // Pasted text is taken or refused as a whole: "x5" leaves "80", where typing it would have let
    // the 5 through.
    QApplication::clipboard()->setText("x5");
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(weight, &paste);
    EXPECT_EQ(weight->text(), "80") << "a pasted letter is refused";
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10), weight->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(weight, &menuEvent);
    // The menu is open once sendEvent returns, so it can be found as the active popup and worked
    // from here.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    auto menuPaste = std::find_if(actions.begin(), actions.end(), [](QAction* a) { return a->text() == "Paste"; });
    ASSERT_NE(menuPaste, actions.end());
    (*menuPaste)->trigger();
    EXPECT_EQ(weight->text(), "80") << "from the menu too";
    menu->close();
    // The same key event with an acceptable text shows that it was the letter that stopped the
    // first paste.
    QApplication::clipboard()->setText("5");
    QApplication::sendEvent(weight, &paste);
    EXPECT_EQ(weight->text(), "805");
}

TEST_F(TextFieldTest, TheDelegateSeesEachChangeAsARangeAndCanRefuseIt)
{
    FieldDelegate delegate;
    delegate.change = numericOnly;
    // The default keyboard lets letters through, so here it is the delegate alone that refuses the
    // x.
    TextField* reps = field(KeyboardType::Default);
    reps->setDelegate(&delegate);

    // Each character is a question of its own. The result is false because one was refused,
    // although the other two went in.
    EXPECT_FALSE(reps->enterText("1x2")) << "the x was refused";
    EXPECT_EQ(reps->text(), "12");
    // With the cursor between 1 and 2, the 0 goes in at position 1 and the deletion takes it out
    // again.
    reps->setCursorPosition(1);
    EXPECT_TRUE(reps->enterText("0"));
    EXPECT_EQ(reps->text(), "102");
    EXPECT_TRUE(reps->deleteBackward());
    EXPECT_EQ(reps->text(), "12");
    reps->selectAll();
    EXPECT_TRUE(reps->enterText("9"));
    EXPECT_EQ(reps->text(), "9");
    // Start and length describe the text being replaced. The refused x left the cursor at 1, so
    // the 2 is offered at 1 too. Deleting the 0 is range 1,1 with empty text, and typing over the
    // selected "12" is range 0,2.
    EXPECT_EQ(delegate.log, (QStringList {"shouldBegin", "didBegin", "change 0,0 '1'", "change 1,0 'x'", "change 1,0 '2'",
                                          "change 1,0 '0'", "change 1,1 ''", "change 0,2 '9'"}));

    // Undo goes back to what was accepted, without asking; text set by the program is not offered.
    delegate.log.clear();
    // Takes back the 9 that replaced the selected "12".
    reps->undo();
    EXPECT_EQ(reps->text(), "12");
    // The numeric filter would have refused these letters, so their arrival shows that setText
    // does not ask it.
    reps->setText("abc");
    EXPECT_EQ(reps->text(), "abc");
    EXPECT_TRUE(delegate.log.isEmpty()) << delegate.log.join(", ").toStdString();

    // A refusing delegate that sets the text itself: its text wins once the key is handled.
    delegate.change = [&](int, int, const QString& text) {
        // Runs while the field is still handling the key. Returning false keeps the typed "a" out,
        // so the result is "A" and not "Aa" or "a".
        reps->setText(text.toUpper());
        return false;
    };
    reps->setText(QString());
    reps->enterText("a");
    EXPECT_EQ(reps->text(), "A");
}

TEST_F(TextFieldTest, BeginEndAndReturnFollowTheDelegate)
{
    FieldDelegate delegate;
    TextField* name = field();
    TextField* other = field(KeyboardType::Default, 80);
    name->setDelegate(&delegate);
    Keyboard& keyboard = window().keyboard();

    // The refusal has to hold on each way in: the direct call, a click and typed text.
    delegate.begin = false;
    EXPECT_FALSE(name->becomeFirstResponder());
    click(name, QPoint(20, 10));
    EXPECT_FALSE(name->hasFocus()) << "a click does not begin what the delegate refuses";
    EXPECT_FALSE(keyboard.isShown());
    EXPECT_FALSE(name->enterText("a"));
    EXPECT_EQ(name->text(), QString());

    delegate.begin = true;
    delegate.end = false;
    delegate.log.clear();
    // enterText begins the editing itself when the field is not yet being edited.
    EXPECT_TRUE(name->enterText("Pull"));
    EXPECT_TRUE(keyboard.isShown());
    EXPECT_FALSE(name->resignFirstResponder());
    // True says that the key was there to tap, not that the keyboard went away.
    EXPECT_TRUE(keyboard.tapKey("hide"));
    EXPECT_TRUE(name->hasFocus()) << "the hide key asks too";
    click(other, QPoint(20, 10));
    EXPECT_TRUE(name->hasFocus()) << "a click on another field does not end a refused editing";
    // The delegate's answer to the return key is still yes; its resign fails because end is false.
    EXPECT_TRUE(name->pressReturn());
    EXPECT_TRUE(name->hasFocus()) << "the return key's resign was refused";

    delegate.end = true;
    delegate.returns = true;
    delegate.log.clear();
    EXPECT_TRUE(name->pressReturn());
    EXPECT_FALSE(name->hasFocus());
    EXPECT_FALSE(keyboard.isShown());
    // One shouldEnd and one didEnd, both from the resign inside textFieldShouldReturn.
    EXPECT_EQ(delegate.log, (QStringList {"shouldReturn", "shouldEnd", "didEnd"}));
    EXPECT_EQ(name->text(), "Pull");
}

TEST_F(TextFieldTest, ClearButtonModesAndClearingOnBegin)
{
    struct Case
    {
        TextFieldViewMode mode;
        bool whileEditing;
        bool otherwise;
    };
    // The two flags say whether the button shows while the field is edited and while it is not, in
    // both cases with text in it.
    const Case cases[] = {{TextFieldViewMode::Never, false, false},
                          {TextFieldViewMode::WhileEditing, true, false},
                          {TextFieldViewMode::UnlessEditing, false, true},
                          {TextFieldViewMode::Always, true, true}};
    for (const Case& c : cases) {
        TextField* f = field();
        f->setClearButtonMode(c.mode);
        // An empty field hides the button in each mode, even Always.
        EXPECT_FALSE(f->isClearButtonShown()) << "nothing to clear";
        f->setText("80");
        EXPECT_EQ(f->isClearButtonShown(), c.otherwise) << int(c.mode);
        f->becomeFirstResponder();
        EXPECT_EQ(f->isClearButtonShown(), c.whileEditing) << int(c.mode);
        f->resignFirstResponder();
        delete f;
    }

    FieldDelegate delegate;
    TextField* f = field();
    f->setDelegate(&delegate);
    f->setClearButtonMode(TextFieldViewMode::Always);
    f->setText("80");
    delegate.clears = false;
    // A refused clear reports false and leaves the text alone.
    EXPECT_FALSE(f->tapClearButton());
    EXPECT_EQ(f->text(), "80");
    delegate.clears = true;
    int changes = 0;
    QObject::connect(f, &TextField::editingChanged, f, [&] { ++changes; });
    EXPECT_TRUE(f->tapClearButton());
    EXPECT_EQ(f->text(), QString());
    // Clearing is the user's change and is signalled once, not once per character.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(f->tapClearButton()) << "hidden while empty";

    // The weight field clears when editing begins; its text stays after editing ends.
    f->setClearsOnBeginEditing(true);
    f->setText("80");
    // Typing begins the editing, which first removes the "80"; otherwise the text would be "8082".
    f->enterText("82");
    f->resignFirstResponder();
    EXPECT_EQ(f->text(), "82");
}

TEST_F(TextFieldTest, AlertFieldsAreTextFieldsWithTheirDelegate)
{
    FieldDelegate delegate;
    delegate.change = numericOnly;
    auto* alert = new AlertController("Height", QString(), AlertControllerStyle::Alert);
    // The delegate is set here, before the alert is presented, so it is asked from the first
    // shouldBegin on.
    alert->addTextField([&](TextField* f) {
        f->setKeyboardType(KeyboardType::DecimalPad);
        f->setPlaceholderText("cm");
        f->setDelegate(&delegate);
    });
    QString entered;
    alert->addAction("Cancel", AlertActionStyle::Cancel);
    // The field is read when OK is answered, so the handler sees the text as it stands then. It
    // holds references to this test's locals and must run before they go.
    alert->addAction("OK", AlertActionStyle::Default, [&](AlertAction*) { entered = alert->textFields().first()->text(); });
    m_screen->presentViewController(alert, false);
    TextField* height = alert->textFields().first();
    EXPECT_TRUE(height->isEditing()) << "the first field edits at once";
    EXPECT_EQ(height->accessibleDescription(), "cm") << "the placeholder describes it";
    // The last character is the letter O, not a zero. It is refused and "18" stays, to which the
    // tapped keys add "2.5".
    EXPECT_FALSE(height->enterText("18O"));
    for (const QString key : {"2", ".", "5"})
        window().keyboard().tapKey(key);
    EXPECT_TRUE(answerAlert("OK"));
    EXPECT_EQ(entered, "182.5");
    EXPECT_EQ(delegate.log.first(), "shouldBegin");
    // Answering the alert ends the editing of its field.
    EXPECT_TRUE(delegate.log.contains("didEnd"));
}

TEST_F(TextFieldTest, TextViewEditingIsToldAndTypedTextArrives)
{
    struct Recorder : TextViewDelegate
    {
        QStringList log;
        void textViewDidBeginEditing(TextView* view) override
        {
            // setText inside this call is the program's change, so no "change" is logged for
            // removing the placeholder.
            log << "begin";
            // The workout form's placeholder: real text that goes when editing begins.
            if (view->text() == "description")
                view->setText(QString());
        }
        void textViewDidEndEditing(TextView* view) override
        {
            log << "end";
            if (view->text().isEmpty())
                view->setText("description");
        }
        void textViewDidChange(TextView*) override { log << "change"; }
    } recorder;
    auto* notes = place(new TextView, QRect(15, 20, 290, 120));
    notes->setDelegate(&recorder);
    notes->setText("description");
    EXPECT_TRUE(notes->enterText("Heavy\nday"));
    EXPECT_EQ(notes->text(), "Heavy\nday");
    notes->resignFirstResponder();
    EXPECT_EQ(recorder.log.first(), "begin");
    // One change per character: five for "Heavy", one for the line break and three for "day".
    EXPECT_EQ(recorder.log.count("change"), 9);
    EXPECT_EQ(recorder.log.last(), "end");

    recorder.log.clear();
    // The view is empty and not being edited, so the begin step finds no placeholder to remove and
    // the end step puts it back.
    notes->setText(QString());
    notes->becomeFirstResponder();
    notes->resignFirstResponder();
    EXPECT_EQ(notes->text(), "description");
    EXPECT_EQ(recorder.log, (QStringList {"begin", "end"})) << "the program's text is no change";
    notes->setEditable(false);
    EXPECT_FALSE(notes->enterText("x"));
}

TEST_F(TextFieldTest, AFieldWithAnInputViewGetsItInPlaceOfTheKeys)
{
    // The log edit sheet's duration: a wheel picker instead of the keyboard, 260 points high.
    struct Duration : PickerViewDataSource, PickerViewDelegate
    {
        // Has to be set before a wheel is turned, since each selection writes to it.
        TextField* field = nullptr;
        int numberOfComponentsInPickerView(PickerView*) override { return 3; }
        int pickerViewNumberOfRowsInComponent(PickerView*, int c) override { return c == 0 ? 24 : 60; }
        QString pickerViewTitleForRowForComponent(PickerView*, int row, int) override { return QString::number(row); }
        void pickerViewDidSelectRowInComponent(PickerView* p, int, int) override
        {
            // The text is made from the three wheels alone and not from what the field held.
            // "%02d" pads each part, so rows 1, 0 and 0 give "01:00:00".
            field->setText(QString::asprintf("%02d:%02d:%02d", p->selectedRowInComponent(0), p->selectedRowInComponent(1),
                                             p->selectedRowInComponent(2)));
        }
    } duration;
    TextField* time = field();
    time->setText("00:02:30");
    duration.field = time;
    auto* wheels = new PickerView;
    // The keyboard takes its height from the input view, so this 260 comes back in the frames
    // checked below.
    wheels->resize(375, 260);
    wheels->setDataSource(&duration);
    wheels->setDelegate(&duration);
    // The field becomes the owner of the wheels, which return to it as their parent when the
    // keyboard no longer shows them.
    time->setInputView(wheels);
    TextField* notes = field(KeyboardType::Default, 80);

    QList<QRect> frames;
    // Collects the frame the keyboard is about to take, each time it announces that it will show.
    NotificationCenter::defaultCenter().addObserver(m_screen, Keyboard::willShowNotification(), [&](const Notification& n) {
        frames << n.userInfo.value(Keyboard::frameEndKey()).toRect();
    });
    Keyboard& keyboard = window().keyboard();
    ASSERT_TRUE(time->becomeFirstResponder());
    EXPECT_TRUE(keyboard.isShown());
    EXPECT_EQ(keyboard.inputView(), wheels);
    EXPECT_TRUE(wheels->isVisible());
    EXPECT_TRUE(keyboard.keyTitles().isEmpty());
    EXPECT_EQ(keyboard.visibleFrame().height(), 260);
    EXPECT_FALSE(time->enterText("5")) << "typed keys do not change it";
    // Row 1 of wheel 0, the hours. The earlier "00:02:30" is replaced whole because the other
    // wheels still stand at 0.
    EXPECT_TRUE(wheels->pickRow(1, 0));
    EXPECT_EQ(time->text(), "01:00:00");
    EXPECT_TRUE(time->hasFocus()) << "using the wheels keeps the field editing";

    // Another field: the keys come back, and so does the keyboard's own height.
    ASSERT_TRUE(notes->becomeFirstResponder());
    EXPECT_EQ(keyboard.inputView(), nullptr);
    EXPECT_EQ(wheels->parentWidget(), time);
    EXPECT_FALSE(wheels->isVisible());
    EXPECT_TRUE(keyboard.keyTitles().contains("q"));
    // One for the wheels and one for the keys that replaced them; turning a wheel in between
    // announced nothing.
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].height(), 260);
    EXPECT_EQ(frames[1].height(), Keyboard::heightFor(UserInterfaceIdiom::Phone, false));

    // A field that goes while its view is shown takes nothing down with it.
    time->becomeFirstResponder();
    // The keyboard is showing the wheels at this moment, so it has to let go of a view whose owner
    // is being destroyed. The local pointers time and wheels must not be used after this.
    delete time;
    flush();
    EXPECT_FALSE(keyboard.isShown());
}
