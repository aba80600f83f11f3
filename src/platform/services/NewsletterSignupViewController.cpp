/*
 * Shows the newsletter sign-up dialog, checks the address as it is typed and subscribes it through
 * MailingListClient. presentOver() puts the view into a form sheet; the button or the return key
 * leads to subscribe(), whose answer arrives in finishSubscribe(). Success or a tap outside the
 * panel ends in finish(), which tells the delegate once; a refusal leaves the dialog open for
 * another try. Three flags hold this together: one for a request in flight, one for the delegate
 * having been told and one for a sheet that is closing.
 */
#include "platform/services/NewsletterSignupViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MailingListClient.h"
#include "platform/services/NewsletterSignupDelegate.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QEvent>
#include <QGridLayout>

#include <algorithm>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace platform {
namespace {

// How long the result text stays in the overlay.
constexpr qint64 kMessageMSecs = 1500;

// Falls back to a fixed blue while there is no main window. It is read on each call, so
// updateSubmit() picks up a changed tint.
QColor tint() { return Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255); }

QFont pixelFont(int size, bool bold = false)
{
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// The text wraps, so its height depends on the width; fittedPanelSize() asks the layout for that
// height.
Label* textLabel(const QString& text, int size, bool bold, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setFont(pixelFont(size, bold));
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setTextColor(QColor(51, 51, 51));
    return label;
}

// A tap on a field's label puts the input into that field, as a tap on its row does.
class FocusOnPress : public QObject
{
public:
    // The label is the parent and deletes the filter, which is why callers need not keep the
    // pointer.
    FocusOnPress(QWidget* label, TextField* field)
        : QObject(label)
        , m_field(field)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_field)
            m_field->becomeFirstResponder();
        // The event is only watched; the label still receives it.
        return false;
    }

private:
    // Becomes null when the field is destroyed first, which eventFilter() checks.
    QPointer<TextField> m_field;
};

} // namespace

// Only stores its arguments; the widgets are made in viewDidLoad(). The delegate may be null.
NewsletterSignupViewController::NewsletterSignupViewController(NewsletterSignupSettings settings,
                                                               NewsletterSignupDelegate* delegate, QObject* owner)
    : ViewController(owner)
    , m_settings(std::move(settings))
    , m_delegate(delegate)
{
}

NewsletterSignupViewController::~NewsletterSignupViewController() = default;

bool NewsletterSignupViewController::isValidEmailAddress(const QString& typed)
{
    // The widely published RFC 5322 expression, for lower-case letters: dot-atoms or a quoted
    // string, "@", then two or more labels or an address literal.
    static const QRegularExpression address(QStringLiteral(
        "\\A(?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
        "|\"(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21\\x23-\\x5b\\x5d-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])*\")"
        "@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?"
        "|\\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?"
        "|[a-z0-9-]*[a-z0-9]:(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21-\\x5a\\x53-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])+)\\])\\z"));
    return address.match(MailingListClient::trimmedAddress(typed).toLower()).hasMatch();
}

QSize NewsletterSignupViewController::panelSize()
{
    // Leaves 10 pixels at each side of a narrow screen: a width of 310 gives a panel of 290.
    const int width = std::min(300, Device::current().screenSize().width() - 20);
    return {width, 340};
}

QSize NewsletterSignupViewController::fittedPanelSize()
{
    // As tall as the texts need, so a short text leaves no hole above the fields.
    QSize size = panelSize();
    if (QLayout* column = view()->layout()) {
        const int wanted = column->totalHeightForWidth(size.width());
        const int room = Device::current().screenSize().height() - 40;
        // On a screen 480 high the room is 440, so a wanted 500 becomes 440. The inner max keeps
        // the upper bound from falling below 200, which std::clamp does not allow: at a height of
        // 220 the room is only 180.
        size.setHeight(std::clamp(wanted, 200, std::max(200, room)));
    }
    return size;
}

