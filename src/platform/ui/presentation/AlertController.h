#pragma once

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/presentation/AlertAction.h"
#include "platform/ui/presentation/AlertPanel.h"
#include "platform/ui/presentation/PopoverFrame.h"

#include <QPointer>

#include <functional>

namespace platform {

class BarButtonItem;

enum class AlertControllerStyle { ActionSheet, Alert };

// An alert or action sheet: title, message, actions in default, cancel or destructive style, text
// fields (alerts only) and a preferred action. Presented with presentViewController(), it joins the
// window's alert queue (never a nested event loop) and is shown when the alerts before it have been
// answered; the queue owns it and deletes it after its answer. A tap closes it, then runs the
// action's handler, which may still read the text fields. On a tablet an action sheet points at its
// source (a view's rectangle or a bar button item) as a popover; a tap outside it is its cancel.
// An alert goes away unanswered with the controller that presented it.
class AlertController : public ViewController
{
    Q_OBJECT
public:
    AlertController(const QString& title, const QString& message, AlertControllerStyle style, QObject* owner = nullptr);
    ~AlertController() override;

    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    AlertControllerStyle preferredStyle() const { return m_style; }

    // Adopts the action.
    void addAction(AlertAction* action);
    // A convenience: adds a new action and returns it.
    AlertAction* addAction(const QString& title, AlertActionStyle style, AlertAction::Handler handler = {});
    QList<AlertAction*> actions() const;
    AlertAction* preferredAction() const { return m_preferred; }
    void setPreferredAction(AlertAction* action) { m_preferred = action; }
    // Alerts only: configure sets the field's placeholder, keyboard kind, secure entry, delegate.
    void addTextField(std::function<void(TextField*)> configure = {});
    QList<TextField*> textFields() const;

    void setSourceView(QWidget* view, const QRect& rect);
    void setBarButtonItem(BarButtonItem* item);
    void setPermittedArrowDirections(PopoverArrowDirections directions) { m_directions = directions; }
    QWidget* sourceView() const { return m_sourceView; }
    QRect sourceRect() const { return m_sourceRect; }
    BarButtonItem* barButtonItem() const { return m_barButtonItem; }
    PopoverArrowDirections permittedArrowDirections() const { return m_directions; }

    // The user's tap on a button, by its title or its place; false when it is not shown or disabled.
    bool tapButton(const QString& title);
    bool tapButtonAt(int index);
    bool isShown() const;

    AlertPanel* panel();
    AlertPanel::Content panelContent(bool inPopover, int width) const;

protected:
    void loadView() override;

private:
    friend class AlertQueue;
    void answer(int index);

    QString m_message;
    AlertControllerStyle m_style;
    QList<QPointer<AlertAction>> m_actions;
    QPointer<AlertAction> m_preferred;
    QList<QPointer<TextField>> m_fields;
    QPointer<QWidget> m_sourceView;
    QRect m_sourceRect;
    QPointer<BarButtonItem> m_barButtonItem;
    PopoverArrowDirections m_directions = PopoverFrame::any();
};

} // namespace platform
