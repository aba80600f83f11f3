/*
 * Holds what an alert consists of and turns it into the content its panel draws. A button's place
 * in that content is its place in actions(), and answer() looks the action up in the same list.
 * Taps reach the panel only while the alert queue names this alert as the visible one. Actions,
 * fields and source are held weakly, so destroyed ones read as null and the list getters leave
 * them out.
 */
#include "platform/ui/presentation/AlertController.h"

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/presentation/AlertQueue.h"


namespace platform {

AlertController::AlertController(const QString& title, const QString& message, AlertControllerStyle style,
                                 QObject* owner)
    : ViewController(owner)
    , m_message(message)
    , m_style(style)
{
    setTitle(title);
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

AlertController::~AlertController()
{
    // Fields not yet shown have no parent widget.
    for (TextField* field : m_fields)
        if (field && !field->parentWidget())
            delete field;
}

void AlertController::loadView() { setView(new AlertPanel); }

// The cast holds because loadView() makes the view an AlertPanel.
AlertPanel* AlertController::panel() { return static_cast<AlertPanel*>(view()); }

void AlertController::addAction(AlertAction* action)
{
    if (!action)
        return;
    // An action that already has a parent stays with that owner; only an unowned one is tied to
    // this alert's lifetime.
    if (!action->parent())
        action->setParent(this);
    m_actions << action;
}

AlertAction* AlertController::addAction(const QString& title, AlertActionStyle style, AlertAction::Handler handler)
{
    auto* action = new AlertAction(title, style, std::move(handler), this);
    addAction(action);
    return action;
}

QList<AlertAction*> AlertController::actions() const
{
    QList<AlertAction*> out;
    for (AlertAction* a : m_actions)
        if (a)
            out << a;
    return out;
}

void AlertController::addTextField(std::function<void(TextField*)> configure)
{
    // On an action sheet no field is made and configure is not called.
    if (m_style != AlertControllerStyle::Alert)
        return;
    auto* field = new TextField;
    field->setObjectName(QStringLiteral("AlertTextField"));
    if (configure)
        configure(field);
    m_fields << field;
}

QList<TextField*> AlertController::textFields() const
{
    QList<TextField*> out;
    for (TextField* f : m_fields)
        if (f)
            out << f;
    return out;
}

void AlertController::setSourceView(QWidget* view, const QRect& rect)
{
    m_sourceView = view;
    m_sourceRect = rect;
}

void AlertController::setBarButtonItem(BarButtonItem* item) { m_barButtonItem = item; }

AlertPanel::Content AlertController::panelContent(bool inPopover, int width) const
{
    AlertPanel::Content content;
    content.title = title();
    content.message = m_message;
    content.actionSheet = m_style == AlertControllerStyle::ActionSheet;
    // In a popover the cancel row is left out, yet its entry stays in the button list, so indexes
    // mean the same either way.
    content.showsCancel = !inPopover;
    content.width = width;
    const QList<AlertAction*> all = actions();
    for (int i = 0; i < all.size(); ++i) {
        content.buttons << AlertPanel::Button {all[i]->title(), all[i]->style(), all[i]->isEnabled()};
        if (all[i] == m_preferred)
            content.preferred = i;
    }
    content.fields = textFields();
    return content;
}

bool AlertController::isShown() const
{
    AlertQueue* queue = AlertQueue::current();
    return queue && queue->visibleAlert() == this;
}

bool AlertController::tapButtonAt(int index)
{
    return isShown() && const_cast<AlertController*>(this)->panel()->tapButton(index);
}

// Takes the first action with this title: of two called "OK", the second can be reached only by
// tapButtonAt().
bool AlertController::tapButton(const QString& title)
{
    const QList<AlertAction*> all = actions();
    for (int i = 0; i < all.size(); ++i)
        if (all[i]->title() == title)
            return tapButtonAt(i);
    return false;
}

void AlertController::answer(int index)
{
    const QList<AlertAction*> all = actions();
    if (index >= 0 && index < all.size())
        all[index]->run();
}

} // namespace platform