// Builds the dialog from top to bottom: texts, the two input rows, the button. The widgets are
// children of the root view, which deletes them.
void NewsletterSignupViewController::viewDidLoad()
{
    QWidget* root = view();
    // Without this the widget would not paint its palette's window colour.
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Qt::white);
    root->setPalette(palette);
    root->setAccessibleName(m_settings.title);

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 18, 16, 16);
    column->setSpacing(8);
    m_title = textLabel(m_settings.title, 20, true, root);
    column->addWidget(m_title);
    // A blank first text adds no label, so it takes no space in the column.
    if (!m_settings.firstCopy.trimmed().isEmpty())
        column->addWidget(textLabel(m_settings.firstCopy, 14, false, root));
    column->addWidget(textLabel(m_settings.secondCopy, 14, false, root));
    column->addSpacing(10);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    // Makes one row of caption and input. This controller becomes each input's delegate, so the
    // return key arrives in textFieldShouldReturn().
    auto field = [&](int row, const QString& label, const QString& placeholder, KeyboardType keyboard) {
        auto* caption = new Label(label, root);
        caption->setObjectName(QStringLiteral("FieldLabel%1").arg(row));
        caption->setFont(pixelFont(15, true));
        caption->setTextColor(QColor(51, 51, 51));
        auto* input = new TextField(root);
        input->setFont(pixelFont(15));
        input->setPlaceholderText(placeholder);
        input->setKeyboardType(keyboard);
        input->setMinimumHeight(32);
        input->setAccessibleName(label);
        input->setDelegate(this);
        new FocusOnPress(caption, input);
        form->addWidget(caption, row, 0);
        form->addWidget(input, row, 1);
        return input;
    };
    m_email = field(0, uiText("TellEmail", "E-Mail"), QStringLiteral("name@example.com"), KeyboardType::EmailAddress);
    m_name = field(1, uiText("ProfileName", "Name"), uiText("LSOptional", "optional"), KeyboardType::Default);
    column->addLayout(form);
    column->addSpacing(6);

    m_submit = new Button(root);
    m_submit->setTitle(uiText("LSSubmit", "Submit"));
    m_submit->setTitleFont(pixelFont(17, true));
    m_submit->setTitleColor(Qt::white);
    m_submit->setTitleColor(QColor(255, 255, 255, 150), ControlState::Disabled);
    LayerStyle look;
    look.backgroundColor = tint();
    look.cornerRadius = 5;
    m_submit->setLayerStyle(look);
    m_submit->setMinimumHeight(42);
    column->addWidget(m_submit);
    QObject::connect(m_submit, &Button::clicked, this, [this] { subscribe(); });
    // Only the address decides whether the button is enabled, so the name field needs no such
    // connection.
    QObject::connect(m_email, &TextField::editingChanged, this, [this] { updateSubmit(); });
    // Sets the starting state, disabled for an empty address. It uses both m_email and m_submit,
    // so it must come after they are made.
    updateSubmit();
}

// Empty until the view has been built.
QString NewsletterSignupViewController::titleText() const { return m_title ? m_title->text() : QString(); }

bool NewsletterSignupViewController::isSubmitEnabled() const { return m_submit && m_submit->isEnabled(); }

void NewsletterSignupViewController::updateSubmit()
{
    const bool enabled = isValidEmailAddress(m_email->text());
    m_submit->setEnabled(enabled);
    // Starts from the button's present style, so the corner radius set in viewDidLoad() survives
    // the change of colour.
    LayerStyle look = m_submit->layerStyle();
    QColor fill = tint();
    if (!enabled)
        fill.setAlphaF(0.4); // dimmed
    look.backgroundColor = fill;
    m_submit->setLayerStyle(look);
}

// Goes through the button instead of calling subscribe() directly; returns false without a tap
// when the button is disabled or not yet made.
bool NewsletterSignupViewController::tapSubmit()
{
    if (!isSubmitEnabled())
        return false;
    m_submit->tap();
    return true;
}

// Return moves from the address to the name, and from the name it submits if the address is valid.
bool NewsletterSignupViewController::textFieldShouldReturn(TextField* field)
{
    if (field == m_email) {
        m_name->becomeFirstResponder();
    } else if (field == m_name) {
        m_name->resignFirstResponder();
        if (isSubmitEnabled())
            subscribe();
    }
    return false;
}

void NewsletterSignupViewController::subscribe()
{
    // Both the button and the return key lead here, so a second submit is dropped while a request
    // is in flight.
    if (m_subscribing || !isSubmitEnabled())
        return;
    m_email->resignFirstResponder();
    m_name->resignFirstResponder();
    m_subscribing = true;
    if (Window* window = Window::main()) {
        ProgressOverlay* hud = ProgressOverlay::showOn(window->view(), true);
        hud->setLabelText(uiText("LSSubscribing", "Subscribing"));
    }
    // The client can be a local: the completion it passes on holds no reference to it.
    const MailingListClient client(m_settings.apiKey, m_settings.listId, m_settings.endpoint);
    // The "answered" flag is ignored, because accepted() already treats a missing answer as a
    // refusal.
    client.subscribe(m_email->text(), m_name->text(), this,
                     [this](bool, const HttpResponse& response) { finishSubscribe(MailingListClient::accepted(response)); });
}

void NewsletterSignupViewController::finishSubscribe(bool accepted)
{
    // Cleared for either outcome, so that the user can submit again after a refusal.
    m_subscribing = false;
    if (Window* window = Window::main())
        if (ProgressOverlay* hud = ProgressOverlay::overlayFor(window->view())) {
            hud->setMode(ProgressOverlayMode::Text);
            hud->setLabelText(accepted ? uiText("LSSubscribed", "Subscribed") : uiText("Error", "Error"));
            hud->hideAfterDelay(true, kMessageMSecs);
        }
    if (accepted)
        finish();
}

void NewsletterSignupViewController::finish()
{
    if (m_finished)
        return;
    // Set before the delegate is called, so that a call that comes back here from the delegate
    // does nothing.
    m_finished = true;
    if (m_delegate)
        m_delegate->newsletterSignupDidFinish(*this);
}

// Does nothing without a presenter or when a sheet was already made.
void NewsletterSignupViewController::presentOver(ViewController* presenter)
{
    if (!presenter || m_sheet)
        return;
    // Climbs to the controller at the top of the chain, so the sheet appears over anything the
    // presenter is already showing.
    while (ViewController* presented = presenter->presentedViewController())
        presenter = presented;
    auto* sheet = new FormSheetController(fittedPanelSize(), this);
    sheet->setTransitionStyle(FormSheetTransitionStyle::SlideFromBottom);
    sheet->setShouldDismissOnBackgroundViewTap(true);
    sheet->setMovementWhenKeyboardAppears(FormSheetKeyboardMovement::AboveKeyboard);
    sheet->setShadowRadius(6);
    m_sheet = sheet;
    // A tap outside the panel closes the sheet by itself; the delegate hears of it as a finish.
    NotificationCenter::defaultCenter().addObserver(
        this, FormSheetController::willDismissNotification(),
        [this](const Notification&) {
            // Set before finish(): when the delegate then calls close(), isShown() is already
            // false and the sheet is not dismissed a second time.
            m_closing = true;
            finish();
        },
        sheet);
    presenter->presentViewController(sheet, true);
}

// False as soon as closing begins, even if the sheet is still on its way out.
bool NewsletterSignupViewController::isShown() const
{
    return m_sheet && m_sheet->presentingViewController() && !m_closing;
}

// Repeated calls do nothing, because m_closing is set before the dismissal starts.
void NewsletterSignupViewController::close()
{
    if (!isShown())
        return;
    m_closing = true;
    m_sheet->dismissViewController(true);
}

} // namespace platform
